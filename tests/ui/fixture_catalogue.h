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

namespace kaldo::testing {

// The raw fields of one row, each written at its columns; shorter texts are right-aligned.
struct FixtureGalaxy {
  std::string pgc;        // first file, columns 1-10
  std::string typeCode;   // first file, columns 40-46
  std::string d25;        // first file, columns 53-58
  std::string btmag;      // first file, columns 89-94
  std::string ra;         // second file, columns 12-22
  std::string dec;        // second file, columns 24-34
  std::string dcom;       // second file, columns 159-166
  std::string dlum;       // second file, columns 171-178
  std::string ddiam;      // second file, columns 183-190
  std::string pname;      // third file, columns 146-154, the last field of its line
};

// Galaxies 1 to 5, chosen so that every search kind, subset sizes of one and two, the missing
// distance and magnitude markers and the worked examples of the text routines occur:
//   1 PGC0000001 .SAS3.. NGC4486   2 PGC0000002 .E..... UGC00012   3 PGC0000003 .LBR1.. IC0010
//   4 PGC0000004 .IAT9.. PGC000004 5 PGC0000005 .SXS3.. NGC0224
// Rows 6 to 4458 are fillers "PGC%07d" with the type code ".R..+.." ("Ring+", in no subset).
const std::vector<FixtureGalaxy>& NamedGalaxies();
FixtureGalaxy FillerGalaxy(std::int32_t galaxy);

// Writes root/data/ with `rows` after the header lines of each file.
void WriteDataFiles(const std::filesystem::path& root, const std::vector<FixtureGalaxy>& rows);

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
