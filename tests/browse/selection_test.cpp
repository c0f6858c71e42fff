/*
 * Checks how a Selection (one optional subset per group, value ranges and a sort key) turns into a
 * list of galaxy numbers, and how command-line text is parsed into those parts. The expected
 * members are computed independently, from the written type codes and from arithmetic rules that
 * give each galaxy its values, so the tests do not lean on the subset lists they verify. The same
 * rules fill the value table handed to SelectionMembers. The later tests cover the range, sort and
 * subset-name parsers, including the exact wording of their errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "browse/selection.h"
#include "browse/selection_options.h"
#include "catalogue/read_data.h"
#include "support/mixed_type_catalogue.h"

namespace kaldo {
namespace {

using testing::MixedTypeCode;

// Loaded once and shared by the tests, which only read it. It is deliberately left undeleted so
// that no static destructor can end its life before the last user.
const Catalogue& Loaded() {
  static const Catalogue* cat = [] {
    auto* c = new Catalogue;
    ReadData(*c, testing::MixedTypeCatalogue());
    return c;
  }();
  return *cat;
}

// Values with many ties and some gaps, so that ranges meet missing values and sorts meet equal
// ones. Galaxy 5 has a NaN magnitude, which must count as missing.
std::optional<double> RuleValue(SelectionValue value, std::int32_t g) {
  switch (value) {
    case SelectionValue::BTmag:
      // Tested before the gaps so that galaxy 5 keeps its NaN. The table receives it as a present
      // value, and SelectionMembers has to recognise it as unknown.
      if (g == 5) return std::numeric_limits<double>::quiet_NaN();
      if (g % 11 == 0) return std::nullopt;
      // Seven magnitudes from 10.0 to 13.0 in steps of 0.5, so hundreds of galaxies share each
      // one. Galaxy 9 has 9 % 7 = 2, hence 11.0.
      return 10.0 + (g % 7) * 0.5;
    case SelectionValue::DistanceMly:
      if (g % 13 == 0) return std::nullopt;
      return (g % 5) * 10.0;
    case SelectionValue::DiameterKly:
      if (g % 4 == 0) return std::nullopt;
      return g % 9;
    case SelectionValue::D25ArcMin:
      if (g % 17 == 0) return std::nullopt;
      return (g % 3) * 1.5;
  }
  // The cases above all return; this line serves a value that none of them names.
  return std::nullopt;
}

// The rule as the expectations see it, with NaN folded into "missing". NaN compares false with
// everything, so leaving it in would make the range and order checks below meaningless for galaxy
// 5.
std::optional<double> KnownRuleValue(SelectionValue value, std::int32_t g) {
  const std::optional<double> v = RuleValue(value, g);
  return v && !std::isnan(*v) ? v : std::nullopt;
}

// Holds the raw rule values, NaN included, unlike KnownRuleValue. Galaxies are numbered from 1,
// and 0 is outside the table.
const SelectionValueTable& Values() {
  static const SelectionValueTable table = [] {
    SelectionValueTable t;
    for (std::int32_t g = 1; g <= kCatalogueSize; ++g) {
      // The four values are positional: magnitude, distance, diameter in kly, diameter in arc
      // minutes. Swapping two would feed one rule's numbers to another value's range and sort.
      t[g] = {RuleValue(SelectionValue::BTmag, g), RuleValue(SelectionValue::DistanceMly, g),
              RuleValue(SelectionValue::DiameterKly, g), RuleValue(SelectionValue::D25ArcMin, g)};
    }
    return t;
  }();
  return table;
}

// True when the written code has each character of `pattern` at its place ('?' is any).
bool CodeMatches(const std::string& code, const std::string& pattern) {
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (pattern[k] != '?' && code[k] != pattern[k]) return false;
  }
  return true;
}

struct RangeBound {
  SelectionValue value;
  ValueRange range;
};

// The subsets and the pattern state the same choice twice, once for the code under test and once
// for Expected, and have to be kept in step by hand.
struct SelectionCase {
  const char* name;
  std::vector<SubsetId> subsets;
  std::string pattern;  // the type-code characters the subsets stand for
  std::vector<RangeBound> ranges;
  bool empty = false;   // the expected members are none
};

// The members in catalogue order, computed from the written codes and the value rule alone.
std::vector<std::int32_t> Expected(const SelectionCase& c) {
  std::vector<std::int32_t> members;
  for (std::int32_t g = 1; g <= kCatalogueSize; ++g) {
    bool in = CodeMatches(MixedTypeCode(g), c.pattern);
    for (const RangeBound& bound : c.ranges) {
      // A range open at both ends asks nothing, so it is skipped before the value is looked up.
      // Otherwise galaxies with a missing value would be dropped by a range that does not restrict
      // them.
      if (!bound.range.min && !bound.range.max) continue;
      // Once a range has an end, an unknown value puts the galaxy outside it. With magnitudes 10.5
      // to 11.5, galaxies 1 (10.5) and 3 (11.5) are in, 4 (12.0) is out, and 11 is out because it
      // has none.
      const std::optional<double> v = KnownRuleValue(bound.value, g);
      in = in && v && (!bound.range.min || *v >= *bound.range.min) && (!bound.range.max || *v <= *bound.range.max);
    }
    if (in) members.push_back(g);
  }
  return members;
}

class SelectionMembersTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionMembersTest, AreTheGalaxiesTheCodesAndValuesChoose) {
  const SelectionCase& c = GetParam();
  Selection selection;
  for (SubsetId id : c.subsets) selection.Choose(id);
  for (const RangeBound& bound : c.ranges) selection.range(bound.value) = bound.range;
  const std::vector<std::int32_t> expected = Expected(c);
  // Keeps the table meaningful: if the catalogue or the rules changed so that a case matched
  // nothing, two empty lists would still compare equal below.
  EXPECT_EQ(expected.empty(), c.empty) << "the case no longer tests what its name says";
  // Compares order as well as content. With no sort key set, members come in ascending catalogue
  // number.
  EXPECT_EQ(SelectionMembers(Loaded(), Values(), selection), expected);
}

using enum SubsetId;
constexpr auto kBTmag = SelectionValue::BTmag;
constexpr auto kDistance = SelectionValue::DistanceMly;
constexpr auto kKly = SelectionValue::DiameterKly;
constexpr auto kArcMin = SelectionValue::D25ArcMin;

// The group cases go from no choice up to all four groups, because the members are an intersection
// and each added group must narrow it. Two cases are meant to be empty: class E with stage c,
// which no code combines, and a magnitude of at least 100, since the rule stops at 13.0.
INSTANTIATE_TEST_SUITE_P(
    Choices, SelectionMembersTest,
    ::testing::Values(
        SelectionCase{"NothingChosenIsTheWholeCatalogue", {}, "", {}},
        SelectionCase{"OneGroup", {Class_I}, "?I", {}},
        SelectionCase{"ClassAndFamily", {Class_S, Family_B}, "?SB", {}},
        SelectionCase{"FamilyAndStage", {Family_B, Stage_c}, "??B?5", {}},
        SelectionCase{"VarietyAndStage", {Variety_rs, Stage_0a}, "???T0", {}},
        SelectionCase{"FamilyABAndVarietyS", {Family_AB, Variety_s}, "??XS", {}},
        SelectionCase{"ThreeGroups", {Class_S, Family_AB, Variety_r}, "?SXR", {}},
        SelectionCase{"ThreeGroupsWithoutClass", {Family_A, Variety_s, Stage_bc}, "??AS4", {}},
        SelectionCase{"FourGroups", {Class_S, Family_B, Variety_rs, Stage_c}, "?SBT5", {}},
        SelectionCase{"FourGroupsLenticular", {Class_L, Family_A, Variety_r, Stage_0a}, "?LAR0", {}},
        SelectionCase{"DisjointGroupsShareNothing", {Class_E, Stage_c}, "?E??5", {}, true},
        // Ranges: ends included, either end open, missing values outside.
        SelectionCase{"MinimumOnly", {}, "", {{kBTmag, {12.0, {}}}}},
        SelectionCase{"MaximumOnly", {}, "", {{kBTmag, {{}, 11.0}}}},
        SelectionCase{"BothEndsIncluded", {}, "", {{kBTmag, {10.5, 11.5}}}},
        SelectionCase{"EndsEqual", {}, "", {{kDistance, {0.0, 0.0}}}},
        SelectionCase{"DiameterKly", {}, "", {{kKly, {{}, 3.0}}}},
        SelectionCase{"DiameterArcMin", {}, "", {{kArcMin, {1.5, {}}}}},
        SelectionCase{"RangeBeyondEveryValue", {}, "", {{kBTmag, {100.0, {}}}}, true},
        SelectionCase{"OpenRangeKeepsMissingValues", {}, "", {{kBTmag, {}}}},
        SelectionCase{"TwoRanges", {}, "", {{kBTmag, {{}, 11.0}}, {kDistance, {20.0, {}}}}},
        SelectionCase{"FourRanges", {}, "",
                      {{kBTmag, {10.5, {}}}, {kDistance, {10.0, 30.0}}, {kKly, {{}, 6.0}}, {kArcMin, {1.0, {}}}}},
        SelectionCase{"GroupsAndRanges", {Family_B, Stage_c}, "??B?5", {{kBTmag, {{}, 11.5}}, {kKly, {2.0, {}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Choose replaces an earlier choice in the same group without complaint and leaves the other
// groups alone. The command-line function ChooseSubsetNamed is stricter and refuses a second,
// different subset of a group.
TEST(SelectionMembersTest, NewChoiceInAGroupReplacesTheOld) {
  Selection selection;
  selection.Choose(Family_A);
  selection.Choose(Stage_c);
  selection.Choose(Family_B);
  EXPECT_EQ(selection.subset(SubsetGroup::Family), Family_B);
  EXPECT_EQ(selection.subset(SubsetGroup::Stage), Stage_c);
  // Expected reads only the pattern and the ranges, so the name and the subset list can stay empty
  // here.
  EXPECT_EQ(SelectionMembers(Loaded(), Values(), selection), Expected({"", {}, "??B?5", {}}));
}

TEST(SelectionValueTableTest, NumbersOutsideTheCatalogueAreRangeErrors) {
  EXPECT_THROW(Values()[0], RangeError);
  EXPECT_THROW(Values()[kCatalogueSize + 1], RangeError);
}

struct SortCase {
  const char* name;
  SortKey sort;
};

class SelectionSortTest : public ::testing::TestWithParam<SortCase> {};

// Adjacent members in order: by the value (missing last in either direction), equal values and
// missing ones by catalogue number. Checked over the whole catalogue and over an intersection.
TEST_P(SelectionSortTest, OrdersByValueMissingLastTiesInCatalogueOrder) {
  const SortKey& sort = GetParam().sort;
  // An empty choice sorts the whole catalogue; class S with family B sorts the result of an
  // intersection.
  for (const std::vector<SubsetId>& chosen : {std::vector<SubsetId>{}, std::vector<SubsetId>{Class_S, Family_B}}) {
    Selection selection;
    for (SubsetId id : chosen) selection.Choose(id);
    // Taken before the key is set, so it is the same membership in catalogue order and serves as
    // the reference.
    const std::vector<std::int32_t> unsorted = SelectionMembers(Loaded(), Values(), selection);
    selection.sort = sort;
    const std::vector<std::int32_t> members = SelectionMembers(Loaded(), Values(), selection);

    // Sorting a copy by number and comparing it with the unsorted list shows that the result is a
    // permutation. The pairwise checks below look only at neighbours and would miss a lost or
    // doubled galaxy.
    std::vector<std::int32_t> same = members;
    std::sort(same.begin(), same.end());
    ASSERT_EQ(same, unsorted) << "sorting must neither add nor drop members";

    std::size_t ties = 0;
    std::size_t missing = 0;
    // Written as k + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (std::size_t k = 0; k + 1 < members.size(); ++k) {
      const std::int32_t a = members[k];
      const std::int32_t b = members[k + 1];
      SCOPED_TRACE("galaxies " + std::to_string(a) + " and " + std::to_string(b));
      if (!sort.value) {
        // Without a value the key is the catalogue number itself, and only here does descending
        // reverse the numbers.
        EXPECT_EQ(sort.descending ? a > b : a < b, true);
        continue;
      }
      const std::optional<double> va = KnownRuleValue(*sort.value, a);
      const std::optional<double> vb = KnownRuleValue(*sort.value, b);
      if (!va) {
        ++missing;
        // As this holds for each neighbouring pair, the first unknown value starts a tail that
        // runs to the end of the list, in both directions of sorting.
        EXPECT_FALSE(vb.has_value()) << "a missing value comes after every known one";
        EXPECT_LT(a, b);
      } else if (vb && *va == *vb) {
        ++ties;
        // Ties stay in ascending number even when the sort is descending: among equal distances
        // galaxy 1 precedes 6 either way. Reversing an ascending result would break this, and
        // would also bring the missing values to the front.
        EXPECT_LT(a, b);
      } else if (vb) {
        // When a is known and b is missing no branch applies, since that is the permitted step
        // into the tail.
        EXPECT_TRUE(sort.descending ? *va > *vb : *va < *vb);
      }
    }
    if (sort.value) {
      // Shows that the data really contained equal neighbours and neighbouring gaps, without which
      // the tie and missing-value checks would never have run.
      EXPECT_GT(ties, 0u);
      EXPECT_GT(missing, 0u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SelectionSortTest,
    ::testing::Values(SortCase{"Catalogue", {}}, SortCase{"CatalogueDescending", {{}, true}},
                      SortCase{"BTmag", {kBTmag, false}}, SortCase{"BTmagDescending", {kBTmag, true}},
                      SortCase{"Distance", {kDistance, false}}, SortCase{"DistanceDescending", {kDistance, true}},
                      SortCase{"DiameterKly", {kKly, false}}, SortCase{"DiameterKlyDescending", {kKly, true}},
                      SortCase{"DiameterArcMin", {kArcMin, false}},
                      SortCase{"DiameterArcMinDescending", {kArcMin, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelectionSortTest, SortsOnlyTheMembersTheRangesKeep) {
  Selection selection;
  selection.Choose(Class_L);
  selection.range(kDistance) = {{}, 10.0};
  selection.sort = {kBTmag, true};
  const std::vector<std::int32_t> members = SelectionMembers(Loaded(), Values(), selection);
  ASSERT_FALSE(members.empty());
  for (std::int32_t g : members) {
    EXPECT_EQ(MixedTypeCode(g)[1], 'L');
    // The dereference relies on the range: an upper bound on distance drops galaxies without one
    // (the multiples of 13), so each member left has a value.
    EXPECT_LE(*RuleValue(kDistance, g), 10.0);
  }
}

// The command line's forms.

struct RangeTextCase {
  const char* name;
  const char* text;
  std::optional<double> min;
  std::optional<double> max;
};

class ParseValueRangeTest : public ::testing::TestWithParam<RangeTextCase> {};

TEST_P(ParseValueRangeTest, ReadsBothEnds) {
  const RangeTextCase& c = GetParam();
  EXPECT_EQ(ParseValueRange(c.text), (ValueRange{c.min, c.max}));
}

// Blanks around either end are skipped, a sign or exponent is accepted, and equal ends form a
// valid range holding one value.
INSTANTIATE_TEST_SUITE_P(
    Good, ParseValueRangeTest,
    ::testing::Values(RangeTextCase{"MinimumOnly", "10:", 10.0, {}}, RangeTextCase{"MaximumOnly", ":20.5", {}, 20.5},
                      RangeTextCase{"Both", "10:20", 10.0, 20.0}, RangeTextCase{"Negative", "-3:-1", -3.0, -1.0},
                      RangeTextCase{"Exponent", "1e1:2.5E1", 10.0, 25.0}, RangeTextCase{"Plus", "+1:", 1.0, {}},
                      RangeTextCase{"EqualEnds", "5:5", 5.0, 5.0}, RangeTextCase{"Blanks", " 1 : 2 ", 1.0, 2.0},
                      RangeTextCase{"PointOnly", ".5:", 0.5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadTextCase {
  const char* name;
  const char* text;
  const char* message;  // what the error says
};

class BadValueRangeTest : public ::testing::TestWithParam<BadTextCase> {};

// The full message is compared, so rewording an error in the parser means changing the table as
// well.
TEST_P(BadValueRangeTest, IsAnErrorNamingTheText) {
  const BadTextCase& c = GetParam();
  try {
    ParseValueRange(c.text);
    FAIL() << "accepted " << c.text;
  } catch (const SelectionOptionError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
}

// Each end must be a finite number from first to last character. That excludes "2x", where a
// number is followed by a letter, "inf" and "nan", which common number parsers accept, and
// "1e999", which is well formed but too large for a double. A lone ":" is refused, although an
// empty end is fine when the other is given.
INSTANTIATE_TEST_SUITE_P(
    Bad, BadValueRangeTest,
    ::testing::Values(
        BadTextCase{"Empty", "", "range '' is not MIN:MAX (either end may be left empty)"},
        BadTextCase{"NoColon", "10", "range '10' is not MIN:MAX (either end may be left empty)"},
        BadTextCase{"TwoColons", "1:2:3", "range '1:2:3' is not MIN:MAX (either end may be left empty)"},
        BadTextCase{"NeitherEnd", ":", "range ':' has neither end: write MIN:, :MAX or MIN:MAX"},
        BadTextCase{"Word", "ten:", "range 'ten:': 'ten' is not a number"},
        BadTextCase{"TrailingLetters", "1:2x", "range '1:2x': '2x' is not a number"},
        BadTextCase{"Comma", "1,5:", "range '1,5:': '1,5' is not a number"},
        BadTextCase{"Infinity", ":inf", "range ':inf': 'inf' is not a number"},
        BadTextCase{"NaN", "nan:", "range 'nan:': 'nan' is not a number"},
        BadTextCase{"BeyondDouble", "1e999:", "range '1e999:': '1e999' is not a number"},
        BadTextCase{"TwoSigns", "+-1:", "range '+-1:': '+-1' is not a number"},
        BadTextCase{"MinimumAboveMaximum", "20:10", "range '20:10' has its minimum above its maximum"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SortTextCase {
  const char* name;
  const char* text;
  SortKey key;
};

class ParseSortKeyTest : public ::testing::TestWithParam<SortTextCase> {};

TEST_P(ParseSortKeyTest, ReadsKeyAndDirection) {
  EXPECT_EQ(ParseSortKey(GetParam().text), GetParam().key);
}

// The direction is optional and ascending by default. Two keys are easy to mix up: "diameter" is
// the size in kly, while "d25" is the one in arc minutes. "catalogue" stands for a key without a
// value.
INSTANTIATE_TEST_SUITE_P(
    Good, ParseSortKeyTest,
    ::testing::Values(SortTextCase{"Catalogue", "catalogue", {}},
                      SortTextCase{"CatalogueDescending", "catalogue:desc", {{}, true}},
                      SortTextCase{"BTmag", "btmag", {kBTmag, false}},
                      SortTextCase{"DistanceDescending", "distance:desc", {kDistance, true}},
                      SortTextCase{"DiameterAscending", "diameter:asc", {kKly, false}},
                      SortTextCase{"D25Descending", "d25:desc", {kArcMin, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseSortKeyTest, RejectsUnknownKeysAndDirections) {
  const std::string keys =
      ": the keys are catalogue, btmag, distance, diameter, d25, each optionally followed by :desc";
  // The key is judged before the direction, so ":desc" is reported as an unknown key. What follows
  // the first colon counts as the direction, which makes "btmag:desc:x" a bad direction. Keys are
  // case-sensitive: "BTmag" is refused.
  for (const auto& [text, message] : std::vector<std::pair<const char*, std::string>>{
           {"", "sort ''" + keys},
           {"size", "sort 'size'" + keys},
           {"BTmag", "sort 'BTmag'" + keys},
           {":desc", "sort ':desc'" + keys},
           {"btmag:down", "sort 'btmag:down': the direction after ':' is asc or desc"},
           {"btmag:desc:x", "sort 'btmag:desc:x': the direction after ':' is asc or desc"}}) {
    try {
      ParseSortKey(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const SelectionOptionError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST(ChooseSubsetNamedTest, OneSubsetPerGroup) {
  Selection selection;
  // Family_B comes twice on purpose: repeating the same choice is accepted, and only a different
  // subset of an occupied group is refused.
  for (const char* name : {"Family_B", "Stage_c", "Class_S", "Variety_rs", "Family_B"}) {
    ChooseSubsetNamed(selection, name);
  }
  // The array is indexed by group (class, family, variety, stage), so the result does not depend
  // on the order in which the names were given.
  EXPECT_EQ(selection.subsets, (std::array<std::optional<SubsetId>, kSubsetGroupCount>{Class_S, Family_B,
                                                                                         Variety_rs, Stage_c}));
  try {
    ChooseSubsetNamed(selection, "Family_AB");
    FAIL() << "two families accepted";
  } catch (const SelectionOptionError& e) {
    EXPECT_STREQ(e.what(), "Family_B and Family_AB are both family subsets: choose one subset per group");
  }
  EXPECT_EQ(selection.subset(SubsetGroup::Family), Family_B) << "a refused choice changes nothing";
}

TEST(ChooseSubsetNamedTest, NamesAreTheListNamesExactly) {
  // Near misses: an unknown letter, wrong case, a trailing "_ar", nothing at all, and a label-like
  // form. None may be matched loosely.
  for (const char* name : {"Family_Q", "family_b", "Family_B_ar", "", "Family: B"}) {
    Selection selection;
    EXPECT_THROW(ChooseSubsetNamed(selection, name), SelectionOptionError) << name;
    // A refused name must leave the selection equal to a fresh one, so the caller never continues
    // with a half-applied choice.
    EXPECT_EQ(selection, Selection());
  }
  Selection selection;
  try {
    ChooseSubsetNamed(selection, "Stage_x");
  } catch (const SelectionOptionError& e) {
    EXPECT_EQ(std::string(e.what()),
              "'Stage_x' is not a subset; the subsets are Class_E, Class_L, Class_S, Class_I, Family_A, Family_AB, "
              "Family_B, Variety_s, Variety_r, Variety_rs, Stage_0a, Stage_a, Stage_ab, Stage_b, Stage_bc, "
              "Stage_c, Stage_cd, Stage_d, Stage_dm, Stage_m");
  }
}

}  // namespace
}  // namespace kaldo
