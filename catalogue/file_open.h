// Opening a file for reading with errors that name its full path and the system's reason;
// used for the data files and for the pictures, so both report failures the same way.
#pragma once

#include <filesystem>
#include <string>

namespace kaldo {

// An open read-only file descriptor, closed on destruction.
class ReadOnlyFile {
 public:
  // Throws FileOpenError naming the absolute path and strerror(errno). Anything but a regular file
  // (a folder, a pipe, a device) is refused too, without waiting on it.
  explicit ReadOnlyFile(const std::filesystem::path& path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  int fd() const noexcept { return fd_; }
  // Gives up ownership (for a reader such as QFile that closes the descriptor itself).
  int release() noexcept;
  const std::string& fullPath() const noexcept { return fullPath_; }

 private:
  int fd_ = -1;
  std::string fullPath_;
};

// The absolute, lexically normal form of `path`, as shown in messages.
std::string FullPath(const std::filesystem::path& path);

}  // namespace kaldo
