/*
 * Checks the galaxy search at three levels: FindGalaxy over the loaded browse catalogue, the
 * prefix rule on single name fields, and the search button of an Explorer with its outcome label.
 * The first two are tables of cases that need no view. The last runs the click handlers against a
 * FakeView and follows the galaxy number and the search label through a miss, a click on the entry
 * field and a hit.
 */
#include <gtest/gtest.h>

#include "browse/explorer.h"
#include "browse/search.h"
#include "browse_catalogue.h"
#include "catalogue/read_data.h"
#include "fake_view.h"

namespace kaldo {
namespace {

using testing::BrowseCatalogue;

// The lambda runs on the first call only, so the table cases share one loaded catalogue instead of
// reading it again each time. It is handed out as const, so no case can change it for the next,
// and it is never deleted, so nothing depends on destruction order at exit.
const Catalogue& Loaded() {
  static const Catalogue* cat = [] {
    auto* c = new Catalogue;
    ReadData(*c, BrowseCatalogue());
    return c;
  }();
  return *cat;
}

// Galaxy numbers start at 1, which leaves 0 free to mean that nothing matched.
struct SearchCase {
  const char* name;
  SearchKind kind;
  std::u16string entry;
  std::int32_t found;  // 0: not found
};

class FindGalaxyTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindGalaxyTest, FindsTheFirstMatchInCatalogueOrder) {
  // A PGC entry may match anywhere in the field, so "458" stops at galaxy 458 before reaching
  // 4458. The other kinds compare the entire rest of the name once the prefix and its zeros are
  // gone: NGC "12" passes over galaxy 10, UGC00012, and finds NGC0012 at 12. NGC "224" gives 21
  // and not 224 because galaxy 21 also holds NGC0224 and comes first.
  EXPECT_EQ(FindGalaxy(Loaded(), GetParam().kind, GetParam().entry), GetParam().found);
}

// Names and numbers of the shared browse catalogue (browse_catalogue.h).
INSTANTIATE_TEST_SUITE_P(
    Rules, FindGalaxyTest,
    ::testing::Values(
        SearchCase{"EmptyPgcEntryFindsNothing", SearchKind::PGC, u"", 0},
        SearchCase{"EmptyNgcEntryFindsNothing", SearchKind::NGC, u"", 0},
        SearchCase{"PgcAnythingInGalaxyOneSelectsIt", SearchKind::PGC, u"PGC", 1},
        SearchCase{"PgcSubstringFirstMatch", SearchKind::PGC, u"1", 1},
        SearchCase{"PgcAbsentNumberMatchesATail", SearchKind::PGC, u"458", 458},
        SearchCase{"PgcExtraLeadingZerosStillMatch", SearchKind::PGC, u"0000100", 100},
        SearchCase{"PgcMoreZerosThanTheFieldHoldsFindNothing", SearchKind::PGC, u"00000100", 0},
        SearchCase{"PgcIsCaseSensitive", SearchKind::PGC, u"pgc", 0},
        SearchCase{"NgcTwoZerosGo", SearchKind::NGC, u"12", 12},
        SearchCase{"NgcOneZeroGoesAndPaddingBlanksTakeNoPart", SearchKind::NGC, u"224", 21},
        SearchCase{"NgcEntryEndingInABlankFindsNothing", SearchKind::NGC, u"224 ", 0},
        SearchCase{"NgcAThirdZeroMustBeTyped", SearchKind::NGC, u"01", 1},
        SearchCase{"NgcMissingZeroDoesNotMatch", SearchKind::NGC, u"1", 0},
        SearchCase{"NgcExtraZeroDoesNotMatch", SearchKind::NGC, u"0012", 0},
        SearchCase{"NgcTrailingLetterMustBeTyped", SearchKind::NGC, u"4486A", 20},
        SearchCase{"NgcWithoutTheTrailingLetterFindsNothing", SearchKind::NGC, u"4486", 0},
        SearchCase{"UgcThreeZerosGo", SearchKind::UGC, u"12", 10},
        SearchCase{"UgcNeverFindsAnNgcName", SearchKind::UGC, u"224", 0},
        SearchCase{"IcOnlyOneZeroGoes", SearchKind::IC, u"010", 11},
        SearchCase{"IcSecondZeroMustBeTyped", SearchKind::IC, u"10", 0},
        SearchCase{"NgcNeverFindsAPgcName", SearchKind::NGC, u"002557", 0},
        SearchCase{"NgcNeverFindsAnotherCatalogue", SearchKind::NGC, u"123-45", 0},
        SearchCase{"NgcEntryWithThePrefixFindsNothing", SearchKind::NGC, u"NGC0012", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// These cases call the rule directly, so they can use padded, right-aligned and lettered fields
// that the browse catalogue does not contain.
struct PrefixCase {
  const char* name;
  SearchKind kind;
  std::u16string field;
  std::u16string entry;
  bool matches;
};

class PrefixRuleTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(PrefixRuleTest, StripsPrefixZerosAndPaddingBeforeComparing) {
  // Only the field is stripped, never the entry: "NGC0224  " becomes "224", so an entry of "224 "
  // with its blank does not match. An IC name loses a single zero, so "IC0010   " becomes "010"
  // and needs that zero typed. Blanks inside a name stay, which turns "UGCA 086 " into "A 086".
  EXPECT_EQ(PrefixRuleMatches(GetParam().kind, GetParam().field, GetParam().entry), GetParam().matches);
}

// Fields as the principal-name column pads them: left-aligned names end in blanks, a right-aligned
// one starts with them. Only blanks at the end are padding; a letter after the number is part of it.
INSTANTIATE_TEST_SUITE_P(
    Names, PrefixRuleTest,
    ::testing::Values(
        PrefixCase{"PaddedNgc", SearchKind::NGC, u"NGC0224  ", u"224", true},
        PrefixCase{"RightAlignedNgc", SearchKind::NGC, u"  NGC0224", u"224", true},
        PrefixCase{"PaddedNgcWithLetter", SearchKind::NGC, u"NGC0224A ", u"224A", true},
        PrefixCase{"PaddedNgcWithoutItsLetter", SearchKind::NGC, u"NGC0224A ", u"224", false},
        PrefixCase{"PaddedUgcA", SearchKind::UGC, u"UGCA 086 ", u"A 086", true},
        PrefixCase{"PaddedIc", SearchKind::IC, u"IC0010   ", u"010", true},
        PrefixCase{"PaddedIcWithLetter", SearchKind::IC, u"IC0010A  ", u"010A", true},
        PrefixCase{"NgcZeroTooFew", SearchKind::NGC, u"NGC0001  ", u"1", false},
        PrefixCase{"NgcZeroTooMany", SearchKind::NGC, u"NGC0224  ", u"0224", false},
        PrefixCase{"IcSecondZeroStays", SearchKind::IC, u"IC0010   ", u"10", false},
        PrefixCase{"UgcSearchOfAnNgcName", SearchKind::UGC, u"NGC0224  ", u"224", false},
        PrefixCase{"IcSearchOfAnNgcName", SearchKind::IC, u"NGC0224  ", u"224", false},
        PrefixCase{"EntryWithTrailingBlank", SearchKind::NGC, u"NGC0224  ", u"224 ", false},
        PrefixCase{"EntryWithAllThePadding", SearchKind::NGC, u"NGC0224  ", u"224  ", false},
        PrefixCase{"LeadingBlanksGo", SearchKind::UGC, u"  UGC00012", u"12", true},
        // Each pattern is replaced once, on the result of the one before: "NGC00NGC1" loses
        // "NGC00" and then the second "NGC", leaving "  1" before the trim.
        PrefixCase{"PatternsApplyInTurn", SearchKind::NGC, u"NGC00NGC1", u"1", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchClick, WritesTheOutcomeLabel) {
  testing::FakeView view;
  Explorer explorer(view, BrowseCatalogue());
  explorer.ReadData();
  explorer.DisplayGalaxy(5);
  // DisplayGalaxy does not store the number, so it is set here to give the failed search something
  // to leave alone.
  explorer.state().idx_galaxy = 5;

  view.searchKind = SearchButton::rb_SEARCH_NGC;
  // No match: galaxy 20 is NGC4486A, whose letter must be typed, and the numbered names stop at
  // 4458.
  view.searchText = u"4486";
  view.events.clear();
  explorer.sb_SEARCHClick();
  // The label is blanked first and then gets the result, so an old outcome cannot survive a new
  // search. The full list also shows that no picture was cleared or loaded.
  EXPECT_EQ(view.events, (std::vector<std::string>{"label 11= ", "label 11=NOT Found"}));
  EXPECT_EQ(explorer.state().idx_galaxy, 5) << "no match changes nothing";

  explorer.ed_SEARCHClick();
  // A click on the entry field writes two blanks, which tells it apart from the single blank that
  // a search starts with.
  EXPECT_EQ(view.label(LabelId::lb_SEARCH), u"  ");

  view.searchKind = SearchButton::rb_SEARCH_IC;
  view.searchText = u"010";
  explorer.sb_SEARCHClick();
  // IC0010 loses "IC0" and leaves "010", which is galaxy 11 in the browse catalogue.
  EXPECT_EQ(explorer.state().idx_galaxy, 11);
  EXPECT_EQ(view.label(LabelId::lb_SEARCH), u" ") << "a success leaves the blank";
  EXPECT_EQ(view.label(LabelId::lb_Prin_name), u"IC 010");
}

}  // namespace
}  // namespace kaldo
