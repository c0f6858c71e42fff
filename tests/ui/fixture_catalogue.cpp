/*
 * Fills a catalogue folder in two passes: the rows are gathered in memory and handed to
 * WriteCatalogue in one call, then each row gets its enhanced and original JPEG. Named and filler
 * rows go through the same padding helper, so they share one column layout. Both JPEGs are encoded
 * once and reused for every galaxy. A field too wide for its columns, a failed encoding or a
 * failed write throws.
 */
#include "fixture_catalogue.h"

#include <QBuffer>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace kaldo::testing {

namespace {

constexpr std::int32_t kRows = 4458;

// `text` right-aligned in `width` columns.
std::string Right(const std::string& text, std::size_t width) {
  // Without this check the unsigned subtraction below would wrap round and ask for an enormous
  // string.
  if (text.size() > width) throw std::logic_error("fixture field wider than its columns: " + text);
  return std::string(width - text.size(), ' ') + text;
}

// Pads the numbers and the name but takes `pgc` and `type` as they come, so callers give those at
// full width, 10 and 7 characters. "1.20" in 6 columns becomes two blanks and the number.
GalaxyRow Row(const std::string& pgc, const std::string& type, const std::string& d25, const std::string& btmag,
              const std::string& ra, const std::string& dec, const std::string& dcom, const std::string& dlum,
              const std::string& ddiam, const std::string& pname) {
  return {pgc,          type,          Right(d25, 6),   Right(btmag, 6), Right(ra, 11),
          Right(dec, 11), Right(dcom, 8), Right(dlum, 8), Right(ddiam, 8), Right(pname, 9), {}};
}

}  // namespace

const std::vector<GalaxyRow>& NamedGalaxies() {
  static const std::vector<GalaxyRow> galaxies{
      Row("PGC0000001", ".SAS3..", "1.20", "12.34", "187.705930", "12.391123", "54.30", "54.40", "54.20", "NGC4486"),
      Row("PGC0000002", ".E.....", "-99.99", "-99.99", "10.684708", "41.268750", "-9999", "-9999", "-9999", "UGC00012"),
      Row("PGC0000003", ".LBR1..", "2.87", "10.50", "150.000000", "60.000000", "16.500", "16.700", "16.300", "IC0010"),
      Row("PGC0000004", ".IAT9..", "1.20", "13.00", "0.000000", "0.000000", "-9999", "-9999", "-9999", "PGC000004"),
      Row("PGC0000005", ".SXS3..", "1.20", "12.34", "187.705930", "12.391123", "54.30", "54.40", "54.20", "NGC0224"),
  };
  return galaxies;
}

// Galaxy 6 gives "PGC0000006" and the name "PGC000006", which fills its 9 columns exactly; a
// seven-digit number would make the name too wide and throw.
GalaxyRow FillerGalaxy(std::int32_t galaxy) {
  char pgc[16];
  char pname[16];
  std::snprintf(pgc, sizeof pgc, "PGC%07d", static_cast<int>(galaxy));
  std::snprintf(pname, sizeof pname, "PGC%06d", static_cast<int>(galaxy));
  return Row(pgc, ".R..+..", "1.50", "14.00", "150.000000", "60.000000", "16.500", "16.700", "16.300", pname);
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
  // Catches a failed open too, since a stream that did not open ignores the write and stays
  // failed.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path PicturePath(const std::filesystem::path& root, const std::string& pgc, bool enhanced) {
  return root / "images" / (pgc + (enhanced ? "_enh" : "") + ".jpg");
}

void WriteFixtureCatalogue(const std::filesystem::path& root) {
  std::vector<GalaxyRow> rows = NamedGalaxies();
  // Numbering goes on after the named rows, so rows[i] is galaxy i + 1.
  for (auto galaxy = static_cast<std::int32_t>(rows.size()) + 1; galaxy <= kRows; ++galaxy)
    rows.push_back(FillerGalaxy(galaxy));
  WriteCatalogue(root, rows);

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
      // With an error code a refused link does not throw: a file system without hard links, or
      // with a low limit on links per file (each shared file gets 4453), gets plain copies.
      std::error_code linkFailed;
      std::filesystem::create_hard_link(isEnhanced ? sharedEnhanced : sharedOriginal, target, linkFailed);
      if (linkFailed) WriteFile(target, isEnhanced ? enhanced : original);
    }
  }
}

}  // namespace kaldo::testing
