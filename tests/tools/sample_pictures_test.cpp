// The generated pictures: repeatable whatever the thread count, named after the PGC field, and
// looking the part: a galaxy in the middle, oriented as the catalogue says, and an enhanced
// version that shows clearly more than the faint original.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/temp_folder.h"
#include "tools/galaxy_painter.h"
#include "tools/picture_writer.h"
#include "tools/sample_catalogue.h"
#include "tools/sample_generator.h"

namespace kaldo::sample {
namespace {

using test_support::ReadBytes;
using test_support::TempFolder;

const std::vector<SampleGalaxy>& Galaxies() {
  static const std::vector<SampleGalaxy> galaxies = MakeSampleCatalogue(kDefaultSeed);
  return galaxies;
}

TEST(SamplePictures, NamedAfterThePgcField) {
  SampleGalaxy g;
  g.pgc = 212;
  EXPECT_EQ(PictureFileName(g, true), "PGC0000212_enh.jpg");
  EXPECT_EQ(PictureFileName(g, false), "PGC0000212.jpg");
  g.pgc = 1234567;
  EXPECT_EQ(PictureFileName(g, true), "PGC1234567_enh.jpg");
}

TEST(SamplePictures, SameFilesWhateverTheThreadCount) {
  const std::vector<SampleGalaxy> some(Galaxies().begin(), Galaxies().begin() + 24);
  TempFolder one, many;
  CreateSampleFolders(one.path());
  CreateSampleFolders(many.path());
  int lastWritten = -1, lastTotal = -1;
  WritePictures(one.path(), some, 1, [&](int written, int total) {
    EXPECT_GE(written, lastWritten) << "the count of pictures never goes back";
    lastWritten = written;
    lastTotal = total;
  });
  EXPECT_EQ(lastWritten, 48) << "the last report counts every picture";
  EXPECT_EQ(lastTotal, 48);
  WritePictures(many.path(), some, 4);

  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(one.path() / "images"), {}), 48);
  for (const SampleGalaxy& g : some) {
    for (bool enhanced : {true, false}) {
      const std::string name = PictureFileName(g, enhanced);
      SCOPED_TRACE(name);
      const std::string bytes = ReadBytes(one.path() / "images" / name);
      EXPECT_TRUE(bytes == ReadBytes(many.path() / "images" / name)) << "differs between 1 and 4 threads";
      const GalaxyPictures again = PaintGalaxy(g);
      const QByteArray fresh = EncodeJpeg(enhanced ? again.enhanced : again.original);
      EXPECT_TRUE(bytes == std::string(fresh.constData(), static_cast<std::size_t>(fresh.size())))
          << "painting the galaxy again gives other bytes";
    }
  }
}

// Pixel statistics of one picture.
struct Look {
  double borderLevel = 0;   // median brightness of the outermost 8 pixels all round
  double coreLevel = 0;     // brightest 5 x 5 mean within 30 pixels of the middle (a star's is low)
  int litPixels = 0;        // pixels clearly (20 levels) above the border
  // The galaxy: the connected pixels around the core brighter than a third of the way from
  // the border to the core (connected, so that foreground stars stay out).
  double offCentre = 0;     // distance of its centroid from the middle
  double axisRatio = 1;     // from its second moments
  double majorAxisDeg = 0;  // position angle of its major axis, north (up) through east (left)
};

double Brightness(QRgb p) { return (qRed(p) + qGreen(p) + qBlue(p)) / 3.0; }

Look Measure(const QImage& image) {
  Look look;
  const int n = image.width();
  const double c = (n - 1) / 2.0;
  std::vector<double> level(static_cast<std::size_t>(n * n));
  std::vector<double> border;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double b = Brightness(image.pixel(x, y));
      level[static_cast<std::size_t>(y * n + x)] = b;
      if (x < 8 || y < 8 || x >= n - 8 || y >= n - 8) border.push_back(b);
    }
  }
  int coreX = n / 2, coreY = n / 2;
  double bestScore = -1e9;
  for (int y = n / 2 - 30; y <= n / 2 + 30; ++y) {
    for (int x = n / 2 - 30; x <= n / 2 + 30; ++x) {
      double box = 0;
      for (int v = -2; v <= 2; ++v) {
        for (int u = -2; u <= 2; ++u) box += level[static_cast<std::size_t>((y + v) * n + x + u)];
      }
      box /= 25.0;
      // Between equally bright places (both saturated, say) the one nearer the middle wins.
      const double score = box - 0.2 * std::hypot(x - c, y - c);
      if (score > bestScore) {
        bestScore = score;
        look.coreLevel = box;
        coreX = x;
        coreY = y;
      }
    }
  }
  std::nth_element(border.begin(), border.begin() + static_cast<std::ptrdiff_t>(border.size() / 2), border.end());
  look.borderLevel = border[border.size() / 2];
  for (double b : level) look.litPixels += b >= look.borderLevel + 20;

  const double threshold = look.borderLevel + (look.coreLevel - look.borderLevel) / 3.0;
  std::vector<bool> seen(level.size());
  std::vector<std::pair<int, int>> stack = {{coreX, coreY}};
  seen[static_cast<std::size_t>(coreY * n + coreX)] = true;
  double count = 0, sx = 0, sy = 0, xx = 0, yy = 0, xy = 0;
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    const double dx = x - c, dy = c - y;  // y up
    ++count;
    sx += dx;
    sy += dy;
    xx += dx * dx;
    yy += dy * dy;
    xy += dx * dy;
    for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}}) {
      if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
      const auto k = static_cast<std::size_t>(ny * n + nx);
      if (seen[k] || level[k] < threshold) continue;
      seen[k] = true;
      stack.push_back({nx, ny});
    }
  }
  const double mx = sx / count, my = sy / count;
  look.offCentre = std::hypot(mx, my);
  xx = xx / count - mx * mx;
  yy = yy / count - my * my;
  xy = xy / count - mx * my;
  const double mean = (xx + yy) / 2.0;
  const double spread = std::sqrt((xx - yy) * (xx - yy) / 4.0 + xy * xy);
  look.axisRatio = mean > 0 ? std::sqrt(std::max(0.0, mean - spread) / (mean + spread)) : 1.0;
  // Angle of the major axis from +x towards +y (up), turned into north through east.
  const double fromX = 0.5 * std::atan2(2.0 * xy, xx - yy) * 180.0 / 3.14159265358979;
  look.majorAxisDeg = std::fmod(fromX - 90.0 + 360.0, 180.0);
  return look;
}

