/*
 * Turns one list of galaxies into three fixed-column text files and puts them in place. Constant
 * column tables drive both the header and the data rows, so the described positions and the
 * written ones cannot drift apart. Each text builder makes its header, then one row per galaxy in
 * list order, which is what lets line n mean the same galaxy in all three files. WriteDataFiles
 * builds each text in memory before opening its file, writes it under a temporary name and renames
 * it.
 */
#include "tools/data_file_writer.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "catalogue/field_source.h"
#include "tools/fixed_column_row.h"
#include "tools/sample_catalogue.h"
#include "tools/sample_error.h"
#include "tools/sample_format.h"

#ifndef KALDO_SAMPLE_VERSION
// Must be a string literal: Header joins it to its neighbours by literal concatenation.
#define KALDO_SAMPLE_VERSION "unknown"
#endif

namespace kaldo::sample {
namespace {

constexpr double kLightSpeedKms = 299792.458;
constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Positions count from 1 and the last one is first + width - 1, so {58, 11} fills 58 to 68 and
// leaves 69 blank before a column at 70.
struct Column {
  int first;
  int width;
  bool left;  // left-aligned text; numbers stand right-aligned
  const char* label;
  const char* content;
};

// A column the viewer reads stands where loading looks for it.
constexpr Column Read(TableOf table, bool left, const char* label, const char* content) {
  // The tables below are constexpr, so this lookup runs at compile time and ColumnsOf must stay
  // usable there.
  const FieldColumns& columns = ColumnsOf(table);
  return {static_cast<int>(columns.first), static_cast<int>(columns.width), left, label, content};
}

// A number the exports carry stands where they read it, under the label they name it by.
constexpr Column Measure(std::string_view key, const char* content) {
  // The label is kept as a plain char pointer and its length is dropped, so the view must refer to
  // null-terminated text.
  const FieldColumns& columns = ColumnsKeyed(key);
  return {static_cast<int>(columns.first), static_cast<int>(columns.width), false, columns.label.data(), content};
}

// Columns of each file, in order: those the viewer reads, and more that a catalogue of this
// kind holds.
constexpr Column kPgcColumns[] = {
    Read(&Catalogue::PGC_ar, true, "PGC", "PGC designation: \"PGC\" and a zero-padded 7-digit number"),
    Measure("t", "numerical stage index, -5 (elliptical) to 10 (irregular)"),
    Measure("e_t", "uncertainty of T"),
    Measure("incl_deg", "inclination of the disc to the line of sight, degrees"),
    Measure("pa_deg", "position angle of the major axis, degrees north through east"),
    Measure("n_class", "number of classifications averaged"),
    Read(&Catalogue::expType_ar, true, "expType", "revised morphological type code (see below)"),
    Measure("axis_ratio", "apparent axis ratio"),
    Read(&Catalogue::D25_ar, false, "logD25", "log10 of the isophotal diameter D25 in units of 0.1 arcmin"),
    Measure("e_logd25", "uncertainty of logD25"),
    Measure("logr25", "log10 of the axis ratio a/b"),
    Measure("d25_listed_arcmin", "isophotal diameter, arcmin"),
    Measure("abs_mag_b", "absolute B magnitude"),
    Read(&Catalogue::BTmag_ar, false, "BTmag", "total B magnitude"),
    Measure("e_btmag", "uncertainty of BTmag"),
};

// The order here is also the order of the values in CoordFileText; insert, move or remove an entry
// in both places together.
constexpr Column kCoordColumns[] = {
    {1, 10, true, "PGC", "PGC designation, as in KALDO_PGC.txt"},
    Read(&Catalogue::RA_ar, false, "RA", "right ascension (J2000), decimal degrees"),
    Read(&Catalogue::DEC_ar, false, "DEC", "declination (J2000), decimal degrees"),
    Measure("glon_deg", "galactic longitude, degrees"),
    Measure("glat_deg", "galactic latitude, degrees"),
    {58, 11, true, "RAh", "right ascension, hh:mm:ss.ss"},
    {70, 11, true, "DEd", "declination, +dd:mm:ss.s"},
    Measure("vhel_kms", "heliocentric radial velocity, km/s"),
    Measure("e_vhel_kms", "uncertainty of vhel, km/s"),
    Measure("zhel", "heliocentric redshift, vhel / c"),
    Measure("vlg_kms", "velocity relative to the Local Group, km/s"),
    Measure("vcmb_kms", "velocity relative to the microwave background, km/s"),
    Measure("zcos", "cosmological redshift the distances are computed from"),
    Measure("dist_mod", "distance modulus, mag"),
    Measure("e_dist_mod", "uncertainty of DM, mag"),
    Read(&Catalogue::Dcom_ar, false, "Dcom", "comoving distance, Mpc"),
    Read(&Catalogue::Dlum_ar, false, "Dlum", "luminosity distance, Mpc"),
    Read(&Catalogue::Ddiam_ar, false, "Ddiam", "angular-diameter distance, Mpc"),
};

constexpr Column kHyperLedaColumns[] = {
    {1, 10, true, "PGC", "PGC designation, as in KALDO_PGC.txt"},
    Measure("hl_ra_h", "right ascension (J2000), decimal hours"),
    Measure("hl_dec_deg", "declination (J2000), decimal degrees"),
    Measure("hl_t", "numerical stage index"),
    Measure("hl_e_t", "uncertainty of t"),
    Measure("hl_logd25", "log10 of D25 in units of 0.1 arcmin"),
    Measure("hl_logr25", "log10 of the axis ratio a/b"),
    Measure("hl_pa_deg", "position angle, degrees"),
    Measure("hl_incl_deg", "inclination, degrees"),
    Measure("hl_btmag", "total B magnitude"),
    Measure("hl_e_btmag", "uncertainty of bt"),
    Measure("hl_ag_mag", "galactic extinction in B, mag"),
    Measure("hl_vhel_kms", "heliocentric radial velocity, km/s"),
    Measure("hl_vvir_kms", "velocity corrected for infall towards Virgo, km/s"),
    Measure("hl_dist_mod", "distance modulus from the redshift, mag"),
    Measure("hl_abs_mag_b", "absolute B magnitude"),
    Measure("hl_bv_mag", "B-V colour, corrected"),
    {132, 1, true, "o", "object type: G galaxy, M multiple"},
    Read(&Catalogue::pName_ar, true, "pName", "principal name: NGC, UGC, IC, PGC or another catalogue"),
};

// N is deduced from both arrays, so a table and a value list of different lengths do not compile.
// Their order is not checked: two swapped values would still be written, each under the other's
// label.
template <std::size_t N>
std::string Row(const Column (&columns)[N], const std::string (&values)[N]) {
  FixedColumnRow row;
  for (std::size_t k = 0; k < N; ++k) {
    if (columns[k].left) row.Left(columns[k].first, columns[k].width, values[k]);
    else row.Right(columns[k].first, columns[k].width, values[k]);
  }
  return row.str();
}

// Only lengthens: text already at or beyond the width comes back whole.
std::string Padded(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// Gives both ends three places so that the header list lines up: first 58 and width 11 become "
// 58- 68". Positions must stay below 1000, because 3 - size() is unsigned and would wrap at four
// digits.
std::string ColumnRange(const Column& c) {
  const std::string first = std::to_string(c.first);
  const std::string last = std::to_string(c.first + c.width - 1);
  return std::string(3 - first.size(), ' ') + first + "-" + std::string(3 - last.size(), ' ') + last;
}

// The header: what the file is, every column, the notes, then a ruler of labels; padded with
// comment lines to exactly `lineCount` lines.
template <std::size_t N>
std::string Header(const std::string& title, const Column (&columns)[N],
                   const std::vector<std::string>& notes, int lineCount, std::uint64_t seed) {
  std::vector<std::string> lines = {
      "# KALDO sample catalogue -- SYNTHETIC DATA, NOT THE REAL CATALOGUE",
      "# " + title,
      "#",
      "# Every galaxy in this file is invented. kaldo-sample " KALDO_SAMPLE_VERSION " wrote it with seed " +
          std::to_string(seed) + ",",
      "# so that KALDO Explorer has something to show without the published catalogue; the same",
      "# seed always gives the same files. Names, types, positions, magnitudes, diameters and",
      "# distances are random but consistent with each other. Do not use them for science.",
      "#",
      "# The three files list the same " + std::to_string(kSampleSize) +
          " galaxies in the same order, one per line after",
      "# a header of " + std::to_string(lineCount) +
          " lines. Columns count characters from 1 at the start of a line.",
  };
  lines.push_back("#");
  lines.push_back("# Columns  Label    Content");
  // The description list keeps the full label; the ruler further down may have to cut it.
  for (const Column& c : columns) lines.push_back("# " + ColumnRange(c) + "  " + Padded(c.label, 7) + "  " + c.content);
  lines.push_back("#");
  for (const auto& line : notes) lines.push_back("# " + line);

  FixedColumnRow labels;
  FixedColumnRow rule;
  for (const Column& c : columns) {
    // A label longer than its column is cut, or it would run into the next column's place.
    const std::string label = std::string(c.label).substr(0, static_cast<std::size_t>(c.width));
    // Right-aligned in the first column, so that the ruler can start with "#" like every header line.
    if (c.left && c.first > 1) labels.Left(c.first, c.width, label);
    else labels.Right(c.first, c.width, label);
    rule.Left(c.first, c.width, std::string(static_cast<std::size_t>(c.width), '-'));
  }
  const std::size_t fixedTail = 2;
  // Two lines are held back for the labels and the ruler. With lineCount 60, comment lines fill up
  // to 58 and those two end the header at 60. Notes or columns that no longer fit are a
  // programming error, and throwing here keeps a header of the wrong length from reaching a file.
  if (lines.size() + fixedTail > static_cast<std::size_t>(lineCount)) throw std::logic_error("header too long");
  while (lines.size() + fixedTail < static_cast<std::size_t>(lineCount)) lines.push_back("#");
  std::string labelLine = labels.str();
  std::string ruleLine = rule.str();
  // Overwrites position 1 in place, so nothing after it shifts. In a ten-wide first column the
  // right-aligned "PGC" fills 8 to 10, so only a blank is lost; the ruler gives up one dash.
  labelLine[0] = '#';
  ruleLine[0] = '#';
  lines.push_back(labelLine);
  lines.push_back(ruleLine);

  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// Shared by all three files. The markers named here are repeated as literals in the value lists
// below, so a change to one must be made in both.
const std::vector<std::string> kMissingNote = {
    "A missing value is written -99.99 (logD25, D25, MB, BTmag, mabs, bt), -9.99 (their",
    "uncertainties) or -9999 (velocities, redshifts, distance moduli and the three distances).",
};

// Chooses between finished strings: the caller has already formatted the value even when it is
// unknown, and that text is then dropped.
std::string OrMissing(bool known, const std::string& value, const char* missing) {
  return known ? value : std::string(missing);
}

}  // namespace

std::string PgcFileText(const std::vector<SampleGalaxy>& galaxies, std::uint64_t seed) {
  // The backslashes in the remarks line keep two question marks and a bracket from being read as a
  // trigraph, which would print as "]".
  std::vector<std::string> notes = {
      "The type code (expType) has one character per component:",
      "  1 outer ring   . none, R ring (R), P pseudo-ring (R'), C compact (c), d dwarf (d)",
      "  2 class        E elliptical, L lenticular, S spiral, I irregular, R ring galaxy",
      "  3 family       A unbarred, B barred, X intermediate (AB), + (kept as +), . unknown",
      "  4 variety      R inner ring (r), S s-shaped (s), T transitional (rs), 0 lenticular, . none",
      "  5 stage        0 0/a, 1 a, 2 ab, 3 b, 4 bc, 5 c, 6 cd, 7 d, 8 dm, 9 m, + later, - or . none",
      "  6, 7 remarks   * uncertain (?), ? very uncertain (\?\?), / spindle, seen edge-on (sp), . none",
  };
  notes.insert(notes.end(), kMissingNote.begin(), kMissingNote.end());
  std::string text = Header("File 1 of 3, KALDO_PGC.txt: designations, types, diameters and magnitudes.",
                            kPgcColumns, notes, kPgcHeaderLines, seed);
  for (const SampleGalaxy& g : galaxies) {
    // Rounded once and used for both columns. A logD25 of 1.234 is written 1.23 and gives 10^1.23
    // / 10 = 1.70 arcmin, where the unrounded value would give 1.71.
    const std::string logD25 = Fixed(g.logD25, 2);
    // The diameter in arc minutes follows the written logarithm, so the two columns agree.
    const double d25Arcmin = std::pow(10.0, std::stod(logD25)) / 10.0;
    // An absolute magnitude needs the apparent one and a distance, and the distance comes from the
    // redshift, so lacking either makes it missing.
    const bool absKnown = g.hasMagnitude && g.hasRedshift;
    // Same order as kPgcColumns. The axis ratio is minor over major, so the minus sign turns its
    // logarithm into that of a/b: 0.5 is written as 0.30.
    const std::string values[] = {
        PgcField(g.pgc),
        Fixed(g.stageT, 1),
        Fixed(g.stageTError, 1),
        Fixed(g.inclinationDeg, 1),
        Fixed(g.positionAngleDeg, 1),
        std::to_string(g.classifications),
        g.typeCode,
        Fixed(g.axisRatio, 2),
        OrMissing(g.hasDiameter, logD25, "-99.99"),
        OrMissing(g.hasDiameter, Fixed(g.logD25Error, 2), "-9.99"),
        Fixed(-std::log10(g.axisRatio), 2),
        OrMissing(g.hasDiameter, Fixed(d25Arcmin, 2), "-99.99"),
        OrMissing(absKnown, Fixed(g.absMagB, 2), "-99.99"),
        OrMissing(g.hasMagnitude, Fixed(g.btMag, 2), "-99.99"),
        OrMissing(g.hasMagnitude, Fixed(g.btMagError, 2), "-9.99"),
    };
    text += Row(kPgcColumns, values) + "\n";
  }
  return text;
}

std::string CoordFileText(const std::vector<SampleGalaxy>& galaxies, std::uint64_t seed) {
  std::vector<std::string> notes = {
      "Distances follow from zcos in a flat universe with H0 = 70 km/s/Mpc and Omega_m = 0.3:",
      "Dlum = (1 + zcos) Dcom and Ddiam = Dcom / (1 + zcos). The velocities add a random peculiar",
      "motion of about 180 km/s to c zcos. vLG and vCMB are first-order corrections.",
  };
  notes.insert(notes.end(), kMissingNote.begin(), kMissingNote.end());
  std::string text = Header("File 2 of 3, KALDO_coord_redshift.txt: positions, velocities and distances.",
                            kCoordColumns, notes, kCoordHeaderLines, seed);
  for (const SampleGalaxy& g : galaxies) {
    // One flag covers velocities, redshifts and distances alike, so a galaxy without a redshift
    // has the missing marker in all of them but keeps its position columns.
    const bool z = g.hasRedshift;
    // A velocity error of 200 km/s at c z gives the distance-modulus error.
    const double dmError = std::min(1.0, 5.0 / std::log(10.0) * 200.0 / std::max(200.0, g.vHelioKms));
    // Same order as kCoordColumns. For dmError, 5 / ln 10 is about 2.171, so 2000 km/s gives 2.171
    // * 200 / 2000 = 0.217 mag. Velocities below 200, negative ones included, count as 200, which
    // avoids a division by zero; the result, 2.171, is then capped at 1.
    const std::string values[] = {
        PgcField(g.pgc),
        Microdegrees(g.raMicrodeg),
        Microdegrees(g.decMicrodeg),
        Fixed(g.galLongitudeDeg, 5),
        Fixed(g.galLatitudeDeg, 5),
        RaSexagesimal(g.raMicrodeg),
        DecSexagesimal(g.decMicrodeg),
        OrMissing(z, Fixed(g.vHelioKms, 1), "-9999"),
        OrMissing(z, Fixed(g.vErrorKms, 1), "-9999"),
        OrMissing(z, Fixed(g.vHelioKms / kLightSpeedKms, 7), "-9999"),
        OrMissing(z, Fixed(g.vLocalGroupKms, 1), "-9999"),
        OrMissing(z, Fixed(g.vCmbKms, 1), "-9999"),
        OrMissing(z, Fixed(g.redshift, 7), "-9999"),
        OrMissing(z, Fixed(g.distanceModulus, 3), "-9999"),
        OrMissing(z, Fixed(dmError, 3), "-9999"),
        OrMissing(z, Fixed(g.dComMpc, 4), "-9999"),
        OrMissing(z, Fixed(g.dLumMpc, 4), "-9999"),
        OrMissing(z, Fixed(g.dDiamMpc, 4), "-9999"),
    };
    text += Row(kCoordColumns, values) + "\n";
  }
  return text;
}

std::string HyperLedaFileText(const std::vector<SampleGalaxy>& galaxies, std::uint64_t seed) {
  std::vector<std::string> notes = {
      "pName is the name the viewer shows besides the PGC designation. It may start with blanks",
      "and its number may or may not be padded with zeros, as in the catalogues it comes from.",
  };
  notes.insert(notes.end(), kMissingNote.begin(), kMissingNote.end());
  std::string text = Header("File 3 of 3, KALDO_HyperLeda.txt: further measurements and the principal names.",
                            kHyperLedaColumns, notes, kHyperLedaHeaderLines, seed);
  for (const SampleGalaxy& g : galaxies) {
    const bool z = g.hasRedshift;
    // The Virgo-infall correction: up to 200 km/s towards the cluster (l = 284, b = 74).
    const double lRad = g.galLongitudeDeg * kDeg;
    const double bRad = g.galLatitudeDeg * kDeg;
    // The cosine of the angle on the sky between the galaxy and the cluster, so it runs from 1
    // towards it to -1 away from it, and the correction from +200 to -200 km/s. At the galactic
    // pole, b = 90, it is sin(74.5) = 0.964, which adds about 193 km/s.
    const double towardsVirgo =
        std::sin(bRad) * std::sin(74.5 * kDeg) + std::cos(bRad) * std::cos(74.5 * kDeg) * std::cos(lRad - 283.8 * kDeg);
    // Same order as kHyperLedaColumns. Right ascension is in hours here, 15 degrees each:
    // 187500000 microdegrees are 187.5 degrees, written as 12.5000000. The object type depends
    // only on the number, so multiples of 37 are marked M on every run.
    const std::string values[] = {
        PgcField(g.pgc),
        Fixed(static_cast<double>(g.raMicrodeg) * 1e-6 / 15.0, 7),
        Microdegrees(g.decMicrodeg),
        Fixed(g.stageT, 1),
        Fixed(g.stageTError, 1),
        OrMissing(g.hasDiameter, Fixed(g.logD25, 2), "-99.99"),
        Fixed(-std::log10(g.axisRatio), 2),
        Fixed(g.positionAngleDeg, 1),
        Fixed(g.inclinationDeg, 1),
        OrMissing(g.hasMagnitude, Fixed(g.btMag, 2), "-99.99"),
        OrMissing(g.hasMagnitude, Fixed(g.btMagError, 2), "-9.99"),
        Fixed(g.extinctionB, 2),
        OrMissing(z, Fixed(g.vHelioKms, 1), "-9999"),
        OrMissing(z, Fixed(g.vLocalGroupKms + 200.0 * towardsVirgo, 1), "-9999"),
        OrMissing(z, Fixed(g.distanceModulus, 3), "-9999"),
        OrMissing(z && g.hasMagnitude, Fixed(g.absMagB, 2), "-99.99"),
        Fixed(g.colourBV, 2),
        g.number % 37 == 0 ? "M" : "G",
        g.principalName,
    };
    text += Row(kHyperLedaColumns, values) + "\n";
  }
  return text;
}

// The folders must already exist, as none is created here. The files are replaced one after
// another, and a failure throws at once: those already renamed stay, and the later ones are not
// touched.
void WriteDataFiles(const std::filesystem::path& dir, const std::vector<SampleGalaxy>& galaxies,
                    std::uint64_t seed) {
  auto write = [&](const char* relativePath, const std::string& text) {
    const std::filesystem::path target = dir / relativePath;
    // The temporary file stands beside its target, so the rename stays within one folder, and a
    // failed write leaves the previous target as it was.
    std::filesystem::path temporary = target;
    temporary += ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) throw SampleError("write", temporary, std::strerror(errno));
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Saved now because fclose may change errno.
    const int writeErrno = errno;
    // fclose comes first in the condition so that it runs even after a short write; the other way
    // round, the file would stay open. Its result counts too, since buffered bytes may reach the
    // disk only then and fail there.
    if (std::fclose(file) != 0 || !written) {
      // After a short write the earlier error is the cause; otherwise the close itself failed and
      // errno is its own.
      const int err = written ? errno : writeErrno;
      std::remove(temporary.c_str());
      throw SampleError("write", temporary, std::strerror(err));
    }
    // The error_code form does not throw on a failed rename, which leaves room to delete the
    // temporary file and report a SampleError like the other failures.
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
      std::remove(temporary.c_str());
      throw SampleError("write", target, ec.message());
    }
  };
  write(kPgcFile, PgcFileText(galaxies, seed));
  write(kCoordFile, CoordFileText(galaxies, seed));
  write(kHyperLedaFile, HyperLedaFileText(galaxies, seed));
}

}  // namespace kaldo::sample
