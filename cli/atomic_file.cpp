#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kaldo::cli {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Owns the temporary file until it has been renamed; removes it on every other way out.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const noexcept { return fd_; }
  const std::string& path() const noexcept { return path_; }
  // Closes the descriptor, reporting the error a delayed write may only show here.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }
  void Commit() noexcept { committed_ = true; }

 private:
  std::string path_;
  int fd_;
  bool committed_ = false;
};

}  // namespace

void ReplaceFileAtomically(const std::filesystem::path& target, std::string_view content) {
  const std::filesystem::path full = std::filesystem::absolute(target).lexically_normal();
  const std::string fullText = full.string();
  std::error_code ignored;
  if (!full.has_filename() || std::filesystem::is_directory(full, ignored)) {
    throw OutputError(fullText, Reason(EISDIR));
  }

  // Same folder, so that the rename never crosses file systems; hidden, so a reader listing
  // the folder meanwhile does not take it for an output.
  std::string pattern = (full.parent_path() / ("." + full.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw OutputError(fullText, Reason(errno));
  TemporaryFile temp(std::move(pattern), fd);

  // mkstemp creates the file private to the user; an output file gets the usual mode.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(temp.fd(), 0666 & ~mask) != 0) throw OutputError(fullText, Reason(errno));

  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(temp.fd(), data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw OutputError(fullText, Reason(errno));
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(temp.fd()) != 0) throw OutputError(fullText, Reason(errno));
  if (temp.Close() != 0) throw OutputError(fullText, Reason(errno));
  if (::rename(temp.path().c_str(), fullText.c_str()) != 0) throw OutputError(fullText, Reason(errno));
  temp.Commit();
}

}  // namespace kaldo::cli
