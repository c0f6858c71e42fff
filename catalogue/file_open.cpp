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
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw FileOpenError(fullPath_, std::strerror(errno));
  // open() succeeds on a folder; reading it would fail later with a less useful message.
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw FileOpenError(fullPath_, std::strerror(EISDIR));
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
