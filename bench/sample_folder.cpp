/*
 * Compacts the argument array in place around the sample option, then tests the folder by one data
 * file before returning its absolute path.
 */
#include "sample_folder.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kaldo::bench {

std::filesystem::path TakeSampleFolder(int& argc, char** argv) {
  constexpr std::string_view kOption = "--sample=";
  std::filesystem::path folder;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(kOption)) {
      folder = std::filesystem::path(argument.substr(kOption.size()));
    } else {
      // kept never runs ahead of i, so no argument is overwritten before it is read.
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (folder.empty() || !std::filesystem::is_regular_file(folder / "data" / "KALDO_HyperLeda.txt")) {
    std::fprintf(stderr, "%s: needs --sample=DIR, a folder made by kaldo-sample\n", argv[0]);
    std::exit(2);
  }
  return std::filesystem::absolute(folder);
}

}  // namespace kaldo::bench
