// Writing an output file so that readers see either the old file or the complete new one, while
// links, permissions and anything that is not a plain file stay as the user made them.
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

// Writes `content` to `target`, following symbolic links to the file they name.
// - A new or existing regular file is written to a temporary file beside it, which is then
//   renamed over it: never half-written. An existing file keeps its permission bits (and its
//   owner where the system allows); a file the user may not write is refused, as the shell's `>`
//   refuses it. Other hard links to an existing file keep the old content.
// - Anything else (a FIFO, a device, a descriptor's name such as /dev/stdout) is opened and
//   written in place, as the shell's `>` would.
// On any failure the temporary file is removed, a replaced file is left as it was, and
// OutputError is thrown.
void WriteOutputFile(const std::filesystem::path& target, std::string_view content);

}  // namespace kaldo::cli
