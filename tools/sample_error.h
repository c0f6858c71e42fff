// The one failure of the sample generator: something could not be created or written.
// Its message names the full path and the system's reason, ready to show to the user.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace kaldo::sample {

class SampleError : public std::runtime_error {
 public:
  SampleError(const std::string& action, const std::filesystem::path& path, const std::string& reason)
      : std::runtime_error("cannot " + action + " \"" + FullPath(path) + "\": " + reason) {}

  static std::string FullPath(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return (ec ? path : full).lexically_normal().string();
  }
};

}  // namespace kaldo::sample
