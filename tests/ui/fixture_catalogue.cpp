#include "fixture_catalogue.h"

#include <QBuffer>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace kaldo::testing {

namespace {

constexpr std::int32_t kRows = 4458;

// Puts `text` right-aligned into the `width` columns starting at 1-based `column`.
void Put(std::string& line, std::size_t column, std::size_t width, const std::string& text) {
  if (text.size() > width) throw std::logic_error("fixture field wider than its columns: " + text);
  const std::size_t end = column - 1 + width;
  if (line.size() < end) line.resize(end, ' ');
  line.replace(end - text.size(), text.size(), text);
}

void WriteLines(const std::filesystem::path& path, int headerLines, const std::vector<std::string>& rows) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 1; i <= headerLines; ++i) out << "# fixture header line " << i << "\n";
  for (const std::string& row : rows) out << row << "\n";
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

const std::vector<FixtureGalaxy>& NamedGalaxies() {
  static const std::vector<FixtureGalaxy> galaxies{
      {"PGC0000001", ".SAS3..", "1.20", "12.34", "187.705930", "12.391123", "54.30", "54.40", "54.20", "NGC4486"},
      {"PGC0000002", ".E.....", "-99.99", "-99.99", "10.684708", "41.268750", "-9999", "-9999", "-9999", "UGC00012"},
      {"PGC0000003", ".LBR1..", "2.87", "10.50", "150.000000", "60.000000", "16.500", "16.700", "16.300", "IC0010"},
      {"PGC0000004", ".IAT9..", "1.20", "13.00", "0.000000", "0.000000", "-9999", "-9999", "-9999", "PGC000004"},
      {"PGC0000005", ".SXS3..", "1.20", "12.34", "187.705930", "12.391123", "54.30", "54.40", "54.20", "NGC0224"},
  };
  return galaxies;
}

FixtureGalaxy FillerGalaxy(std::int32_t galaxy) {
  char pgc[16];
  char pname[16];
  std::snprintf(pgc, sizeof pgc, "PGC%07d", static_cast<int>(galaxy));
  std::snprintf(pname, sizeof pname, "PGC%06d", static_cast<int>(galaxy));
  return {pgc, ".R..+..", "1.50", "14.00", "150.000000", "60.000000", "16.500", "16.700", "16.300", pname};
}

void WriteDataFiles(const std::filesystem::path& root, const std::vector<FixtureGalaxy>& rows) {
  std::filesystem::create_directories(root / "data");
  std::vector<std::string> pgcRows, coordRows, ledaRows;
  for (const FixtureGalaxy& g : rows) {
    std::string pgcLine;
    Put(pgcLine, 1, 10, g.pgc);
    Put(pgcLine, 40, 7, g.typeCode);
    Put(pgcLine, 53, 6, g.d25);
    Put(pgcLine, 89, 6, g.btmag);
    pgcRows.push_back(pgcLine);

    std::string coordLine;
    Put(coordLine, 12, 11, g.ra);
    Put(coordLine, 24, 11, g.dec);
    Put(coordLine, 159, 8, g.dcom);
    Put(coordLine, 171, 8, g.dlum);
    Put(coordLine, 183, 8, g.ddiam);
    coordRows.push_back(coordLine);

    std::string ledaLine;
    Put(ledaLine, 146, 9, g.pname);
    ledaRows.push_back(ledaLine);
  }
  WriteLines(root / "data/KALDO_PGC.txt", 45, pgcRows);
  WriteLines(root / "data/KALDO_coord_redshift.txt", 53, coordRows);
  WriteLines(root / "data/KALDO_HyperLeda.txt", 45, ledaRows);
}

QByteArray EncodeJpeg(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPEG", 95)) throw std::runtime_error("cannot encode a JPEG");
  return bytes;
}

void WriteFile(const std::filesystem::path& path, const QByteArray& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.constData(), bytes.size());
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path PicturePath(const std::filesystem::path& root, const std::string& pgc, bool enhanced) {
  return root / "images" / (pgc + (enhanced ? "_enh" : "") + ".jpg");
}

void WriteFixtureCatalogue(const std::filesystem::path& root) {
  std::vector<FixtureGalaxy> rows = NamedGalaxies();
  for (auto galaxy = static_cast<std::int32_t>(rows.size()) + 1; galaxy <= kRows; ++galaxy)
    rows.push_back(FillerGalaxy(galaxy));
  WriteDataFiles(root, rows);

  std::filesystem::create_directories(root / "images");
  const QByteArray enhanced = EncodeJpeg(kEnhancedSize, kEnhancedColour);
  const QByteArray original = EncodeJpeg(kOriginalSize, kOriginalColour);
  const std::filesystem::path sharedEnhanced = root / "shared_enh.jpg";
  const std::filesystem::path sharedOriginal = root / "shared.jpg";
  WriteFile(sharedEnhanced, enhanced);
  WriteFile(sharedOriginal, original);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (const bool isEnhanced : {true, false}) {
      const std::filesystem::path target = PicturePath(root, rows[i].pgc, isEnhanced);
      if (i < NamedGalaxies().size()) {
        // Separate files, so a test can damage one galaxy's picture alone.
        WriteFile(target, isEnhanced ? enhanced : original);
        continue;
      }
      std::error_code linkFailed;
      std::filesystem::create_hard_link(isEnhanced ? sharedEnhanced : sharedOriginal, target, linkFailed);
      if (linkFailed) WriteFile(target, isEnhanced ? enhanced : original);
    }
  }
}

}  // namespace kaldo::testing
