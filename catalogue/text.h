// Text helpers shared by every subsystem: conversion between UTF-8, UTF-16 and code points and the few string
// operations the display and search rules are written in (left trim, first-occurrence replace).
#pragma once

#include <string>
#include <string_view>

namespace kaldo {

// Decodes UTF-8; every byte sequence that is not valid UTF-8 (overlong forms, surrogates,
// values above U+10FFFF, stray or truncated bytes) becomes one U+FFFD per maximal bad subpart,
// so nothing fails and nothing is dropped silently.
std::u16string Utf8ToUtf16(std::string_view utf8);
// The same decoding, one code point per character.
std::u32string Utf8ToUtf32(std::string_view utf8);
// Encodes code points as UTF-16, those outside the basic multilingual plane as surrogate pairs.
std::u16string Utf32ToUtf16(std::u32string_view utf32);

// Encodes UTF-16; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Removes every leading character of code 32 or less (blanks and control characters).
std::u16string_view TrimLeftControl(std::u16string_view s) noexcept;

// True when `needle` occurs in `haystack`; an empty needle occurs nowhere.
bool Contains(std::u16string_view haystack, std::u16string_view needle) noexcept;

// `s` with the first (leftmost) occurrence of `pattern` replaced; `s` itself when there is none.
std::u16string ReplaceFirst(std::u16string_view s, std::u16string_view pattern,
                            std::u16string_view replacement);

// The replacement chain: only the first pattern of the list that occurs in `s` is applied,
// always to the original `s`; the result equals `s` when none occurs.
std::u16string ReplaceChain(std::u16string_view s, std::initializer_list<std::u16string_view> patterns,
                            std::u16string_view replacement);

}  // namespace kaldo
