/*
 * Checks that the catalogue tables take indices from 1 to 4458 and raise RangeError outside that
 * range, and that the twenty subsets come in a fixed order matching their ids.
 */
#include <gtest/gtest.h>

#include "catalogue/catalogue.h"

namespace kaldo {
namespace {

TEST(OneBasedTable, IndexesFromOneToCatalogueSize) {
  AR_SS_IndicesT list;
  list[1] = 11;
  list[4458] = 44;
  EXPECT_EQ(list[1], 11);
  EXPECT_EQ(list[4458], 44);
  EXPECT_EQ(list[2], 0) << "entries start at 0";
}

TEST(OneBasedTable, OutOfBoundsRaisesRangeErrorAndWritesNothing) {
  TextTable table;
  // 0 and 4459 lie just outside the two ends; on the smallest int32 a plain index - 1 would
  // overflow.
  for (std::int32_t bad : {0, -1, 4459, std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(bad);
    try {
      table[bad] = FieldText(u"x");
      FAIL() << "no error";
    } catch (const RangeError& e) {
      EXPECT_STREQ(e.what(), "Range check error");
      EXPECT_EQ(e.where().line, 0) << "no data line is at fault";
    }
  }
  for (std::int32_t i = 1; i <= kCatalogueSize; ++i) ASSERT_TRUE(table[i].empty());
}

// The window's order: family AB between A and B.
TEST(Subsets, WindowOrderAndSelectingCharacters) {
  const auto& s = Subsets();
  ASSERT_EQ(s.size(), 20u);
  EXPECT_EQ(s[0].listName, "Class_E_ar");
  EXPECT_EQ(s[4].listName, "Family_A_ar");
  EXPECT_EQ(s[5].listName, "Family_AB_ar");
  EXPECT_EQ(s[5].codeChar, u'X');
  EXPECT_EQ(s[6].listName, "Family_B_ar");
  EXPECT_EQ(s[9].positionName, "i_Vrs");
  EXPECT_EQ(s[9].codeChar, u'T');
  EXPECT_EQ(s[19].totalName, "i_total_Sm");
  EXPECT_EQ(s[19].codeChar, u'9');
  // A SubsetId doubles as the position in this list, so inserting or moving a subset also means
  // renumbering the ids.
  for (std::size_t k = 0; k < s.size(); ++k) EXPECT_EQ(static_cast<std::size_t>(s[k].id), k);
}

}  // namespace
}  // namespace kaldo
