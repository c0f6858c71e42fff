// The four kinds of failure the program raises, and the base class of every failure of ours.
// Each what() is the exact message users see; extra members carry where it happened.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kaldo {

// `utf8` with every NUL written as U+2400 (the NUL symbol): what() is a C string, so a NUL quoted
// from a data file would otherwise cut the message short at the very character that is at fault.
std::string QuotableText(std::string_view utf8);

// Base of every failure the core raises, so callers can catch ours without catching std::bad_alloc.
class KaldoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An index outside a table, list or text. While loading, the data file and its physical line number
// (1-based, header lines included) say which row was at fault; elsewhere both are empty.
class RangeError : public KaldoError {
 public:
  RangeError() : KaldoError("Range check error") {}
  RangeError(std::string file, long line)
      : KaldoError("Range check error"), file_(std::move(file)), line_(line) {}

  const std::string& file() const noexcept { return file_; }
  long line() const noexcept { return line_; }
  // "Range check error" alone, or followed by the file and line when known.
  std::string Describe() const;

 private:
  std::string file_;
  long line_ = 0;
};

// A numeric field that does not parse; the message quotes the rejected text (UTF-8).
class ConversionError : public KaldoError {
 public:
  explicit ConversionError(const std::string& text)
      : KaldoError("'" + QuotableText(text) + "' is not a valid floating point value"), text_(text) {}
  const std::string& text() const noexcept { return text_; }

 private:
  std::string text_;
};

// A file that could not be opened: the message names its full path and the system's reason.
class FileOpenError : public KaldoError {
 public:
  FileOpenError(const std::string& fullPath, const std::string& reason)
      : KaldoError("Cannot open file \"" + fullPath + "\". " + reason), path_(fullPath), reason_(reason) {}
  const std::string& path() const noexcept { return path_; }
  const std::string& reason() const noexcept { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// A picture file that opened but that no decoder could read (or that exceeds the memory limit).
class ImageLoadError : public KaldoError {
 public:
  explicit ImageLoadError(const std::string& fullPath)
      : KaldoError("Loading bitmap failed (" + fullPath + ")."), path_(fullPath) {}
  const std::string& path() const noexcept { return path_; }

 private:
  std::string path_;
};

}  // namespace kaldo
