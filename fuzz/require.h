// How a fuzz target reports a broken invariant: a message on stderr and abort(), which libFuzzer
// and the replay program both record as a failure of the input being run.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "catalogue/text.h"

namespace kaldo::fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what.c_str());
  std::abort();
}

// For checks that run once or a few times per input; a check in a loop over the catalogue uses
// `if (!holds) Fail(...)` so that its message is built only when it fails.
inline void Require(bool holds, const std::string& what) {
  if (!holds) Fail(what);
}

// Whether a failure's what() (a C string, as users get it) still ends as its message must: a NUL
// quoted from a field would cut it short.
inline bool WholeMessage(const std::exception& failure, std::string_view ending) {
  return std::string_view(failure.what()).ends_with(ending);
}

inline constexpr std::string_view kConversionEnding = "' is not a valid floating point value";

// A UTF-16 text as UTF-8 for messages.
inline std::string Show(std::u16string_view text) { return Utf16ToUtf8(text); }

}  // namespace kaldo::fuzz
