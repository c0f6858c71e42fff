// Writing an output file so that readers see either the old file or the complete new one:
// the content goes to a temporary file in the same folder, which is then renamed over the target.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kaldo::cli {

// The output could not be written; the message names the file's full path and the system's reason.
class OutputError : public std::runtime_error {
 public:
  OutputError(const std::string& fullPath, const std::string& reason)
      : std::runtime_error("Cannot write file \"" + fullPath + "\". " + reason) {}
};

// Replaces `target` with `content`. On any failure the temporary file is removed, `target` is
// left as it was, and OutputError is thrown.
void ReplaceFileAtomically(const std::filesystem::path& target, std::string_view content);

}  // namespace kaldo::cli
