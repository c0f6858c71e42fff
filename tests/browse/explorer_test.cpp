/*
 * Drives an Explorer over the shared catalogue of 4458 galaxies, with a fake view standing in for
 * the window. A test sets the fake's inputs (checked subset button, search text), calls a move, a
 * search or a picture click, then compares the galaxy number and subset position held by the
 * explorer with the labels and event log held by the view. The log keeps the order of label
 * writes, clearing and loading, so order is tested too. Expected numbers follow from the i % 3
 * rule behind the type codes. The last test writes its own catalogue for PGC fields the shared one
 * lacks.
 */
#include <gtest/gtest.h>

#include "browse/explorer.h"
#include "browse/image_path.h"
#include "browse_catalogue.h"
#include "catalogue/read_data.h"
#include "support/catalogue_fixture.h"
#include "support/fake_view.h"

namespace kaldo {
namespace {

using testing::BrowseCatalogue;
using testing::FakeView;

// A started explorer: catalogue loaded and the enhanced mode on, as after start-up, but with
// no galaxy drawn yet so that the first step is known.
class ExplorerTest : public ::testing::Test {
 protected:
  ExplorerTest() : explorer(view, BrowseCatalogue()) {
    explorer.ReadData();
    // Selects the "_enh.jpg" pictures. Without it the explorer looks for the plain ".jpg" name, as
    // the last test in this file shows.
    explorer.state().b_enhanced = true;
  }
  // The number the moves and the search maintain. DisplayGalaxy leaves it alone, so a test that
  // draws a galaxy directly must also set idx_galaxy before it checks this.
  std::int32_t shown() const { return explorer.state().idx_galaxy; }
  // The place within the subset's own member list, counted from 1 to its total; it is not a galaxy
  // number. Position 2 of Class_L is galaxy 5.
  std::int32_t position(SubsetId id) { return explorer.catalogue().subset(id).position; }