struct LookCase {
  const char* name;
  std::function<bool(const SampleGalaxy&)> pick;  // the first galaxy of the catalogue that fits
};

// Names the case in test listings and failure messages.
void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class SamplePictureLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(SamplePictureLook, GalaxyInTheMiddleEnhancedShowsMoreAndShapeFollowsTheCatalogue) {
  const auto it = std::find_if(Galaxies().begin(), Galaxies().end(), GetParam().pick);
  ASSERT_NE(it, Galaxies().end());
  const SampleGalaxy& g = *it;
  SCOPED_TRACE(g.typeCode + " " + std::to_string(g.pgc));
  const GalaxyPictures pictures = PaintGalaxy(g);
  ASSERT_EQ(pictures.original.size(), QSize(255, 255));
  ASSERT_EQ(pictures.enhanced.size(), QSize(255, 255));

  const Look original = Measure(pictures.original);
  const Look enhanced = Measure(pictures.enhanced);
  EXPECT_GT(original.coreLevel, original.borderLevel + 60) << "the core shows in the original";
  EXPECT_LT(enhanced.offCentre, 15.0);
  // The toggle must make a real difference: the stretch brings out several times the area.
  EXPECT_GT(enhanced.litPixels, 3 * original.litPixels);
  EXPECT_GT(enhanced.litPixels, 600);

  // The enhanced galaxy is as flattened and turned as the catalogue's axis ratio and position
  // angle say (loosely: bulges, bars and arms make the light rounder than the disc).
  if (g.axisRatio < 0.45) {
    EXPECT_LT(enhanced.axisRatio, 0.6);
    const double off = std::abs(enhanced.majorAxisDeg - g.positionAngleDeg);
    EXPECT_LT(std::min(off, 180.0 - off), 12.0) << "measured " << enhanced.majorAxisDeg;
  }
  if (g.axisRatio > 0.85) {
    EXPECT_GT(enhanced.axisRatio, 0.6);
  }
}

bool Is(const SampleGalaxy& g, std::size_t pos, char ch) { return g.typeCode[pos - 1] == ch; }

INSTANTIATE_TEST_SUITE_P(
    Kinds, SamplePictureLook,
    ::testing::Values(
        LookCase{"RoundElliptical", [](const SampleGalaxy& g) { return Is(g, 2, 'E') && Is(g, 1, '.') && g.axisRatio > 0.9; }},
        LookCase{"FlatElliptical", [](const SampleGalaxy& g) { return Is(g, 2, 'E') && Is(g, 1, '.') && g.axisRatio < 0.4; }},
        LookCase{"DwarfElliptical", [](const SampleGalaxy& g) { return Is(g, 2, 'E') && Is(g, 1, 'd'); }},
        LookCase{"Lenticular", [](const SampleGalaxy& g) { return Is(g, 2, 'L') && g.axisRatio < 0.45; }},
        LookCase{"EarlyBarredSpiral", [](const SampleGalaxy& g) { return Is(g, 2, 'S') && Is(g, 3, 'B') && Is(g, 5, '1'); }},
        LookCase{"LateSpiralFaceOn", [](const SampleGalaxy& g) { return Is(g, 2, 'S') && Is(g, 3, 'A') && Is(g, 5, '6') && g.axisRatio > 0.9; }},
        LookCase{"RingedSpiral", [](const SampleGalaxy& g) { return Is(g, 2, 'S') && Is(g, 4, 'R') && Is(g, 1, 'R'); }},
        LookCase{"EdgeOnSpiral", [](const SampleGalaxy& g) { return Is(g, 2, 'S') && Is(g, 6, '/'); }},
        LookCase{"Irregular", [](const SampleGalaxy& g) { return Is(g, 2, 'I') && Is(g, 5, '9'); }},
        LookCase{"RingGalaxy", [](const SampleGalaxy& g) { return Is(g, 2, 'R'); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kaldo::sample
