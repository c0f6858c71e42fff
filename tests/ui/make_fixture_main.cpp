// kaldo-ui-fixture DIR: writes the window tests' catalogue folder (data/ and images/) into DIR,
// for the end-to-end tests and for screenshots when no sample catalogue is at hand.
#include <QCoreApplication>

#include <cstdio>
#include <exception>

#include "fixture_catalogue.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: kaldo-ui-fixture DIR\n");
    return 2;
  }
  try {
    kaldo::testing::WriteFixtureCatalogue(argv[1]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "kaldo-ui-fixture: %s\n", failure.what());
    return 1;
  }
  return 0;
}
