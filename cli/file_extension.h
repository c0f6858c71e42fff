// A file name's extension as the subcommands compare it, whatever case the user typed it in: the
// extension chooses which kind of file they write.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace kaldo::cli {

// ".pdf" for "Sheet.PDF"; empty for a name without one.
inline std::string LowerExtension(const std::string& file) {
  std::string extension = std::filesystem::path(file).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace kaldo::cli
