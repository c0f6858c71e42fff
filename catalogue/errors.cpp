/*
 * Makes error text presentable, adding file and line to a range error once its file is known.
 */
#include "errors.h"

namespace kaldo {

std::string QuotableText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    // A raw NUL would cut the message short wherever it is read as a C string.
    if (c == '\0') out += "\xE2\x90\x80";
    else out += c;
  }
  return out;
}

std::string RangeError::Describe() const {
  if (file_.empty()) return what();
  std::string text = what();
  text.append(" in ").append(file_).append(", line ").append(std::to_string(line_));
  return text;
}

}  // namespace kaldo
