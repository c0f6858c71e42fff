#include <gtest/gtest.h>

#include "browse/explorer.h"
#include "browse/search.h"
#include "browse_catalogue.h"
#include "catalogue/read_data.h"
#include "fake_view.h"

namespace kaldo {
namespace {

using testing::BrowseCatalogue;

const Catalogue& Loaded() {
  static const Catalogue* cat = [] {
    auto* c = new Catalogue;
    ReadData(*c, BrowseCatalogue());
    return c;
  }();
  return *cat;
}

struct SearchCase {
  const char* name;
  SearchKind kind;
  std::u16string entry;
  std::int32_t found;  // 0: not found
};

class FindGalaxyTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindGalaxyTest, FindsTheFirstMatchInCatalogueOrder) {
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
        SearchCase{"NgcOneZeroGoesWhenOnlyOneLeads", SearchKind::NGC, u"224", 224},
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

TEST(PrefixRule, ComparesTheWholeRestIncludingTrailingBlanks) {
  EXPECT_TRUE(PrefixRuleMatches(SearchKind::NGC, u"NGC0224  ", u"224  "));
  EXPECT_FALSE(PrefixRuleMatches(SearchKind::NGC, u"NGC0224  ", u"224"));
  EXPECT_TRUE(PrefixRuleMatches(SearchKind::UGC, u"  UGC00012", u"12")) << "leading blanks go";
  // Each pattern is replaced once, on the result of the one before: "NGC00NGC1" loses
  // "NGC00" and then the second "NGC", leaving "  1" before the trim.
  EXPECT_TRUE(PrefixRuleMatches(SearchKind::NGC, u"NGC00NGC1", u"1"));
}

TEST(SearchClick, WritesTheOutcomeLabel) {
  testing::FakeView view;
  Explorer explorer(view, BrowseCatalogue());
  explorer.ReadData();
  explorer.DisplayGalaxy(5);
  explorer.state().idx_galaxy = 5;

  view.searchKind = SearchButton::rb_SEARCH_NGC;
  view.searchText = u"4486";
  view.events.clear();
  explorer.sb_SEARCHClick();
  EXPECT_EQ(view.events, (std::vector<std::string>{"label 11= ", "label 11=NOT Found"}));
  EXPECT_EQ(explorer.state().idx_galaxy, 5) << "no match changes nothing";

  explorer.ed_SEARCHClick();
  EXPECT_EQ(view.label(LabelId::lb_SEARCH), u"  ");

  view.searchKind = SearchButton::rb_SEARCH_IC;
  view.searchText = u"010";
  explorer.sb_SEARCHClick();
  EXPECT_EQ(explorer.state().idx_galaxy, 11);
  EXPECT_EQ(view.label(LabelId::lb_SEARCH), u" ") << "a success leaves the blank";
  EXPECT_EQ(view.label(LabelId::lb_Prin_name), u"IC 010");
}

}  // namespace
}  // namespace kaldo
