/*
 * Exercises the UTF-8 and UTF-16 conversions and the small text operations on UTF-16 strings. The
 * conversions never fail on bad input here; they put U+FFFD in its place, and the tables fix how
 * many.
 */
#include <gtest/gtest.h>

#include "catalogue/text.h"

namespace kaldo {
namespace {

// std::string rather than a plain char pointer, so that a case can hold a NUL through an explicit
// length.
struct DecodeCase {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

// A cut-off but so far valid sequence such as E2 82 gives one replacement. In ED A0 80 the second
// byte may not follow ED, so each of the three bytes is replaced separately.
TEST_P(Utf8Decoding, DecodesOrReplaces) { EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16); }

// Replacement follows the Unicode "maximal subpart" practice: one U+FFFD per bad run start.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    ::testing::Values(DecodeCase{"Ascii", "NGC 224", u"NGC 224"},
                      DecodeCase{"DegreeSign", "12\xC2\xB0", u"12\u00B0"},
                      DecodeCase{"OutsideBmpBecomesSurrogatePair", "\xF0\x9F\x8C\x8C", u"\U0001F30C"},
                      DecodeCase{"StrayContinuationByte", "a\x80z", u"a\uFFFDz"},
                      DecodeCase{"TruncatedSequenceAtEnd", "a\xE2\x82", u"a\uFFFD"},
                      DecodeCase{"TruncatedSequenceBeforeAscii", "\xE2\x82z", u"\uFFFDz"},
                      DecodeCase{"OverlongSlash", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"AboveMaximum", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"NulIsACharacter", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      DecodeCase{"Latin1Byte", "caf\xE9", u"caf\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16ToUtf8, RoundTripsAndReplacesLoneSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"SGL: 103.4\u00B0 \U0001F30C"), "SGL: 103.4\xC2\xB0 \xF0\x9F\x8C\x8C");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(TextOps, TrimLeftRemovesCodesUpTo32Only) {
  // The blank at the end must survive, since trimming works on the left side alone.
  EXPECT_EQ(TrimLeftControl(u" \t\x01\x1F  NGC 1 "), u"NGC 1 ");
  EXPECT_EQ(TrimLeftControl(u"\u00A0x"), u"\u00A0x") << "a no-break space is above 32";
  EXPECT_EQ(TrimLeftControl(u"   "), u"");
}

// This differs from std::u16string::find, which finds an empty text at position 0.
TEST(TextOps, EmptyTextIsContainedNowhere) {
  EXPECT_FALSE(Contains(u"PGC0000212", u""));
  EXPECT_FALSE(Contains(u"", u""));
  EXPECT_TRUE(Contains(u"PGC0000212", u"0212"));
  EXPECT_FALSE(Contains(u"PGC0000212", u"pgc"));
}

TEST(TextOps, ReplaceFirstReplacesOnlyTheLeftmostOccurrence) {
  EXPECT_EQ(ReplaceFirst(u"NGC0NGC0", u"NGC0", u"NGC "), u"NGC NGC0");
  EXPECT_EQ(ReplaceFirst(u"UGC1", u"NGC", u"NGC "), u"UGC1");
}

TEST(TextOps, ReplaceChainAppliesOnlyTheFirstPatternThatOccurs) {
  // "NGC0001" holds "NGC00" first, so only that one goes: one zero stays.
  EXPECT_EQ(ReplaceChain(u"NGC0001", {u"NGC00", u"NGC0", u"NGC"}, u"NGC "), u"NGC 01");
  // Neither "NGC00" nor "NGC0" occurs in this name, so the chain falls through to plain "NGC".
  EXPECT_EQ(ReplaceChain(u"NGC4486", {u"NGC00", u"NGC0", u"NGC"}, u"NGC "), u"NGC 4486");
  EXPECT_EQ(ReplaceChain(u"ESO12", {u"NGC00", u"NGC0", u"NGC"}, u"NGC "), u"ESO12");
}

}  // namespace
}  // namespace kaldo
