#include "file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "errors.h"

namespace kaldo {

std::string FullPath(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  if (ec) full = path;
  return full.lexically_normal().string();
}

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path) : fullPath_(FullPath(path)) {
  // Non-blocking only while opening: a named pipe put in place of a file would otherwise block
  // here until some other program writes to it.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) throw FileOpenError(fullPath_, std::strerror(errno));
  // Only a regular file has an end: a folder fails later with a less useful message, and a pipe
  // or a device such as /dev/zero would hang the reader or feed it without end.
  const std::string refusal = [this]() -> std::string {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(st.st_mode)) return "Not a regular file";
    if (::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0) return std::strerror(errno);
    return {};
  }();
  if (!refusal.empty()) {
    ::close(fd_);
    fd_ = -1;
    throw FileOpenError(fullPath_, refusal);
  }
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) ::close(fd_);
}

int ReadOnlyFile::release() noexcept {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

}  // namespace kaldo