  // Must stay declared before the explorer: members are built in declaration order, and the
  // explorer's constructor is handed this view.
  FakeView view;
  Explorer explorer;
};

TEST_F(ExplorerTest, AllIsARingOverTheWholeCatalogue) {
  explorer.DisplayNextGalaxy();
  EXPECT_EQ(shown(), 1) << "the first Next after start-up steps from 0";
  explorer.DisplayPrevGalaxy();
  EXPECT_EQ(shown(), 4458);
  explorer.DisplayNextGalaxy();
  EXPECT_EQ(shown(), 1);
  EXPECT_EQ(view.label(LabelId::lb_PGCname), u"PGC 001");
}

// A subset not yet visited is entered at an end, not stepped from position 1: Next gives position
// 1 itself, and Prev gives the last position.
TEST_F(ExplorerTest, TheFirstStepInASubsetShowsItsFirstOrLastMember) {
  view.subset = SubsetButton::rb_CLASS_E;  // members 1, 4, 10, 13, ... (7 is the spiral)
  explorer.DisplayNextGalaxy();
  EXPECT_EQ(shown(), 1);
  EXPECT_EQ(position(SubsetId::Class_E), 1);

  view.subset = SubsetButton::rb_CLASS_S;  // members 3, 6, 7, 9, ..., 4458
  explorer.DisplayPrevGalaxy();
  EXPECT_EQ(shown(), 4458);
  EXPECT_EQ(position(SubsetId::Class_S), explorer.catalogue().subset(SubsetId::Class_S).total);
}

TEST_F(ExplorerTest, ASubsetIsARing) {
  view.subset = SubsetButton::rb_CLASS_S;
  // 1487 here: the 1486 multiples of 3 up to 4458, plus galaxy 7.
  const std::int32_t total = explorer.catalogue().subset(SubsetId::Class_S).total;
  explorer.DisplayPrevGalaxy();  // to the last member
  explorer.DisplayNextGalaxy();
  EXPECT_EQ(shown(), 3) << "Next after the last member gives the first";
  EXPECT_EQ(position(SubsetId::Class_S), 1);
  explorer.DisplayPrevGalaxy();
  EXPECT_EQ(shown(), 4458) << "Prev before the first gives the last";
  EXPECT_EQ(position(SubsetId::Class_S), total);
}

TEST_F(ExplorerTest, AOneMemberSubsetAlwaysShowsThatMember) {
  view.subset = SubsetButton::rb_STAGE_a;
  // Next stands at both ends of the list so that it is tried on the untouched subset and again
  // after a random draw. With one member, each move has to wrap onto position 1.
  for (auto move : {&Explorer::DisplayNextGalaxy, &Explorer::DisplayPrevGalaxy,
                    &Explorer::DisplayRandomGalaxy, &Explorer::DisplayNextGalaxy}) {
    (explorer.*move)();
    EXPECT_EQ(shown(), 7);
    EXPECT_EQ(position(SubsetId::Stage_a), 1);
  }
}

TEST_F(ExplorerTest, RandomThenNextMovesOnePositionInTheSubsetList) {
  view.subset = SubsetButton::rb_FAM_B;  // members 2, 5, 8, ...: galaxy 3k + 2
  for (int draw = 0; draw < 50; ++draw) {
    explorer.DisplayRandomGalaxy();
    const std::int32_t p = position(SubsetId::Family_B);
    ASSERT_GE(p, 1);
    ASSERT_LE(p, explorer.catalogue().subset(SubsetId::Family_B).total);
    // Ties the position to the galaxy drawn: member p of family B is galaxy 3p - 1, so position 4
    // must show galaxy 11.
    ASSERT_EQ(shown(), 3 * p - 1);
  }
  const std::int32_t p = position(SubsetId::Family_B);
  explorer.DisplayNextGalaxy();
  const std::int32_t total = explorer.catalogue().subset(SubsetId::Family_B).total;
  // From p = 4 (galaxy 11) Next gives 3 * 4 + 2 = 14, the fifth member. If the last draw happened
  // to land on the final member, galaxy 4457, the ring wraps to galaxy 2, so both results have to
  // be allowed for.
  EXPECT_EQ(shown(), p == total ? 2 : 3 * p + 2) << "the next member, not the next galaxy";
}

TEST_F(ExplorerTest, RandomOverAllStaysInTheCatalogue) {
  for (int draw = 0; draw < 200; ++draw) {
    explorer.DisplayRandomGalaxy();
    ASSERT_GE(shown(), 1);
    ASSERT_LE(shown(), 4458);
  }
}

TEST_F(ExplorerTest, EachSubsetKeepsItsOwnPosition) {
  view.subset = SubsetButton::rb_CLASS_L;  // 2, 5, 8, ...
  explorer.DisplayNextGalaxy();
  explorer.DisplayNextGalaxy();
  EXPECT_EQ(shown(), 5);
  view.subset = SubsetButton::rb_FAM_A;  // 3, 6, 9, ... without 7
  explorer.DisplayNextGalaxy();
  EXPECT_EQ(shown(), 3);
  view.subset = SubsetButton::rb_CLASS_L;
  // Two steps left L at position 2 (galaxy 5). The detour through family A must not disturb that,
  // so this step reaches position 3, galaxy 8.
  explorer.DisplayNextGalaxy();
  EXPECT_EQ(shown(), 8) << "L continues one position after where it stopped";
  EXPECT_EQ(position(SubsetId::Family_A), 1);
}

TEST_F(ExplorerTest, TheChosenSubsetIsTheOneOfTheCheckedButton) {
  const struct {
    SubsetButton checked;
    std::optional<SubsetId> chosen;
  } cases[] = {
      {SubsetButton::rb_ALL, std::nullopt},
      {SubsetButton::rb_CLASS_E, SubsetId::Class_E},
      {SubsetButton::rb_FAM_AB, SubsetId::Family_AB},
      {SubsetButton::rb_VAR_rs, SubsetId::Variety_rs},
      {SubsetButton::rb_STAGE_m, SubsetId::Stage_m},
  };
  for (const auto& c : cases) {
    view.subset = c.checked;
    EXPECT_EQ(explorer.ChosenSubset(), c.chosen) << static_cast<int>(c.checked);
  }
}

TEST_F(ExplorerTest, AMoveInAnEmptySubsetChangesNothing) {
  explorer.DisplayGalaxy(42);
  // DisplayGalaxy only draws, so the number is set by hand to give the refused moves something to
  // preserve.
  explorer.state().idx_galaxy = 42;
  // Drops the events from drawing galaxy 42; whatever is logged after this comes from the moves in
  // the empty subset.
  view.events.clear();
  view.subset = SubsetButton::rb_CLASS_I;
  for (auto move : {&Explorer::DisplayNextGalaxy, &Explorer::DisplayPrevGalaxy, &Explorer::DisplayRandomGalaxy}) {
    EXPECT_NO_THROW((explorer.*move)());
  }
  EXPECT_EQ(shown(), 42);
  EXPECT_EQ(position(SubsetId::Class_I), 1);
  EXPECT_TRUE(view.events.empty());
}

// With All checked, Next counts on from the galaxy number, 100 to 101. With a subset checked it
// uses that subset's stored position, which a search does not move: Class_E has not been stepped
// yet, so Next shows its first member, galaxy 1, and not 103.
TEST_F(ExplorerTest, SearchThenNextStepsFromTheFoundGalaxyOnlyWithAll) {
  view.searchText = u"0000100";
  explorer.sb_SEARCHClick();
  EXPECT_EQ(shown(), 100);
  explorer.DisplayNextGalaxy();
  EXPECT_EQ(shown(), 101);

  view.subset = SubsetButton::rb_CLASS_E;
  explorer.sb_SEARCHClick();
  EXPECT_EQ(shown(), 100) << "the search shows a galaxy outside the subset";
  explorer.DisplayNextGalaxy();
  EXPECT_EQ(shown(), 1) << "Next continues in the subset from its own position";
}

TEST_F(ExplorerTest, DisplayBlanksTheSearchWritesLabelsInOrderThenClearsThenLoads) {
  explorer.DisplayGalaxy(3);
  const std::string root = BrowseCatalogue().string();
  // Texts of galaxy 3: default fields of the fixture (values from the documented examples).
  const std::vector<std::string> expected{
      "label 11=  ",
      "label 0=PGC 003",
      "label 1=NGC 03",
      "label 2=SA(s)b",
      "label 3=BTmag: 12.34",
      "label 4=RA: 12h 30m 49s",
      "label 5=Dec: 12\u00B0 23' 28\"",
      "label 6=SGL: 103.4\u00B0 ",
      "label 7=SGB: -1.851\u00B0 ",
      "label 8=SGL is 0.358\u00B0 left of approximate Virgo Cluster center, along supergalactic equator",
      "label 9=Distance: 177.1 Mly",
      "label 10=Diameter: 1.585 arc min;  81.65 kly",
      "clear",
      "load " + root + "/images/PGC0000003_enh.jpg",
  };
  // Comparing the whole log pins the sequence as well as the texts: the search label (11) is
  // blanked first, labels 0 to 10 follow, and the old picture is cleared before the new one is
  // loaded. An extra or repeated write would fail too.
  EXPECT_EQ(view.events, expected);
  EXPECT_EQ(explorer.state().sGalaxyImagePath, u"images/PGC0000003_enh.jpg");
  EXPECT_EQ(explorer.state().idx_galaxy, 0) << "DisplayGalaxy never sets the galaxy number";
}

TEST_F(ExplorerTest, AnOutOfRangeNumberFailsBeforeAnythingChanges) {
  explorer.DisplayGalaxy(5);
  // A copy, not a reference, so it keeps the texts and path of galaxy 5 whatever the failing calls
  // do to the live state.
  const BrowseState before = explorer.state();
  view.events.clear();
  // Just below the first number, just above the last, and a negative one.
  for (std::int32_t bad : {0, 4459, -3}) {
    EXPECT_THROW(explorer.DisplayGalaxy(bad), RangeError);
  }
  EXPECT_TRUE(view.events.empty());
  EXPECT_EQ(explorer.state().texts.sPGC_display, before.texts.sPGC_display);
  EXPECT_EQ(explorer.state().sGalaxyImagePath, before.sGalaxyImagePath);
}

TEST_F(ExplorerTest, PictureToggleFlipsTheModeAndPersistsAcrossMoves) {
  // Gives the click a current galaxy; the number is still 0 after the fixture is built.
  explorer.DisplayNextGalaxy();
  explorer.ImageControl1Click();
  EXPECT_FALSE(explorer.state().b_enhanced);
  EXPECT_EQ(view.label(LabelId::lb_view), u"Current view: original image");
  EXPECT_EQ(explorer.state().sGalaxyImagePath, u"images/PGC0000001.jpg");
  EXPECT_EQ(view.events.back(), "load " + (BrowseCatalogue() / "images/PGC0000001.jpg").string());
  EXPECT_EQ(view.events[view.events.size() - 2], "clear");

  explorer.DisplayNextGalaxy();
  EXPECT_EQ(explorer.state().sGalaxyImagePath, u"images/PGC0000002.jpg") << "the mode persists";

  explorer.ImageControl1Click();
  EXPECT_TRUE(explorer.state().b_enhanced);
  EXPECT_EQ(view.label(LabelId::lb_view), u"Current view: enhanced image");
  EXPECT_EQ(explorer.state().sGalaxyImagePath, u"images/PGC0000002_enh.jpg");
}

TEST_F(ExplorerTest, AMissingPictureFailsAfterTheLabelsAreWrittenAndLeavesItBlack) {
  std::filesystem::rename(BrowseCatalogue() / "images/PGC0000009_enh.jpg", BrowseCatalogue() / "gone.jpg");
  try {
    explorer.DisplayGalaxy(9);
    // Records the failure without leaving the test, unlike FAIL, so the rename below still puts
    // the picture back for the other tests that share this folder.
    ADD_FAILURE() << "no error";
  } catch (const FileOpenError& e) {
    const std::string full = (BrowseCatalogue() / "images/PGC0000009_enh.jpg").string();
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + full + "\". No such file or directory");
  }
  std::filesystem::rename(BrowseCatalogue() / "gone.jpg", BrowseCatalogue() / "images/PGC0000009_enh.jpg");
  EXPECT_EQ(view.label(LabelId::lb_diameter), u"Diameter: 1.585 arc min;  81.65 kly");
  EXPECT_EQ(view.label(LabelId::lb_PGCname), u"PGC 009");
  // The picture is cleared before loading is tried, so a failed load leaves black and not the
  // previous galaxy's image under the new labels.
  EXPECT_TRUE(view.pictureBlack);
  EXPECT_EQ(explorer.state().sGalaxyImagePath, u"images/PGC0000009_enh.jpg");
}

TEST(ExplorerRefusal, APgcFieldThatLeavesTheImagesFolderOpensNoFile) {
  const std::filesystem::path root = testing::FreshFolder("unsafe-field");
  std::vector<testing::GalaxyRow> rows(5);
  // Four fields that cannot serve as a plain file name: a path with separators, a parent folder, a
  // backslash and a control character. Each must be refused before a file is opened.
  rows[0].pgc = "../../etc/";
  rows[1].pgc = "..";
  rows[2].pgc = "PGC\\1";
  rows[3].pgc = "PGC\t1";
  rows[4].pgc = "PGC0000212";  // ordinary: used as stored
  testing::WriteCatalogue(root, rows);
  FakeView view;
  Explorer explorer(view, root);
  explorer.ReadData();
  for (std::int32_t idx = 1; idx <= 4; ++idx) {
    SCOPED_TRACE(idx);
    view.events.clear();
    try {
      explorer.DisplayGalaxy(idx);
      ADD_FAILURE() << "no error";
    } catch (const UnsafeImageNameError& e) {
      EXPECT_EQ(e.galaxy(), idx);
      EXPECT_NE(std::string(e.what()).find("Galaxy " + std::to_string(idx) + ": the PGC field"), std::string::npos);
    }
    EXPECT_EQ(view.events.back(), "clear") << "no load was tried";
  }
  // No pictures were written to this folder, so a FileOpenError shows that the field passed the
  // name check and the file was really looked for.
  EXPECT_THROW(explorer.DisplayGalaxy(5), FileOpenError) << "an ordinary field is looked up";
  // The path is set although the load failed. It has no "_enh" because this explorer never had the
  // enhanced mode turned on.
  EXPECT_EQ(explorer.state().sGalaxyImagePath, u"images/PGC0000212.jpg");
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace kaldo
