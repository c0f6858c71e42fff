// A buffered reader that splits a UTF-8 file into lines at CR LF, LF or CR, skipping a
// byte-order mark at the very start. Lines come back as raw bytes; decoding is the caller's.
#pragma once

#include <filesystem>
#include <string>

#include "file_open.h"

namespace kaldo {

class LineReader {
 public:
  static constexpr std::size_t kBufferSize = 4096;

  // Throws FileOpenError when the file cannot be opened.
  explicit LineReader(const std::filesystem::path& path);

  // Reads from the file when every buffered byte has been taken, and says whether an unread byte
  // remains (false at the end: a line break at the very end starts no further line).
  bool ReadAhead();
  // Reads the next line into `line` (without its break), keeping at most its first `keepBytes`
  // bytes: the rest is read past, so a line of any length costs no more memory than that.
  // Past the end it yields an empty line. Throws FileOpenError when the system reports a read error.
  void ReadLine(std::string& line, std::size_t keepBytes = std::string::npos);
  // Physical number (1-based) of the line last read.
  long lineNumber() const noexcept { return lineNumber_; }
  const std::string& fullPath() const noexcept { return file_.fullPath(); }

 private:
  bool Fill();

  ReadOnlyFile file_;
  char buffer_[kBufferSize];
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool eof_ = false;
  long lineNumber_ = 0;
};

}  // namespace kaldo
