#include "atomic_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kaldo::cli {

namespace {

namespace fs = std::filesystem;

// The kernel's own limit on the links it follows while resolving one path.
constexpr int kMaxLinks = 40;

std::string Reason(int error) { return std::strerror(error); }

// Closes its descriptor on every way out; Close() reports the error a delayed write may only
// show there.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int fd() const noexcept { return fd_; }
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// Owns the temporary file until it has been renamed; removes it on every other way out.
class TemporaryFile {
 public:
  TemporaryFile(std::string path, int fd) : path_(std::move(path)), descriptor_(fd) {}
  ~TemporaryFile() {
    if (!committed_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  Descriptor& descriptor() noexcept { return descriptor_; }
  const std::string& path() const noexcept { return path_; }
  void Commit() noexcept { committed_ = true; }

 private:
  std::string path_;
  Descriptor descriptor_;
  bool committed_ = false;
};

struct Destination {
  enum class Kind { NewFile, RegularFile, InPlace };
  Kind kind;
  fs::path path;           // past every symbolic link, except for InPlace: the name as given
  struct stat status = {};  // of an existing regular file
};

// A symbolic link in /proc (/proc/self/fd/1, which /dev/stdout names) stands for an open
// descriptor; what it shows as its target need not be a path at all ("pipe:[1234]").
bool IsInProc(const fs::path& folder) {
  struct statfs info = {};
  return ::statfs(folder.c_str(), &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
}

// Follows `target`'s symbolic links one at a time, so that a link whose file does not exist yet
// leads to that file being created, and the link stays a link.
Destination Locate(const fs::path& target, const std::string& fullText) {
  fs::path current = target;
  for (int links = 0;; ++links) {
    struct stat status = {};
    if (::lstat(current.c_str(), &status) != 0) {
      if (errno == ENOENT) return {Destination::Kind::NewFile, current};
      throw OutputError(fullText, Reason(errno));
    }
    if (S_ISLNK(status.st_mode)) {
      if (links == kMaxLinks) throw OutputError(fullText, Reason(ELOOP));
      if (IsInProc(current.parent_path())) return {Destination::Kind::InPlace, target};
      std::error_code error;
      const fs::path next = fs::read_symlink(current, error);
      if (error) throw OutputError(fullText, error.message());
      current = current.parent_path() / next;  // an absolute link target replaces the folder
      continue;
    }
    if (S_ISDIR(status.st_mode)) throw OutputError(fullText, Reason(EISDIR));
    if (!S_ISREG(status.st_mode)) return {Destination::Kind::InPlace, target};
    // The same test the shell's `>` meets when it opens the file: the permission bits for
    // ordinary users; for root only a read-only file system or an immutable file says no.
    if (::faccessat(AT_FDCWD, current.c_str(), W_OK, AT_EACCESS) != 0) throw OutputError(fullText, Reason(errno));
    return {Destination::Kind::RegularFile, current, status};
  }
}

void WriteAll(int fd, std::string_view content, const std::string& fullText) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw OutputError(fullText, Reason(errno));
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

// A FIFO, a device or a descriptor's name: there is no file to replace, only a stream to write.
// Appending: a descriptor naming a regular file was opened by the shell, already emptied by `>`
// or meant to grow by `>>`; to FIFOs and devices it makes no difference.
void WriteInPlace(const fs::path& target, std::string_view content, const std::string& fullText) {
  Descriptor out(::open(target.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
  if (out.fd() < 0) throw OutputError(fullText, Reason(errno));
  WriteAll(out.fd(), content, fullText);
  if (out.Close() != 0) throw OutputError(fullText, Reason(errno));
}

void Replace(const Destination& destination, std::string_view content, const std::string& fullText) {
  // Same folder, so that the rename never crosses file systems; hidden, so a reader listing
  // the folder meanwhile does not take it for an output.
  const fs::path& file = destination.path;
  std::string pattern = (file.parent_path() / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    const int error = errno;
    // The file itself may be writable while its folder is not: then the folder is the reason.
    if (error == EACCES || error == EPERM || error == EROFS) {
      throw OutputError(fullText, "Its folder \"" + file.parent_path().string() +
                                      "\" takes no new file beside it to replace it with: " + Reason(error));
    }
    throw OutputError(fullText, Reason(error));
  }
  TemporaryFile temp(std::move(pattern), fd);

  mode_t mode = 0;
  if (destination.kind == Destination::Kind::RegularFile) {
    const struct stat& old = destination.status;
    // Root keeps the owner of the file it replaces; anyone else may at most keep a group they
    // belong to, and otherwise the new file is theirs, as any file they create. The owner goes
    // first, because changing it clears set-user-ID bits that the mode below puts back.
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        errno != EPERM) {
      throw OutputError(fullText, Reason(errno));
    }
    mode = old.st_mode & 07777;
  } else {
    // mkstemp creates the file private to the user; a new output file gets the usual mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) throw OutputError(fullText, Reason(errno));

  WriteAll(fd, content, fullText);
  if (::fsync(fd) != 0) throw OutputError(fullText, Reason(errno));
  if (temp.descriptor().Close() != 0) throw OutputError(fullText, Reason(errno));
  if (::rename(temp.path().c_str(), file.c_str()) != 0) throw OutputError(fullText, Reason(errno));
  temp.Commit();
}

}  // namespace

void WriteOutputFile(const fs::path& target, std::string_view content) {
  // The message shows a tidy full path; the file system is asked with the path as given, so
  // that ".." after a linked folder goes where the shell would take it.
  const fs::path absolute = fs::absolute(target);
  const std::string fullText = absolute.lexically_normal().string();
  if (!absolute.lexically_normal().has_filename()) throw OutputError(fullText, Reason(EISDIR));

  const Destination destination = Locate(absolute, fullText);
  if (destination.kind == Destination::Kind::InPlace) {
    WriteInPlace(destination.path, content, fullText);
  } else {
    Replace(destination, content, fullText);
  }
}

}  // namespace kaldo::cli
