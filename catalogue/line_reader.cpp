#include "line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "errors.h"

namespace kaldo {

LineReader::LineReader(const std::filesystem::path& path) : file_(path) {
  // The byte-order mark is recognised only at the very start; a short first read must not hide it.
  while (len_ < 3 && Fill()) {
  }
  if (len_ >= 3 && static_cast<unsigned char>(buffer_[0]) == 0xEF &&
      static_cast<unsigned char>(buffer_[1]) == 0xBB && static_cast<unsigned char>(buffer_[2]) == 0xBF) {
    pos_ = 3;
  }
}

// Appends what read() returns to the unread bytes; false at the end of the file.
bool LineReader::Fill() {
  if (eof_) return false;
  if (pos_ > 0) {
    std::memmove(buffer_, buffer_ + pos_, len_ - pos_);
    len_ -= pos_;
    pos_ = 0;
  }
  for (;;) {
    const ssize_t got = ::read(file_.fd(), buffer_ + len_, kBufferSize - len_);
    if (got > 0) {
      len_ += static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) {
      eof_ = true;
      return false;
    }
    if (errno != EINTR) throw FileOpenError(file_.fullPath(), std::strerror(errno));
  }
}

bool LineReader::ReadAhead() { return pos_ < len_ || Fill(); }

void LineReader::ReadLine(std::string& line, std::size_t keepBytes) {
  line.clear();
  ++lineNumber_;
  for (;;) {
    if (pos_ == len_ && !Fill()) return;
    const char* start = buffer_ + pos_;
    const char* end = buffer_ + len_;
    const char* p = start;
    while (p != end && *p != '\n' && *p != '\r') ++p;
    const std::size_t room = keepBytes - line.size();
    line.append(start, std::min(room, static_cast<std::size_t>(p - start)));
    pos_ = static_cast<std::size_t>(p - buffer_);
    if (p == end) continue;
    const char brk = *p;
    ++pos_;
    if (brk == '\r') {
      if (pos_ == len_) Fill();
      if (pos_ < len_ && buffer_[pos_] == '\n') ++pos_;
    }
    return;
  }
}

}  // namespace kaldo
