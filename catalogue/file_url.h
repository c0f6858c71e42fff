// The file:// address of a file, as tools that load files by address (over SAMP, or from an
// export's picture columns) take it.
#pragma once

#include <filesystem>
#include <string>

namespace kaldo {

// "file://localhost" + the path, every byte outside the unreserved set and "/" percent-encoded.
std::string FileUrl(const std::filesystem::path& absolutePath);

}  // namespace kaldo
