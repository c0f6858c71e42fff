// The core's kinds of failure (range, conversion, file open, picture load; browse/ adds the unsafe
// picture name) and their base class; each what() is the exact message users see.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace kaldo {

// `utf8` with every NUL written as U+2400 (the NUL symbol): what() is a C string, so a NUL quoted
// from a data file would otherwise cut the message short at the very character that is at fault.
std::string QuotableText(std::string_view utf8);

// A line of a data file: its path below the catalogue folder ("data/KALDO_PGC.txt") and its
// 1-based physical number, header lines included.
struct SourceLine {
  std::string file;
  long line = 0;

  // "data/KALDO_PGC.txt, line 2281"
  std::string Text() const;
};

// Base of every failure the core raises, so callers can catch ours without catching std::bad_alloc.
// A failure first raised without knowing where it happened (a field that does not parse) is raised
// again with the place added after ": ", so that what() says both and cause() still says what.
class KaldoError : public std::runtime_error {
 public:
  explicit KaldoError(const std::string& message) : std::runtime_error(message), causeSize_(message.size()) {}

  // The message without the place added to it.
  std::string_view cause() const noexcept { return {what(), causeSize_}; }
  // The data line at fault; empty where no data line is.
  const SourceLine& where() const noexcept { return where_; }

 protected:
  // `cause`'s own message, then ": " and `place`, which names `where` in the user's words.
  KaldoError(const KaldoError& cause, SourceLine where, std::string_view place);

 private:
  std::size_t causeSize_;
  SourceLine where_;
};

// An index outside a table, list or text.
class RangeError : public KaldoError {
 public:
  RangeError() : KaldoError("Range check error") {}
  RangeError(const RangeError& cause, SourceLine where, std::string_view place)
      : KaldoError(cause, std::move(where), place) {}
};

// A numeric field that does not parse; the message quotes the rejected text (UTF-8).
class ConversionError : public KaldoError {
 public:
  explicit ConversionError(const std::string& text)
      : KaldoError("'" + QuotableText(text) + "' is not a valid floating point value"), text_(text) {}
  ConversionError(const ConversionError& cause, SourceLine where, std::string_view place)
      : KaldoError(cause, std::move(where), place), text_(cause.text_) {}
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
// The message stays the same for every cause; `detail` says which, where more is known, for the
// places that have room to say it.
class ImageLoadError : public KaldoError {
 public:
  explicit ImageLoadError(const std::string& fullPath, std::string detail = {})
      : KaldoError("Loading bitmap failed (" + fullPath + ")."), path_(fullPath), detail_(std::move(detail)) {}
  const std::string& path() const noexcept { return path_; }
  const std::string& detail() const noexcept { return detail_; }

 private:
  std::string path_;
  std::string detail_;
};

}  // namespace kaldo
