// The messages sent: their mtypes and parameters as SAMP encodes them (every value a string).
#include <gtest/gtest.h>

#include <charconv>
#include <map>

#include "catalogue/catalogue.h"
#include "catalogue/errors.h"
#include "samp/samp_messages.h"

namespace kaldo::samp {
namespace {

// A map drops the order of the parameters and keeps the first of two with one name, so the size
// check below counts distinct names.
std::map<std::string, std::string> ParamsOf(const Message& message) {
  return {message.params.begin(), message.params.end()};
}

// from_chars takes no leading blank and ignores the locale; text that does not parse leaves the 0
// in place.
double Parsed(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The blank before each field and the closing zero of 187.705930 are gone from what is sent. The
// sum 0.1 + 0.2 is 0.30000000000000004 as a double, so a text rounded to fewer digits would fail
// the exact comparison.
TEST(PointAt, GalaxyPositionInDegreesReadsBackExactly) {
  Catalogue cat;
  cat.RA_ar[7] = FieldText(u" 187.705930");
  cat.DEC_ar[7] = FieldText(u" -12.391123");
  const Message message = PointAtGalaxy(cat, 7);
  EXPECT_EQ(message.mtype, "coord.pointAt.sky");
  const auto params = ParamsOf(message);
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(params.at("ra"), "187.70593");
  EXPECT_EQ(params.at("dec"), "-12.391123");
  EXPECT_EQ(Parsed(PointAtSky(0.1 + 0.2, 1e-7).params[0].second), 0.1 + 0.2);
}

// "12h30m" begins with a number but is not one as a whole, so it must not pass as 12 degrees.
// Galaxy 0 fails by its index, before any text matters.
TEST(PointAt, GalaxyWithoutAPositionFailsAsItsTextsDo) {
  Catalogue cat;
  cat.RA_ar[1] = FieldText(u"12h30m");
  cat.DEC_ar[1] = FieldText(u" 12.0");
  EXPECT_THROW(PointAtGalaxy(cat, 1), ConversionError);
  EXPECT_THROW(PointAtGalaxy(cat, 0), RangeError);
}

TEST(LoadVotable, SendsAFileUrlWithTheTableIdAndName) {
  const Message message = LoadVotable("/tmp/kaldo/Stage_bc.vot", "kaldo-Stage_bc", "KALDO Stage: bc (322 galaxies)");
  EXPECT_EQ(message.mtype, "table.load.votable");
  const auto params = ParamsOf(message);
  EXPECT_EQ(params.at("url"), "file://localhost/tmp/kaldo/Stage_bc.vot");
  EXPECT_EQ(params.at("table-id"), "kaldo-Stage_bc");
  EXPECT_EQ(params.at("name"), "KALDO Stage: bc (322 galaxies)");
}

// The blank, # and % are escaped, and é as its two UTF-8 bytes, while the slashes stay as
// separators.
TEST(FileUrl, EncodesWhatAUrlCannotHoldAsItIs) {
  EXPECT_EQ(FileUrl("/tmp/a b/#1%/caf\xC3\xA9.vot"), "file://localhost/tmp/a%20b/%231%25/caf%C3%A9.vot");
}

}  // namespace
}  // namespace kaldo::samp
