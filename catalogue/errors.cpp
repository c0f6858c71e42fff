/*
 * Composes failure texts, keeping the first message as the prefix of a longer one.
 */
#include "errors.h"

namespace kaldo {

std::string QuotableText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    if (c == '\0') out += "\xE2\x90\x80";
    else out += c;
  }
  return out;
}

std::string SourceLine::Text() const { return file + ", line " + std::to_string(line); }

// Starting from cause() rather than what() drops any place added earlier, so the copied size still
// fits.
KaldoError::KaldoError(const KaldoError& cause, SourceLine where, std::string_view place)
    : std::runtime_error(std::string(cause.cause()).append(": ").append(place)),
      causeSize_(cause.causeSize_),
      where_(std::move(where)) {}

}  // namespace kaldo
