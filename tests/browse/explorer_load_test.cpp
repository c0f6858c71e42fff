// Loading the catalogue on a thread of its own while the window builds: the same catalogue as
// loading in place, the same failure, and no thread left behind. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <string>

#include "browse/explorer.h"
#include "browse_catalogue.h"
#include "catalogue/errors.h"
#include "support/catalogue_fixture.h"
#include "support/fake_view.h"

namespace kaldo {
namespace {

using testing::BrowseCatalogue;
using testing::FakeView;

TEST(ExplorerLoadTest, StartedLoadingGivesTheCatalogueLoadingInPlaceGives) {
  FakeView view;
  Explorer inPlace(view, BrowseCatalogue());
  inPlace.ReadData();
  Explorer started(view, BrowseCatalogue());
  started.StartReadData();
  started.ReadData();

  const Catalogue& a = inPlace.catalogue();
  const Catalogue& b = started.catalogue();
  EXPECT_EQ(b.root, a.root);
  EXPECT_EQ(b.dataRows, a.dataRows);
  for (const std::int32_t i : {1, 7, 2229, kCatalogueSize}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b.PGC_ar[i], a.PGC_ar[i]);
    EXPECT_EQ(b.pName_ar[i], a.pName_ar[i]);
    EXPECT_EQ(b.expType_ar[i], a.expType_ar[i]);
    EXPECT_EQ(b.Ddiam_ar[i], a.Ddiam_ar[i]);
  }
  for (int s = 0; s < kSubsetCount; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(b.subsets[s].total, a.subsets[s].total);
    EXPECT_EQ(b.subsets[s].position, a.subsets[s].position);
  }
  started.DisplayNextGalaxy();
  EXPECT_EQ(started.state().idx_galaxy, 1) << "the taken catalogue is browsed";
}

// What the window's start-up reports comes from the exception: the type and the text must be
// those of loading in place.
TEST(ExplorerLoadTest, AFailedLoadingThrowsWhatLoadingInPlaceThrows) {
  const std::filesystem::path root = testing::FreshFolder("load-without-data");
  FakeView view;
  std::string inPlaceText;
  try {
    Explorer(view, root).ReadData();
    FAIL() << "no error in place";
  } catch (const FileOpenError& e) {
    inPlaceText = e.what();
  }
  Explorer started(view, root);
  started.StartReadData();
  try {
    started.ReadData();
    FAIL() << "no error from the started loading";
  } catch (const FileOpenError& e) {
    EXPECT_EQ(std::string(e.what()), inPlaceText);
  }
  std::filesystem::remove_all(root);
}

// A window that fails while building its controls is destroyed before it takes the catalogue.
TEST(ExplorerLoadTest, AnExplorerDestroyedBeforeTakingWaitsForItsLoading) {
  FakeView view;
  for (int round = 0; round < 3; ++round) {
    Explorer explorer(view, BrowseCatalogue());
    explorer.StartReadData();
  }
}

}  // namespace
}  // namespace kaldo
