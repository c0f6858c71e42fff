// `kaldo map` run as a shell runs it, with no display: the SVG read back by an XML parser (one
// named, placed mark per galaxy with a position, the two equators, the selection bright),
// the PNG at the size asked for, and the usage errors.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "process_runner.h"
#include "support/catalogue_fixture.h"

namespace kaldo::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Galaxy 2's right ascension is no number, so it has no place on the sky; galaxies 5 and on have
// no rows at all. 1 and 4 are spirals, 3 a lenticular.
fs::path MapCatalogue(const std::string& name) {
  std::vector<GalaxyRow> rows(4);
  rows[1].ra = "12h30m49.0s";
  rows[2].type = ".LXT0..";
  rows[3].ra = "10.684708";
  rows[3].dec = "41.268750";
  fs::path root = FreshFolder("cli-map-" + name);
  WriteCatalogue(root, rows);
  return root;
}

class MapCommandTest : public ::testing::Test {
 protected:
  // The map needs no display, whatever the desktop around the tests offers.
  void SetUp() override {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(variable);
  }
  ProcessResult Map(const fs::path& root, Args args) {
    args.insert(args.begin(), {"map", "--dir", root.string()});
    return RunProcess(KaldoExecutable(), args);
  }
};

TEST_F(MapCommandTest, SvgHoldsOnePlacedMarkPerGalaxyAndBothEquators) {
  const fs::path root = MapCatalogue("svg");
  const fs::path svg = root / "m.svg";
  const ProcessResult run = Map(root, {"--output", svg.string(), "--subset", "Class_S"});
  ASSERT_EQ(run.status, 0) << run.err;

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(svg.c_str())) << "not XML";
  const pugi::xpath_node_set marks = doc.select_nodes("//*[contains(concat(' ', @class, ' '), ' galaxy ')]");
  std::vector<std::string> ids;
  for (const pugi::xpath_node& mark : marks) {
    ids.push_back(mark.node().attribute("id").value());
    EXPECT_TRUE(mark.node().attribute("cx") && mark.node().attribute("cy")) << ids.back();
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"galaxy-1", "galaxy-3", "galaxy-4"}));
  const auto classOf = [&doc](const char* id) {
    return std::string(doc.select_node(("//*[@id='" + std::string(id) + "']").c_str()).node().attribute("class").value());
  };
  EXPECT_EQ(classOf("galaxy-1"), "galaxy spiral selected");
  EXPECT_EQ(classOf("galaxy-3"), "galaxy lenticular dimmed");
  for (const char* equator : {"supergalactic-equator", "galactic-equator"}) {
    const pugi::xml_node path = doc.select_node(("//path[@id='" + std::string(equator) + "']").c_str()).node();
    ASSERT_TRUE(path) << equator;
    EXPECT_GT(std::string(path.attribute("d").value()).size(), 100u) << equator;
  }
  // Galaxies 1 and 4 lie apart on the sky, so their marks do too.
  const auto at = [&doc](const char* id) {
    const pugi::xml_node n = doc.select_node(("//*[@id='" + std::string(id) + "']").c_str()).node();
    return std::pair(n.attribute("cx").as_double(), n.attribute("cy").as_double());
  };
  EXPECT_NE(at("galaxy-1"), at("galaxy-4"));
}

// Ranges choose as subsets do; without a choice every mark stays bright.
TEST_F(MapCommandTest, RangesChooseTheBrightMarksAndNoChoiceDimsNone) {
  const fs::path root = MapCatalogue("ranges");
  const auto dimmedMarks = [&root, this](const Args& selection) {
    const fs::path svg = root / "m.svg";
    Args args{"--output", svg.string()};
    args.insert(args.end(), selection.begin(), selection.end());
    const ProcessResult run = Map(root, args);
    EXPECT_EQ(run.status, 0) << run.err;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(svg.c_str())) << "not XML";
    return doc.select_nodes("//*[contains(concat(' ', @class, ' '), ' galaxy ') and "
                            "contains(concat(' ', @class, ' '), ' dimmed ')]")
        .size();
  };
  // No galaxy is fainter than magnitude 99.
  EXPECT_EQ(dimmedMarks({"--btmag", "99:"}), 3u);
  EXPECT_EQ(dimmedMarks({}), 0u);
}

TEST_F(MapCommandTest, PngHasTheRequestedSizeInEveryFrame) {
  const fs::path root = MapCatalogue("png");
  for (const char* frame : {"supergalactic", "equatorial", "galactic"}) {
    const fs::path png = root / (std::string(frame) + ".png");
    const ProcessResult run = Map(root, {"--output", png.string(), "--frame", frame, "--size", "640x400"});
    ASSERT_EQ(run.status, 0) << frame << ": " << run.err;
    const QImage image(QString::fromStdString(png.string()));
    EXPECT_EQ(image.size(), QSize(640, 400)) << frame;
  }
}

TEST_F(MapCommandTest, UsageErrorsNameWhatIsWrong) {
  const fs::path root = MapCatalogue("usage");
  struct Case {
    Args args;
    std::string said;
  };
  const std::vector<Case> cases{
      {{"--output", (root / "m.gif").string()}, "neither an .svg nor a .png"},
      {{"--output", (root / "m.png").string(), "--size", "640"}, "is not WxH"},
      {{"--output", (root / "m.png").string(), "--size", "20x20"}, "is not WxH"},
      {{"--output", (root / "m.png").string(), "--frame", "ecliptic"}, "ecliptic"},
      {{"--output", (root / "m.png").string(), "--subset", "Class_S", "--subset", "Class_E"}, "Class_E"},
      {{"--output", (root / "m.png").string(), "--subset", "Spirals"}, "Spirals"},
      {{"--output", (root / "m.png").string(), "--btmag", "bright"}, "--btmag"},
      {{"--output", (root / "m.png").string(), "--sort", "btmag"}, "--sort"},
      {{}, "--output"},
  };
  for (const Case& c : cases) {
    const ProcessResult run = Map(root, c.args);
    EXPECT_EQ(run.status, 2) << c.said;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(root / "m.png"));
}

}  // namespace
}  // namespace kaldo::testing
