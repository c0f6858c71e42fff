/*
 * Tests designation search at three levels: SearchCatalogue on a loaded catalogue,
 * ParseDesignation on bare text, and the search click of an Explorer with a fake view. The first
 * two are tables of entries with their expected results; the click tests then check how an outcome
 * reaches the user through the search label, the checked radio button and the galaxy shown. The
 * three levels share one distinction: text with no number in it, a number that matches nothing,
 * and text that is no designation are different cases.
 */
#include <gtest/gtest.h>

#include "browse/explorer.h"
#include "browse/search.h"
#include "browse_catalogue.h"
#include "catalogue/read_data.h"
#include "support/fake_view.h"

namespace kaldo {
namespace {

using testing::BrowseCatalogue;

// Reads the catalogue on first use and hands the same const object to each table case, so the file
// is parsed once for the whole table. The object is never deleted, which keeps it valid until the
// process ends, whatever the order of static destruction.
const Catalogue& Loaded() {
  static const Catalogue* cat = [] {
    auto* c = new Catalogue;
    ReadData(*c, BrowseCatalogue());
    return c;
  }();
  return *cat;
}

constexpr auto kFound = SearchOutcome::Found;
constexpr auto kNotFound = SearchOutcome::NotFound;
constexpr auto kNoNumber = SearchOutcome::NoNumber;

// One typed entry and the full result it must give. The kind is checked even when nothing is
// found, since a prefix selects its catalogue regardless of a match: "ic " with PGC checked gives
// NoNumber and IC.
struct SearchCase {
  // Becomes part of the GoogleTest test name, so it must be unique within the table and hold only
  // letters, digits and underscores.
  const char* name;
  SearchKind checked;  // the radio button checked
  std::u16string entry;
  SearchOutcome outcome;
  SearchKind searched;  // the catalogue the entry chose, or the one checked
  std::int32_t galaxy;  // 0: none shown
};

class SearchCatalogueTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchCatalogueTest, FindsTheGalaxyTheDesignationNames) {
  const SearchCase& c = GetParam();
  const SearchResult result = SearchCatalogue(Loaded(), c.checked, c.entry);
  EXPECT_EQ(result.outcome, c.outcome);
  EXPECT_EQ(result.kind, c.searched);
  EXPECT_EQ(result.galaxy, c.galaxy);
}

// Fields and names of the shared browse catalogue (browse_catalogue.cpp): galaxy i is PGC i and
// NGC i, but galaxy 22 is PGC 2245, 21 is "NGC0224  ", 23 "NGC3552B ", 20 "NGC4486A", 10
// "UGC00012", 11 "IC0010", 24 "UGCA 086 ", 30 "PGC002557", 31 "ESO123-45".
INSTANTIATE_TEST_SUITE_P(
    Entries, SearchCatalogueTest,
    ::testing::Values(
        // PGC numbers are equal or nothing: "224" is not the 2245 that comes first and holds it.
        SearchCase{"PgcEqualNumberNotAFieldHoldingIt", SearchKind::PGC, u"224", kFound, SearchKind::PGC, 224},
        SearchCase{"PgcLeadingZerosIgnored", SearchKind::PGC, u"0000224", kFound, SearchKind::PGC, 224},
        SearchCase{"PgcPrefixGlued", SearchKind::PGC, u"PGC224", kFound, SearchKind::PGC, 224},
        SearchCase{"PgcPrefixAndBlank", SearchKind::PGC, u"PGC 224", kFound, SearchKind::PGC, 224},
        SearchCase{"PgcFirstOfTwoEqualFields", SearchKind::PGC, u"2245", kFound, SearchKind::PGC, 22},
        SearchCase{"PgcAbsentNumber", SearchKind::PGC, u"9999999", kNotFound, SearchKind::PGC, 0},
        SearchCase{"PgcZero", SearchKind::PGC, u"0", kNotFound, SearchKind::PGC, 0},
        SearchCase{"PgcMoreDigitsThanAnyInteger", SearchKind::PGC, u"000000000000000000000000000000001",
                   kFound, SearchKind::PGC, 1},
        SearchCase{"PgcAbsentHugeNumber", SearchKind::PGC, u"100000000000000000000000000000001", kNotFound,
                   SearchKind::PGC, 0},
        SearchCase{"PgcHasNoSuffix", SearchKind::PGC, u"224A", kNotFound, SearchKind::PGC, 0},
        // A prefix chooses the catalogue whatever is checked.
        SearchCase{"NgcAsWritten", SearchKind::PGC, u"NGC 1903", kFound, SearchKind::NGC, 1903},
        SearchCase{"NgcLowerCaseGlued", SearchKind::UGC, u"ngc1903", kFound, SearchKind::NGC, 1903},
        SearchCase{"NgcNumberAlone", SearchKind::NGC, u"1903", kFound, SearchKind::NGC, 1903},
        SearchCase{"NgcZeroMore", SearchKind::NGC, u"01903", kFound, SearchKind::NGC, 1903},
        SearchCase{"NgcZerosAsStoredOfAPaddedName", SearchKind::IC, u"NGC0224", kFound, SearchKind::NGC, 21},
        SearchCase{"NgcFewerZerosThanStored", SearchKind::NGC, u"1", kFound, SearchKind::NGC, 1},
        SearchCase{"NgcBlanksAroundTheEntry", SearchKind::NGC, u"  224  ", kFound, SearchKind::NGC, 21},
        SearchCase{"NgcSuffix", SearchKind::NGC, u"3552B", kFound, SearchKind::NGC, 23},
        SearchCase{"NgcSuffixInLowerCase", SearchKind::NGC, u"ngc 3552b", kFound, SearchKind::NGC, 23},
        SearchCase{"NgcWithoutTheSuffixIsAnother", SearchKind::NGC, u"3552", kFound, SearchKind::NGC, 3552},
        SearchCase{"NgcOtherSuffix", SearchKind::NGC, u"3552A", kNotFound, SearchKind::NGC, 0},
        SearchCase{"NgcSuffixLeftOut", SearchKind::NGC, u"4486", kNotFound, SearchKind::NGC, 0},
        SearchCase{"NgcNeverFindsAPgcName", SearchKind::NGC, u"30", kNotFound, SearchKind::NGC, 0},
        SearchCase{"UgcZerosAsStored", SearchKind::NGC, u"UGC00012", kFound, SearchKind::UGC, 10},
        SearchCase{"UgcNumberAlone", SearchKind::UGC, u"12", kFound, SearchKind::UGC, 10},
        SearchCase{"UgcNeverFindsAnNgcName", SearchKind::UGC, u"224", kNotFound, SearchKind::UGC, 0},
        SearchCase{"UgcaIsNoUgcName", SearchKind::UGC, u"86", kNotFound, SearchKind::UGC, 0},
        SearchCase{"IcZerosAsStored", SearchKind::PGC, u"IC 0010", kFound, SearchKind::IC, 11},
        SearchCase{"IcNumberAlone", SearchKind::IC, u"10", kFound, SearchKind::IC, 11},
        // No number: a blank entry, or a prefix alone (which still chooses its catalogue).
        SearchCase{"EmptyEntry", SearchKind::UGC, u"", kNoNumber, SearchKind::UGC, 0},
        SearchCase{"BlanksOnly", SearchKind::PGC, u"   ", kNoNumber, SearchKind::PGC, 0},
        SearchCase{"PrefixAlone", SearchKind::PGC, u"ic ", kNoNumber, SearchKind::IC, 0},
        // Not a designation of these catalogues: nothing is found, nothing is chosen.
        SearchCase{"OtherCatalogue", SearchKind::NGC, u"ESO123-45", kNotFound, SearchKind::NGC, 0},
        SearchCase{"UgcaDesignation", SearchKind::NGC, u"UGCA 086", kNotFound, SearchKind::NGC, 0},
        SearchCase{"WordsAfterTheNumber", SearchKind::NGC, u"224 NED01", kNotFound, SearchKind::NGC, 0},
        SearchCase{"SuffixAlone", SearchKind::NGC, u"B", kNotFound, SearchKind::NGC, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A text and the parts it must split into. An empty optional means the text is no designation at
// all, whereas an empty Designation is a valid reading of blank text: no prefix, no number, no
// suffix.
struct ParseCase {
  const char* name;
  std::u16string text;
  std::optional<Designation> parsed;
};

class ParseDesignationTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDesignationTest, TakesTheDesignationApart) {
  EXPECT_EQ(ParseDesignation(GetParam().text), GetParam().parsed);
}

// The first row passes through each step: " ngc 01903b " loses its outer blanks, the prefix is
// read in any case, the leading zero goes and the suffix becomes 'B'. "000" must keep one zero,
// because an empty number means that none was typed; the search answers NotFound for "0" but
// NoNumber for an empty entry. Digits outside ASCII are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseDesignationTest,
    ::testing::Values(
        ParseCase{"Everything", u" ngc 01903b ", Designation{SearchKind::NGC, u"1903", u'B'}},
        ParseCase{"RightAlignedNameField", u"   IC0010", Designation{SearchKind::IC, u"10", 0}},
        ParseCase{"PaddedPgcField", u"PGC77     ", Designation{SearchKind::PGC, u"77", 0}},
        ParseCase{"TabAfterThePrefix", u"Ugc\t353", Designation{SearchKind::UGC, u"353", 0}},
        ParseCase{"ZerosOnly", u"000", Designation{std::nullopt, u"0", 0}},
        ParseCase{"PrefixAlone", u"PGC", Designation{SearchKind::PGC, u"", 0}},
        ParseCase{"Empty", u"", Designation{}},
        ParseCase{"BlankBeforeTheSuffix", u"3552 B", std::nullopt},
        ParseCase{"TwoSuffixLetters", u"3552AB", std::nullopt},
        ParseCase{"PrefixAfterTheNumber", u"224NGC", std::nullopt},
        ParseCase{"SignedNumber", u"-224", std::nullopt},
        ParseCase{"FullWidthDigits", u"\uFF12\uFF12\uFF14", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class SearchClickTest : public ::testing::Test {
 protected:
  SearchClickTest() : explorer(view, BrowseCatalogue()) {
    explorer.ReadData();
    // Galaxy 5 is drawn and also made the current number, since DisplayGalaxy does not set it. A
    // search that finds nothing can then be seen to leave the 5 in place.
    explorer.DisplayGalaxy(5);
    explorer.state().idx_galaxy = 5;
  }
  // Plays the user: check a radio button, type the entry, click. The click may change
  // view.searchKind afterwards, so tests read it back from the view.
  void Search(SearchButton checked, std::u16string entry) {
    view.searchKind = checked;
    view.searchText = std::move(entry);
    explorer.sb_SEARCHClick();
  }

  testing::FakeView view;
  Explorer explorer;
};

TEST_F(SearchClickTest, WritesTheOutcomeLabel) {
  view.events.clear();
  // Galaxy 20 is stored as NGC4486A, and a number without its suffix letter must not match it. The
  // label is the one event expected, so no galaxy was redrawn.
  Search(SearchButton::rb_SEARCH_NGC, u"4486");
  EXPECT_EQ(view.events, (std::vector<std::string>{"label 11=NOT Found"}));
  EXPECT_EQ(explorer.state().idx_galaxy, 5) << "no match changes nothing";

  // Clicking into the entry field blanks the old outcome, so the next check cannot pass on a
  // leftover "NOT Found".
  explorer.ed_SEARCHClick();
  EXPECT_EQ(view.label(LabelId::lb_SEARCH), u"  ");

  Search(SearchButton::rb_SEARCH_NGC, u"");
  EXPECT_EQ(view.label(LabelId::lb_SEARCH), u"Type a number to search");
  EXPECT_EQ(explorer.state().idx_galaxy, 5);

  // "010" and the stored IC0010 both reduce to the number 10, which leads to galaxy 11. Drawing
  // that galaxy blanks the search label first, so a successful search leaves no message behind.
  Search(SearchButton::rb_SEARCH_IC, u"010");
  EXPECT_EQ(explorer.state().idx_galaxy, 11);
  EXPECT_EQ(view.label(LabelId::lb_SEARCH), u"  ") << "the galaxy shown blanks it";
  EXPECT_EQ(view.label(LabelId::lb_Prin_name), u"IC 010");
}

// Covers the three outcomes with a prefix that differs from the checked button: found, not found,
// and no number. In each the button moves to the prefix's catalogue, so a following plain number
// is searched there.
TEST_F(SearchClickTest, APrefixChecksItsCatalogueWhateverTheOutcome) {
  Search(SearchButton::rb_SEARCH_PGC, u"ngc 1903");
  EXPECT_EQ(view.searchKind, SearchButton::rb_SEARCH_NGC);
  EXPECT_EQ(explorer.state().idx_galaxy, 1903);

  Search(SearchButton::rb_SEARCH_NGC, u"UGC 9999");
  EXPECT_EQ(view.searchKind, SearchButton::rb_SEARCH_UGC);
  EXPECT_EQ(view.label(LabelId::lb_SEARCH), u"NOT Found");

  Search(SearchButton::rb_SEARCH_UGC, u"IC");
  EXPECT_EQ(view.searchKind, SearchButton::rb_SEARCH_IC);
  EXPECT_EQ(view.label(LabelId::lb_SEARCH), u"Type a number to search");

  // There is no prefix here and IC 12 does not exist, so the outcome is a miss and the button has
  // to stay on IC.
  Search(SearchButton::rb_SEARCH_IC, u"12");
  EXPECT_EQ(view.searchKind, SearchButton::rb_SEARCH_IC) << "without a prefix the checked one holds";
}

// Whatever shows another galaxy blanks what the search said of the one before.
TEST_F(SearchClickTest, EveryMoveBlanksTheOutcome) {
  for (auto move : {&Explorer::DisplayNextGalaxy, &Explorer::DisplayPrevGalaxy, &Explorer::DisplayRandomGalaxy}) {
    Search(SearchButton::rb_SEARCH_PGC, u"9999999");
    // Makes sure there is a message to blank. Otherwise the check after the move could pass with a
    // label that was blank all along.
    ASSERT_EQ(view.label(LabelId::lb_SEARCH), u"NOT Found");
    (explorer.*move)();
    EXPECT_EQ(view.label(LabelId::lb_SEARCH), u"  ");
  }
  // The other message, "Type a number to search", has to go as well, and by a direct DisplayGalaxy
  // as much as by a move.
  Search(SearchButton::rb_SEARCH_PGC, u"");
  explorer.DisplayGalaxy(7);
  EXPECT_EQ(view.label(LabelId::lb_SEARCH), u"  ");
}

}  // namespace
}  // namespace kaldo
