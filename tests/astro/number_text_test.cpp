// Expected texts are the documented examples of the general number format and of the number
// grammar, plus the limits the format states (precision 2..18, exponent width above 4 is 0).
#include "astro/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "catalogue/errors.h"

namespace kaldo {
namespace {

// Rows are filled by position, so the field order is part of each table entry: name, text,
// expected. PrintTo is found by argument-dependent lookup, so gtest reports a row by its name
// instead of dumping the bytes of the struct.
struct ParseCase {
  std::string name;
  friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
  std::u16string text;
  long double expected;
};

class ParseNumberAccepts : public ::testing::TestWithParam<ParseCase> {};

// The comparison is exact, with no tolerance. Compiler literal and parsed text must both round to
// the same extended value, so an error in the last bit fails the row.
TEST_P(ParseNumberAccepts, GivesTheNearestExtendedValue) {
  const ParseCase& c = GetParam();
  const long double value = ParseNumber(c.text);
  EXPECT_EQ(value, c.expected);
  // Equality treats -0.0 and 0.0 as the same number, so the sign needs its own check. It makes
  // "-0.000000" come back negative and "1E-5000" come back as a positive zero.
  EXPECT_EQ(std::signbit(value), std::signbit(c.expected));
}

// The long double literals are the correctly rounded 64-bit-mantissa values, so "0.1" must
// not come back as a double's 0.1.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseNumberAccepts,
    ::testing::Values(ParseCase{"Integer", u"12", 12.0L}, ParseCase{"Fraction", u"187.705930", 187.705930L},
                      ParseCase{"ExtendedNotDouble", u"0.1", 0.1L},
                      ParseCase{"LeadingAndTrailingBlanks", u"   54.30  ", 54.30L},
                      ParseCase{"PlusSign", u"+1.5", 1.5L}, ParseCase{"MinusSign", u"-12.5", -12.5L},
                      ParseCase{"NegativeZeroKeepsItsSign", u"-0.000000", -0.0L},
                      ParseCase{"NoIntegerDigits", u".5", 0.5L}, ParseCase{"NoFractionDigits", u"5.", 5.0L},
                      ParseCase{"LeadingZeros", u"00012", 12.0L}, ParseCase{"UpperExponent", u"1E3", 1000.0L},
                      ParseCase{"LowerExponent", u"1e-3", 0.001L}, ParseCase{"SignedExponent", u"1.5E+2", 150.0L},
                      ParseCase{"LargestDecadeFits", u"1E4932", 1E4932L},
                      ParseCase{"UnderflowGivesZero", u"1E-5000", 0.0L},
                      ParseCase{"DenormalKept", u"1E-4940", 1E-4940L}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// The text is UTF-16 but the expected message is UTF-8, as what() returns bytes. The full-width
// digit U+FF11 therefore appears in its message as the three bytes EF BC 91.
struct RejectCase {
  std::string name;
  friend void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }
  std::u16string text;
  std::string message;
};

class ParseNumberRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(ParseNumberRejects, WithTheConversionErrorQuotingTheText) {
  const RejectCase& c = GetParam();
  // A try block is used instead of EXPECT_THROW because the message is compared as well as the
  // type. An exception of another type is not caught here, and gtest then reports it as a failure.
  try {
    ParseNumber(c.text);
    // The message is printed because it already quotes the input in narrow characters; a
    // std::u16string cannot be streamed into a narrow stream.
    FAIL() << "accepted " << c.message;
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
}

// The message quotes the input unchanged, so the six blanks of OnlyBlanks stay in it although
// blanks around a valid number are dropped. Overflow is an error whether it comes from an exponent
// or from plain digits: a 1 followed by 5000 zeros equals 1E5000, above the largest extended value
// of about 1.19E4932. Underflow differs, as the table above expects zero for it.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseNumberRejects,
    ::testing::Values(
        RejectCase{"Empty", u"", "'' is not a valid floating point value"},
        RejectCase{"OnlyBlanks", u"      ", "'      ' is not a valid floating point value"},
        RejectCase{"CommaSeparator", u"1,5", "'1,5' is not a valid floating point value"},
        RejectCase{"Letters", u"abc", "'abc' is not a valid floating point value"},
        RejectCase{"TwoSeparators", u"1.2.3", "'1.2.3' is not a valid floating point value"},
        RejectCase{"SignOnly", u"-", "'-' is not a valid floating point value"},
        RejectCase{"SeparatorOnly", u".", "'.' is not a valid floating point value"},
        RejectCase{"SignAndSeparator", u"+.", "'+.' is not a valid floating point value"},
        RejectCase{"TwoSigns", u"--1", "'--1' is not a valid floating point value"},
        RejectCase{"ExponentWithoutMantissa", u"E5", "'E5' is not a valid floating point value"},
        RejectCase{"ExponentWithoutDigits", u"1E", "'1E' is not a valid floating point value"},
        RejectCase{"ExponentSignWithoutDigits", u"1E+", "'1E+' is not a valid floating point value"},
        RejectCase{"Hexadecimal", u"0x10", "'0x10' is not a valid floating point value"},
        RejectCase{"Infinity", u"inf", "'inf' is not a valid floating point value"},
        RejectCase{"NotANumber", u"NAN", "'NAN' is not a valid floating point value"},
        RejectCase{"InnerBlank", u"1 2", "'1 2' is not a valid floating point value"},
        RejectCase{"TabIsNotABlank", u"\t1", "'\t1' is not a valid floating point value"},
        RejectCase{"TrailingLetter", u"12.5x", "'12.5x' is not a valid floating point value"},
        RejectCase{"FullWidthDigit", u"\uFF11", "'\xEF\xBC\x91' is not a valid floating point value"},
        RejectCase{"TooLarge", u"1E5000", "'1E5000' is not a valid floating point value"},
        RejectCase{"TooLargeNegative", u"-1E5000", "'-1E5000' is not a valid floating point value"},
        RejectCase{"TooLargeByDigits", u"1" + std::u16string(5000, u'0'),
                   "'1" + std::string(5000, '0') + "' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

// Both precision and exponentDigits are handed to FormatGeneral as written, out-of-range values
// included, so the clamping under test happens inside the function and not in the table.
struct FormatCase {
  std::string name;
  friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
  long double value;
  int precision;
  int exponentDigits;
  std::u16string expected;
};

class FormatGeneralTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatGeneralTest, WritesTheGeneralFormat) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatGeneral(c.value, c.precision, c.exponentDigits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    DocumentedExamples, FormatGeneralTest,
    ::testing::Values(FormatCase{"RoundsToFourDigits", 123.456L, 4, 0, u"123.5"},
                      FormatCase{"TwoIntegerDigits", 12.3456L, 4, 0, u"12.35"},
                      FormatCase{"Negative", -12.3456L, 4, 0, u"-12.35"},
                      FormatCase{"WholeNumber", 5.0L, 4, 0, u"5"},
                      FormatCase{"TrailingZerosOfIntegerKept", 1200.0L, 4, 0, u"1200"},
                      FormatCase{"SmallestFixedExponent", 0.0001234L, 4, 0, u"0.0001234"},
                      FormatCase{"BelowFixedRangeGoesScientific", 0.00001234L, 4, 1, u"1.234E-5"},
                      FormatCase{"JustBelowCarry", 9999.4L, 4, 0, u"9999"},
                      FormatCase{"CarryBeyondPrecisionGoesScientific", 9999.5L, 4, 0, u"1E4"},
                      FormatCase{"ExponentPadded", 99999.0L, 4, 2, u"1E05"},
                      FormatCase{"HalfRoundsUp", 1234.5L, 4, 0, u"1235"},
                      FormatCase{"CarryToOne", 0.9996L, 3, 0, u"1"},
                      FormatCase{"ThreeIntegerDigitsAtPrecisionTwo", 100.0L, 2, 0, u"1E2"},
                      FormatCase{"CarryAddsADigitPosition", 9.9996L, 4, 0, u"10"},
                      FormatCase{"DistanceAboveFourDigits", 12345.0L, 4, 2, u"1.235E04"},
                      FormatCase{"LinearDiameterCarry", 9999.5L, 4, 0, u"1E4"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// Precision is clamped at both ends: 1 counts as 2, so 123.456 has one integer digit too many and
// gives 1.2E2, and 30 counts as 18. The exponent width is only a minimum: width 4 pads -5 to
// -0005, yet width 1 still writes all of 4000. Width 5 falls back to 0, which means no padding.
// Unlike ParseNumber, which keeps the sign of a negative zero, the formatter drops it.
INSTANTIATE_TEST_SUITE_P(
    Limits, FormatGeneralTest,
    ::testing::Values(
        FormatCase{"Infinity", std::numeric_limits<long double>::infinity(), 4, 0, u"INF"},
        FormatCase{"NegativeInfinity", -std::numeric_limits<long double>::infinity(), 4, 0, u"-INF"},
        FormatCase{"NotANumber", std::numeric_limits<long double>::quiet_NaN(), 4, 0, u"NAN"},
        FormatCase{"Zero", 0.0L, 4, 2, u"0"}, FormatCase{"NegativeZeroHasNoSign", -0.0L, 4, 2, u"0"},
        FormatCase{"PrecisionBelowTwoCountsAsTwo", 123.456L, 1, 0, u"1.2E2"},
        FormatCase{"PrecisionEighteen", 0.1L, 18, 0, u"0.1"},
        FormatCase{"PrecisionAboveEighteenCountsAsEighteen", 1.0L / 3.0L, 30, 0, u"0.333333333333333333"},
        FormatCase{"ExponentWidthFour", 0.00001234L, 4, 4, u"1.234E-0005"},
        FormatCase{"ExponentWidthAboveFourCountsAsZero", 0.00001234L, 4, 5, u"1.234E-5"},
        FormatCase{"ExponentZeroStillWritten", 1.0L, 4, 0, u"1"},
        FormatCase{"NegativeScientific", -0.00001234L, 4, 1, u"-1.234E-5"},
        FormatCase{"WidestExponent", 1.5E4000L, 4, 1, u"1.5E4000"},
        FormatCase{"LargestValue", std::numeric_limits<long double>::max(), 4, 0, u"1.19E4932"},
        FormatCase{"DenormalValue", 1E-4940L, 4, 0, u"1E-4940"},
        // 123.45 and 2.675 are held a last bit below their decimal values; taken to 18 digits
        // first they end in an exact 5, which rounds up.
        FormatCase{"EighteenDigitsFirstThenHalfUp", 123.45L, 4, 0, u"123.5"},
        FormatCase{"EighteenDigitsFirstThenHalfUpThreeDigits", 2.675L, 3, 0, u"2.68"},
        FormatCase{"FifthDigitBelowHalfRoundsDown", 1234.4999L, 4, 0, u"1234"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// Switches the process's number formatting to a "," locale for one test and back afterwards.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // A null locale argument only asks for the current name. The returned pointer may refer to
    // storage that the next setlocale call overwrites, so the name is copied into a string before
    // the loop.
    previous_ = std::setlocale(LC_NUMERIC, nullptr);
    // The same locale may be known under either spelling. A setlocale call that fails returns null
    // and leaves the locale as it was, so trying the next name is harmless.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
      if (std::setlocale(LC_NUMERIC, name) != nullptr) return;
    }
    // Skipping in SetUp leaves out the test body, but gtest still calls TearDown. That is why
    // previous_ is filled before this point can be reached.
    GTEST_SKIP() << "no de_DE locale installed";
  }
  // The locale belongs to the whole process, so without this the tests that run later would
  // inherit the comma.
  void TearDown() override { std::setlocale(LC_NUMERIC, previous_.c_str()); }

 private:
  std::string previous_;
};

TEST_F(CommaLocale, ChangesNeitherParsingNorFormatting) {
  // Guards the rest of the test: if the separator were still a point, the checks below would pass
  // without showing anything about the locale.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(ParseNumber(u" 187.705930"), 187.705930L);
  // The comma stays an error even where it is the locale's own separator, because the grammar
  // accepts only a point.
  EXPECT_THROW(ParseNumber(u"1,5"), ConversionError);
  EXPECT_EQ(FormatGeneral(12.3456L, 4, 0), u"12.35");
  EXPECT_EQ(FormatGeneral(0.00001234L, 4, 1), u"1.234E-5");
}

}  // namespace
}  // namespace kaldo
