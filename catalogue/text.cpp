/*
 * Converts text between UTF-8, UTF-16 and UTF-32, and offers small search and replace helpers on
 * UTF-16. Both UTF-8 readers share one decoder and differ only in what they do with each code
 * point; the UTF-16 writers share the surrogate-pair step. Malformed UTF-8 and unpaired surrogates
 * met while decoding become U+FFFD instead of raising an error.
 */
#include "text.h"

#include <cstdint>

namespace kaldo {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

void AppendCodePoint(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // U+1F600 leaves 0xF600 here: its top ten bits, 0x3D, give 0xD83D and its low ten, 0x200, give
    // 0xDE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// Calls `emit` with each code point of `utf8` in turn, U+FFFD for each maximal bad subpart.
template <typename Emit>
void DecodeUtf8(std::string_view utf8, Emit emit) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b0 = p[i];
    if (b0 < 0x80) {
      emit(b0);
      ++i;
      continue;
    }
    // Lead byte: how many continuation bytes follow, and the range the second byte must lie in
    // so that overlong forms, surrogates and values above U+10FFFF are refused at once.
    int extra = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2;
      cp = b0 & 0x0F;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3;
      cp = b0 & 0x07;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      emit(kReplacement);
      ++i;
      continue;
    }
    // j stops at the first byte that does not fit, and decoding resumes there, so that byte is not
    // lost. E2 82 41 yields one U+FFFD and then "A". Since j starts past the lead byte, each round
    // advances.
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      const unsigned char lower = k == 0 ? lo : 0x80;
      const unsigned char upper = k == 0 ? hi : 0xBF;
      // The length test comes first, so a sequence cut off by the end of the input is never read
      // past it.
      if (j >= n || p[j] < lower || p[j] > upper) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (p[j] & 0x3F);
    }
    emit(ok ? cp : kReplacement);  // one replacement for the maximal valid prefix
    i = j;
  }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: a four-byte sequence makes two units, and shorter or bad ones make one.
  out.reserve(utf8.size());
  DecodeUtf8(utf8, [&out](char32_t cp) { AppendCodePoint(out, cp); });
  return out;
}

std::u32string Utf8ToUtf32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  DecodeUtf8(utf8, [&out](char32_t cp) { out.push_back(cp); });
  return out;
}

std::u16string Utf32ToUtf16(std::u32string_view utf32) {
  std::u16string out;
  // Only a starting size; each code point above U+FFFF adds a second unit.
  out.reserve(utf32.size());
  for (const char32_t cp : utf32) AppendCodePoint(out, cp);
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    // A high surrogate counts as half of a pair only if a low one follows; the extra ++i then
    // skips that second unit. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Drops leading units up to and including the blank (32). The result points into the caller's
// text, so it must not outlive it.
std::u16string_view TrimLeftControl(std::u16string_view s) noexcept {
  std::size_t i = 0;
  while (i < s.size() && s[i] <= 32) ++i;
  return s.substr(i);
}

bool Contains(std::u16string_view haystack, std::u16string_view needle) noexcept {
  // find() would report an empty needle at position 0, hence the separate test.
  return !needle.empty() && haystack.find(needle) != std::u16string_view::npos;
}

std::u16string ReplaceFirst(std::u16string_view s, std::u16string_view pattern,
                            std::u16string_view replacement) {
  const std::size_t at = pattern.empty() ? std::u16string_view::npos : s.find(pattern);
  if (at == std::u16string_view::npos) return std::u16string(s);
  std::u16string out;
  // A match was found, so the pattern is no longer than the text and the subtraction cannot wrap.
  out.reserve(s.size() - pattern.size() + replacement.size());
  out.append(s.substr(0, at));
  out.append(replacement);
  out.append(s.substr(at + pattern.size()));
  return out;
}

// Tries the patterns in order, each against the original text, and stops after the first that
// changes it. With "ab" then "b" replaced by "x", "abb" becomes "xb", not "xx". A replacement that
// leaves the text equal counts as no change, so the next pattern is tried.
std::u16string ReplaceChain(std::u16string_view s, std::initializer_list<std::u16string_view> patterns,
                            std::u16string_view replacement) {
  std::u16string out(s);
  for (std::u16string_view pattern : patterns) {
    if (out != s) break;
    out = ReplaceFirst(s, pattern, replacement);
  }
  return out;
}

}  // namespace kaldo
