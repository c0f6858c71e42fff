// Expected texts are the documented examples of the PGC, principal-name and type-code texts,
// plus the code characters that the position tables leave out.
#include "astro/designation_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "catalogue/errors.h"
#include "text_case.h"

namespace kaldo {
namespace {

using testing::CaseName;
using testing::TextCase;

// Checks how fixed-width catalogue fields become the PGC number, principal name and morphological
// type shown to the user. Each display function has a table of field and expected text, run
// through one parameterised test, and a loop covers the stage characters of the type code one by
// one. The last group checks the inputs that are too short to read, which must raise RangeError.
class PgcText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PgcText, DropsUpToFourLeadingZeros) { EXPECT_EQ(GET_sPGC_display(GetParam().field), GetParam().expected); }

// A run of four, three or two zeros after the prefix becomes one blank, but a single zero stays
// and then no blank is added. At most four zeros go, so PGC0000002 becomes "PGC 002". An empty
// field gives an empty text here, not an error.
INSTANTIATE_TEST_SUITE_P(
    Fields, PgcText,
    ::testing::Values(TextCase{"FourZeros", u"PGC0000212", u"PGC 212"}, TextCase{"ThreeZeros", u"PGC0001234", u"PGC 1234"},
                      TextCase{"TwoZeros", u"PGC0012345", u"PGC 12345"},
                      TextCase{"OnlyFourZerosGo", u"PGC0000002", u"PGC 002"},
                      TextCase{"OneZeroUnchanged", u"PGC0123456", u"PGC0123456"},
                      TextCase{"NoZeroUnchanged", u"PGC1234567", u"PGC1234567"},
                      TextCase{"EmptyField", u"", u""},
                      TextCase{"NotTrimmed", u"  PGC0000212", u"  PGC 212"}),
    CaseName);

class PrincipalNameText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PrincipalNameText, ShowsNgcUgcAndIcNamesOnly) {
  EXPECT_EQ(GET_spName_display(GetParam().field), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PrincipalNameText,
    ::testing::Values(TextCase{"NgcTrailingBlanksKept", u"NGC0224  ", u"NGC 224  "},
                      TextCase{"NgcOnlyTwoZerosGo", u"NGC0001  ", u"NGC 01  "},
                      TextCase{"NgcWithoutZeros", u"NGC4486  ", u"NGC 4486  "},
                      TextCase{"UgcLeadingBlanksRemoved", u"  UGC00012", u"UGC 12"},
                      TextCase{"UgcWithoutZeros", u"UGC12345 ", u"UGC 12345 "},
                      TextCase{"IcOnlyOneZeroGoes", u"IC0010   ", u"IC 010   "},
                      TextCase{"IcWithoutZeros", u"IC1613   ", u"IC 1613   "},
                      TextCase{"PgcNameNotShown", u"PGC002557", u""},
                      TextCase{"OtherCatalogueNotShown", u"ESO123-45", u""},
                      TextCase{"UgcASupplement", u"UGCA 086 ", u"UGC A 086 "},
                      TextCase{"BlankAfterPrefixDoubled", u"NGC 224  ", u"NGC  224  "},
                      TextCase{"LeadingControlCharactersRemoved", u"\t\nIC0010", u"IC 010"},
                      TextCase{"InitialWithoutItsPatternUnchanged", u"Nubecula ", u"Nubecula "},
                      TextCase{"LowerCaseInitialNotShown", u"ngc0224  ", u""}),
    CaseName);

class TypeText : public ::testing::TestWithParam<TextCase> {};

TEST_P(TypeText, SpellsOutTheSevenPositions) { EXPECT_EQ(GET_sExpType_display(GetParam().field), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Codes, TypeText,
    ::testing::Values(TextCase{"Spiral", u".SAS3..", u"SA(s)b"}, TextCase{"EveryPositionUsed", u"PSXT4*.", u"(R')SAB(rs)bc?"},
                      TextCase{"Elliptical", u".E.....", u"E"}, TextCase{"RingLenticular", u"RLB.+/?", u"(R)LB+sp??"},
                      TextCase{"Dwarf", u"dE..+..", u"dE+"}, TextCase{"Magellanic", u".SB.9..", u"SBm"},
                      TextCase{"SpindleQualifier", u".S..3/.", u"Sbsp"},
                      TextCase{"LowerCaseCIsNoOuterRing", u"cSA.5..", u"SAc"},
                      TextCase{"UpperCaseDIsNoOuterRing", u"DSA.5..", u"SAc"},
                      TextCase{"AllEmptyPieces", u".......", u""},
                      TextCase{"CollisionalRingAndVarieties", u"CRA0.??", u"cRingA0????"},
                      TextCase{"IrregularStageZero", u".IBR0..", u"IB(r)0/a"},
                      TextCase{"UncertainInBothQualifiers", u".S..1**", u"Sa??"},
                      TextCase{"MinusStageIsEmpty", u".L..-..", u"L"},
                      TextCase{"CharactersAfterTheSeventhIgnored", u".SAS3..XYZ", u"SA(s)b"}),
    CaseName);

TEST(TypeTextStages, EveryStageCharacterHasItsPiece) {
  const std::u16string stages = u"+0123456789";
  const std::u16string pieces[] = {u"+", u"0/a", u"a", u"ab", u"b", u"bc", u"c", u"cd", u"d", u"dm", u"m"};
  // The two lists run in parallel, eleven entries each, so a new stage must be added at the same
  // place in both.
  for (std::size_t i = 0; i < stages.size(); ++i) {
    std::u16string code = u".S.....";
    // Index 4 is the fifth character, the stage. For i = 5 the code is .S..4.. and the expected
    // text "Sbc".
    code[4] = stages[i];
    // The cast makes the trace show the character itself; all stage characters are ASCII, so
    // nothing is lost.
    SCOPED_TRACE(static_cast<char>(stages[i]));
    EXPECT_EQ(GET_sExpType_display(code), u"S" + pieces[i]);
  }
}

struct FailureCase {
  std::string name;
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
  // Kept as a callable so that the exception is thrown inside the test's try block and not while
  // the table is being built.
  std::function<void()> call;
};

class RangeCheck : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RangeCheck, FailsWithTheRangeError) {
  try {
    GetParam().call();
    // FAIL records the failure and returns, so a call that does not throw cannot pass unnoticed.
    FAIL() << "no error";
  } catch (const RangeError& e) {
    EXPECT_STREQ(e.what(), "Range check error");
  }
}

// The type code needs all seven characters, so six already fail. A principal name fails when
// trimming leaves no first character to examine, which blanks, control characters and an empty
// field all lead to.
INSTANTIATE_TEST_SUITE_P(
    ShortFields, RangeCheck,
    ::testing::Values(FailureCase{"SixCharacterTypeCode", [] { GET_sExpType_display(u".SAS3."); }},
                      FailureCase{"EmptyTypeCode", [] { GET_sExpType_display(u""); }},
                      FailureCase{"BlankPrincipalName", [] { GET_spName_display(u"         "); }},
                      FailureCase{"EmptyPrincipalName", [] { GET_spName_display(u""); }},
                      FailureCase{"ControlCharactersOnlyPrincipalName", [] { GET_spName_display(u"\t\r\n"); }}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kaldo
