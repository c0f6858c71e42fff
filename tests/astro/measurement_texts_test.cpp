// Expected texts are the documented examples of the magnitude, position, supergalactic,
// distance and diameter texts, with the distance each diameter example follows.
#include "astro/measurement_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "catalogue/errors.h"
#include "text_case.h"

namespace kaldo {
namespace {

using testing::CaseName;
using testing::TextCase;

class MagnitudeText : public ::testing::TestWithParam<TextCase> {};

// The field is shown as text and never read as a number, so a field such as " n/a" comes back
// trimmed instead of raising an error.
TEST_P(MagnitudeText, ShowsTheTrimmedFieldOrNotAvailable) {
  EXPECT_EQ(GET_sBmag_display(GetParam().field), GetParam().expected);
}

// The sentinel is matched as text after trimming: "  -99.99" counts as not available, while
// "-99.990", the same number written differently, is shown as it stands. An empty field is not the
// sentinel either and leaves just the label with its blank.
INSTANTIATE_TEST_SUITE_P(
    Fields, MagnitudeText,
    ::testing::Values(TextCase{"Magnitude", u" 12.34", u"BTmag: 12.34"},
                      TextCase{"Sentinel", u"-99.99", u"BTmag: not available"},
                      TextCase{"SentinelAfterBlanks", u"  -99.99", u"BTmag: not available"},
                      TextCase{"OtherFormOfSentinelShownAsIs", u"-99.990", u"BTmag: -99.990"},
                      TextCase{"NeverParsed", u" n/a", u"BTmag: n/a"}, TextCase{"Empty", u"", u"BTmag: "}),
    CaseName);

class RightAscensionText : public ::testing::TestWithParam<TextCase> {};

// Fifteen degrees make an hour: 187.705930 / 15 = 12.51373 h, the fraction gives 30.82372 min, and
// that fraction gives 49.42 s, which is cut to 49. Each part is truncated, not rounded.
TEST_P(RightAscensionText, ShowsWholeHoursMinutesAndSeconds) {
  EXPECT_EQ(GET_sRA_display(GetParam().field), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RightAscensionText,
    ::testing::Values(TextCase{"M87", u"187.705930", u"RA: 12h 30m 49s"},
                      TextCase{"M31", u" 10.684708", u"RA: 0h 42m 44s"},
                      TextCase{"Zero", u"  0.000000", u"RA: 0h 0m 0s"},
                      TextCase{"JustBelowFullCircle", u"359.999999", u"RA: 23h 59m 59s"},
                      TextCase{"LeadingControlCharacters", u"\t15.000000", u"RA: 1h 0m 0s"},
                      // Six decimals of a degree that make whole seconds show those seconds.
                      TextCase{"WholeSecondsOfTheData", u"187.712500", u"RA: 12h 30m 51s"},
                      TextCase{"CarryIntoTheNextHour", u" 14.99999999999", u"RA: 1h 0m 0s"},
                      TextCase{"CarryToTheFullCircle", u"359.99999999999", u"RA: 24h 0m 0s"},
                      TextCase{"FullCircle", u"360.000000", u"RA: 24h 0m 0s"},
                      TextCase{"BelowAMillionthOfASecondTruncates", u" 14.9999999", u"RA: 0h 59m 59s"},
                      TextCase{"NegativeSignsEveryPart", u"-15.512500", u"RA: -1h -2m -3s"}),
    CaseName);

class DeclinationText : public ::testing::TestWithParam<TextCase> {};

// The sign belongs to the whole angle but is written once, before the degrees. It has to survive
// when the degrees are zero: -0.5 reads -0° 30' 0", whereas -0.000000 is plain zero and gets no
// sign.
TEST_P(DeclinationText, SignsOnlyTheDegrees) { EXPECT_EQ(GET_sDec_display(GetParam().field), GetParam().expected); }

// Seconds are truncated here too: 41.268750 is 41° 16' 7.5" and shows 7. The snap to a whole
// second is as narrow as for right ascension: 10.99999999999 lacks 3.6e-8" and carries to 11°,
// while 10.000277777 lacks about 2.8e-6" of its first second and shows 0.
INSTANTIATE_TEST_SUITE_P(
    Fields, DeclinationText,
    ::testing::Values(TextCase{"M87", u" 12.391123", u"Dec: 12\u00B0 23' 28\""},
                      TextCase{"M31", u" 41.268750", u"Dec: 41\u00B0 16' 7\""},
                      TextCase{"NegativeZeroDegrees", u" -0.500000", u"Dec: -0\u00B0 30' 0\""},
                      TextCase{"Negative", u"-12.500000", u"Dec: -12\u00B0 30' 0\""},
                      TextCase{"NegativeZeroHasNoSign", u" -0.000000", u"Dec: 0\u00B0 0' 0\""},
                      TextCase{"Pole", u"-90.000000", u"Dec: -90\u00B0 0' 0\""},
                      // The data's own sexagesimal column says -00:44:51.0.
                      TextCase{"WholeSecondsOfTheData", u" -0.747500", u"Dec: -0\u00B0 44' 51\""},
                      TextCase{"WholeArcMinute", u"-22.300000", u"Dec: -22\u00B0 18' 0\""},
                      TextCase{"CarryIntoTheDegrees", u" 10.99999999999", u"Dec: 11\u00B0 0' 0\""},
                      TextCase{"BelowAMillionthOfASecondTruncates", u" 10.000277777", u"Dec: 10\u00B0 0' 0\""},
                      // Found by the field-texts fuzz target: millionths of a second beyond 2^64
                      // are not exact, and the seconds read 0.002.
                      TextCase{"PastExactMillionthsStaysWhole", u"5555555555555", u"Dec: 5.56E12\u00B0 0' 0\""}),
    CaseName);

struct SupergalacticCase {
  std::string name;
  // GoogleTest finds this friend by argument-dependent lookup, so a failing case is reported by
  // its name instead of a dump of the struct.
  friend void PrintTo(const SupergalacticCase& c, std::ostream* os) { *os << c.name; }
  std::u16string ra;
  std::u16string dec;
  std::u16string sgl;
  std::u16string sgb;
  std::u16string m87;
};

class SupergalacticTexts : public ::testing::TestWithParam<SupergalacticCase> {};

// All three texts come back through reference parameters. The blank after the degree sign in the
// SGL and SGB texts is part of what is compared.
TEST_P(SupergalacticTexts, ShowLongitudeLatitudeAndAngleFromM87) {
  const SupergalacticCase& c = GetParam();
  std::u16string sgl, sgb, m87;
  GET_sSGL_sSGB_display(c.ra, c.dec, sgl, sgb, m87);
  EXPECT_EQ(sgl, c.sgl);
  EXPECT_EQ(sgb, c.sgb);
  EXPECT_EQ(m87, c.m87);
}

INSTANTIATE_TEST_SUITE_P(
    Galaxies, SupergalacticTexts,
    ::testing::Values(
        SupergalacticCase{"LeftOfM87", u"187.705930", u" 12.391123", u"SGL: 103.4\u00B0 ", u"SGB: -1.851\u00B0 ",
                          u"SGL is 0.358\u00B0 left of approximate Virgo Cluster center, along supergalactic equator"},
        SupergalacticCase{"RightAcrossZeroLongitude", u" 10.684708", u" 41.268750", u"SGL: 336.6\u00B0 ",
                          u"SGB: 12.08\u00B0 ",
                          u"SGL is 126\u00B0 right of approximate Virgo Cluster center, along supergalactic equator"},
        SupergalacticCase{"RightBelowM87Longitude", u"150.000000", u" 60.000000", u"SGL: 48.25\u00B0 ",
                          u"SGB: -5.538\u00B0 ",
                          u"SGL is 54.7\u00B0 right of approximate Virgo Cluster center, along supergalactic equator"},
        SupergalacticCase{"TrailingZeroDropped", u"  0.000000", u"  0.000000", u"SGL: 293.2\u00B0 ",
                          u"SGB: 12.7\u00B0 ",
                          u"SGL is 170\u00B0 right of approximate Virgo Cluster center, along supergalactic equator"}),
    [](const ::testing::TestParamInfo<SupergalacticCase>& info) { return info.param.name; });

struct ConversionCase {
  std::string name;
  friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }
  // Holding the call as a function lets one table cover texts whose functions take different
  // arguments.
  std::function<void()> call;
  std::string message;
};

class FieldConversion : public ::testing::TestWithParam<ConversionCase> {};

// The error is caught by hand because its message is compared as well as its type. FAIL() records
// the failure and returns, so it does not end up in the catch below, and an exception of another
// type leaves the test body and is reported by GoogleTest.
TEST_P(FieldConversion, RejectsTheTrimmedFieldByName) {
  try {
    GetParam().call();
    FAIL() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// Supplies the three output strings so that a table entry needs only the two fields. The
// conversion cases ignore the returned longitude, since the call is expected to throw.
std::u16string Supergalactic(std::u16string_view ra, std::u16string_view dec) {
  std::u16string sgl, sgb, m87;
  GET_sSGL_sSGB_display(ra, dec, sgl, sgb, m87);
  return sgl;
}

// The message quotes the field after trimming, so an all-blank field appears as ''. In each
// supergalactic case the other coordinate is valid, which ties the message to the bad one.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldConversion,
    ::testing::Values(
        ConversionCase{"BlankRightAscension", [] { GET_sRA_display(u"           "); },
                       "'' is not a valid floating point value"},
        ConversionCase{"CommaInRightAscension", [] { GET_sRA_display(u"  187,70593"); },
                       "'187,70593' is not a valid floating point value"},
        ConversionCase{"LetterInDeclination", [] { GET_sDec_display(u" 12.39112x"); },
                       "'12.39112x' is not a valid floating point value"},
        ConversionCase{"SupergalacticBadRightAscension", [] { Supergalactic(u"  1.2.3", u" 12.391123"); },
                       "'1.2.3' is not a valid floating point value"},
        ConversionCase{"SupergalacticBadDeclination", [] { Supergalactic(u"187.705930", u"   +-12.3"); },
                       "'+-12.3' is not a valid floating point value"},
        ConversionCase{"DiameterTwoSeparators", [] { GET_sD25_display(u"  1.2.0", 100.0L); },
                       "'1.2.0' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

// rDist as the display keeps it between calls; starts from a value no example produces, so
// each test shows whether the distance text overwrote it.
class DistanceThenDiameter : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so this starts at 42 every time and no distance
  // carries over from one test to the next.
  long double rDist = 42.0L;
};

// The three distances average to 54.30 Mpc, and times 3.26156 that is 177.10 Mly. The diameter
// field is a logarithm of tenths of an arc minute: 10^1.20 / 10 = 1.585 arc min, or 4.610e-4 rad,
// which at 177,103 kly spans 81.65 kly. The distance call must come first because it sets rDist
// for the diameter call.
TEST_F(DistanceThenDiameter, KnownDistanceGivesLinearDiameter) {
  EXPECT_EQ(GET_sDist_display(u"   54.30", u"   54.40", u"   54.20", rDist), u"Distance: 177.1 Mly");
  EXPECT_NEAR(static_cast<double>(rDist), 177.1027, 1e-4);
  EXPECT_EQ(GET_sD25_display(u"  1.20", rDist), u"Diameter: 1.585 arc min;  81.65 kly");
}

TEST_F(DistanceThenDiameter, LargeDiameterShowsFourDigitKly) {
  EXPECT_EQ(GET_sDist_display(u"  16.500", u"  16.700", u"  16.300", rDist), u"Distance: 53.82 Mly");
  EXPECT_EQ(GET_sD25_display(u"  2.87", rDist), u"Diameter: 74.13 arc min;  1160 kly");
}

// The first call only fills rDist, and the assertion proves it did, so the zero seen later must
// come from the second call. A stale distance would otherwise give this galaxy the linear size
// worked out from the previous one.
TEST_F(DistanceThenDiameter, UnknownDistanceClearsThePreviousOne) {
  GET_sDist_display(u"   54.30", u"   54.40", u"   54.20", rDist);
  ASSERT_GT(rDist, 0.0L);
  // The other two fields are not looked at, so their garbage does not fail.
  EXPECT_EQ(GET_sDist_display(u"   -9999", u"garbage", u"", rDist), u"");
  EXPECT_EQ(rDist, 0.0L);
  EXPECT_EQ(GET_sD25_display(u"  1.20", rDist), u"Diameter: 1.585 arc min");
}

// Only the first field is compared with the sentinel, and as text. "-9999.0" differs from it, so
// all three fields are read as numbers, and the mean of -9999 times 3.26156 gives about -32,612
// Mly. That negative value is stored, and the diameter text then leaves out its linear part.
TEST_F(DistanceThenDiameter, OnlyTheExactSentinelMeansUnknown) {
  EXPECT_EQ(GET_sDist_display(u"-9999.0", u"-9999", u"-9999", rDist), u"Distance: -3.261E04 Mly");
  EXPECT_LT(rDist, 0.0L);
  EXPECT_EQ(GET_sD25_display(u"  1.20", rDist), u"Diameter: 1.585 arc min");
}

// The mean is (1 - 1 + 0) / 3 = 0. The text still says 0 Mly, unlike the empty text of an unknown
// distance, but rDist is zero in both cases, so the diameter text cannot tell them apart.
TEST_F(DistanceThenDiameter, ZeroMeanGivesNoLinearDiameter) {
  EXPECT_EQ(GET_sDist_display(u"   1.00", u"   -1.00", u"   0.00", rDist), u"Distance: 0 Mly");
  EXPECT_EQ(rDist, 0.0L);
  EXPECT_EQ(GET_sD25_display(u"  1.20", rDist), u"Diameter: 1.585 arc min");
}

// A positive distance is stored first, so the missing kly part can only be due to the diameter's
// own sentinel.
TEST_F(DistanceThenDiameter, UnavailableDiameterIgnoresTheDistance) {
  GET_sDist_display(u"   54.30", u"   54.40", u"   54.20", rDist);
  EXPECT_EQ(GET_sD25_display(u"-99.99", rDist), u"Diameter: not available");
  EXPECT_EQ(GET_sD25_display(u"  -99.99", rDist), u"Diameter: not available");
}

// 9999 parses as an ordinary number, and it is 10^9999 that exceeds the range of long double. The
// overflow shows as INF in both parts and raises no error.
TEST_F(DistanceThenDiameter, OverflowingDiameterShowsInfinity) {
  GET_sDist_display(u"   54.30", u"   54.40", u"   54.20", rDist);
  EXPECT_EQ(GET_sD25_display(u" 9999", rDist), u"Diameter: INF arc min;  INF kly");
}

struct DistanceFailure {
  std::string name;
  friend void PrintTo(const DistanceFailure& c, std::ostream* os) { *os << c.name; }
  std::u16string dcom;
  std::u16string dlum;
  std::u16string ddiam;
  std::string message;
};

class DistanceConversion : public ::testing::TestWithParam<DistanceFailure> {};

// rDist may be written only once all three fields have been converted. The cases with a bad third
// field show this best: two good values have already been read, and 42 must still be there
// afterwards.
TEST_P(DistanceConversion, LeavesThePreviousDistance) {
  const DistanceFailure& c = GetParam();
  long double rDist = 42.0L;
  try {
    GET_sDist_display(c.dcom, c.dlum, c.ddiam, rDist);
    FAIL() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
  EXPECT_EQ(rDist, 42.0L);
}

// Each of the three positions is bad in turn, with the others valid. 1E5000 is well formed but
// beyond the largest long double, about 1.19E4932, and is rejected with the same message as text
// that is no number.
INSTANTIATE_TEST_SUITE_P(
    Fields, DistanceConversion,
    ::testing::Values(
        DistanceFailure{"FirstBlank", u"        ", u"   54.40", u"   54.20", "'' is not a valid floating point value"},
        DistanceFailure{"SecondNotANumber", u"   54.30", u"   n/a", u"   54.20", "'n/a' is not a valid floating point value"},
        DistanceFailure{"ThirdWithComma", u"   54.30", u"   54.40", u"   54,20", "'54,20' is not a valid floating point value"},
        DistanceFailure{"TooLarge", u"   54.30", u"   54.40", u" 1E5000", "'1E5000' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<DistanceFailure>& info) { return info.param.name; });

}  // namespace
}  // namespace kaldo
