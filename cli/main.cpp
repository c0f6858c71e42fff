// Entry point of the kaldo command; everything else lives in kaldo_cli_lib.
#include <iostream>

#include "cli/kaldo_command.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return kaldo::cli::RunKaldo(argc, argv, std::cout, std::cerr);
}
