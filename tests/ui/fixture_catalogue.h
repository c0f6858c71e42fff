// A catalogue folder for the window tests: the three fixed-column data files with a few named
// galaxies and filler rows up to 4458 (so that Random over the whole catalogue always lands on a
// loadable galaxy), and a picture pair for every galaxy.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/catalogue_fixture.h"

namespace kaldo::testing {

// Galaxies 1 to 5, chosen so that every search kind, subset sizes of one and two, the missing
// distance and magnitude markers and the worked examples of the text routines occur:
//   1 PGC0000001 .SAS3.. NGC4486   2 PGC0000002 .E..... UGC00012   3 PGC0000003 .LBR1.. IC0010
//   4 PGC0000004 .IAT9.. PGC000004 5 PGC0000005 .SXS3.. NGC0224
// Rows 6 to 4458 are fillers "PGC%07d" with the type code ".R..+.." ("Ring+", in no subset).
// Numbers and names stand right-aligned in their columns, as in the real files.
const std::vector<GalaxyRow>& NamedGalaxies();
GalaxyRow FillerGalaxy(std::int32_t galaxy);

// A JPEG of one flat colour.
QByteArray EncodeJpeg(QSize size, QColor colour);
void WriteFile(const std::filesystem::path& path, const QByteArray& bytes);

// Every enhanced picture is red and 64 × 48, every original green and 48 × 64, so a test tells
// the kind shown from the picture alone.
inline const QColor kEnhancedColour{220, 30, 30};
inline const QColor kOriginalColour{30, 200, 30};
inline constexpr QSize kEnhancedSize{64, 48};
inline constexpr QSize kOriginalSize{48, 64};

// The whole folder: data files of 4458 rows and both pictures of every galaxy (the fillers'
// pictures are hard links to one pair of files, so writing them is quick).
void WriteFixtureCatalogue(const std::filesystem::path& root);

// images/<PGC field>[_enh].jpg below `root`.
std::filesystem::path PicturePath(const std::filesystem::path& root, const std::string& pgc, bool enhanced);

}  // namespace kaldo::testing
