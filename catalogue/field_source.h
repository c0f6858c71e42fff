// Where every catalogue field comes from: its data file, header lines and columns, and the name a
// user knows it by. Loading reads the columns from here, and a failure on a galaxy's field names
// the file and line it was read from.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue.h"
#include "errors.h"
#include "text.h"

namespace kaldo {

// The three data files, relative to the root folder, in the order they are read.
inline constexpr const char* kPgcFile = "data/KALDO_PGC.txt";
inline constexpr const char* kCoordFile = "data/KALDO_coord_redshift.txt";
inline constexpr const char* kHyperLedaFile = "data/KALDO_HyperLeda.txt";
// The header lines before the first data row of each.
inline constexpr int kPgcHeaderLines = 45;
inline constexpr int kCoordHeaderLines = 53;
inline constexpr int kHyperLedaHeaderLines = 45;

struct DataFile {
  const char* path;
  int headerLines;
};
inline constexpr std::array<DataFile, kDataFileCount> kDataFiles{{
    {kPgcFile, kPgcHeaderLines},
    {kCoordFile, kCoordHeaderLines},
    {kHyperLedaFile, kHyperLedaHeaderLines},
}};

using TableOf = TextTable Catalogue::*;

// One field of a data row: the data file (index into kDataFiles), its first column (1-based) and
// width in characters, and its name in messages. The one place these are written: loading, the
// sample catalogue's writer, the tests' data files and the exports all take them from here.
struct FieldColumns {
  // The catalogue table it fills; none for a further column, which fills `further[slot]`.
  TableOf table;
  std::size_t file;
  std::size_t first;
  std::size_t width;
  std::string_view name;
  // The files' own label of the column, as their headers list it.
  std::string_view label;
  // How an export carries the field as it stands: its key (none: not carried as it stands), its
  // unit in VOUnit spelling, UCD and description, and whether it holds whole numbers.
  std::string_view key = {};
  std::string_view unit = {};
  std::string_view ucd = {};
  std::string_view description = {};
  bool whole = false;
  // The text the files write for a value they do not have; none when every row has one.
  std::string_view missing = {};
  std::size_t slot = 0;

  constexpr std::size_t last() const { return first + width - 1; }
  // The table that holds this field of every galaxy.
  TextTable& In(Catalogue& cat) const { return table != nullptr ? cat.*table : cat.further[slot]; }
  const TextTable& In(const Catalogue& cat) const { return table != nullptr ? cat.*table : cat.further[slot]; }
};

// The markers the files write for missing values.
inline constexpr std::string_view kNoMeasure = "-99.99";
inline constexpr std::string_view kNoUncertainty = "-9.99";
inline constexpr std::string_view kNoVelocity = "-9999";

inline constexpr std::size_t kFieldColumnCount = 10 + kFurtherFieldCount;

// Each file's fields in the order a row stores them, the further columns numbered in this order.
inline constexpr std::array<FieldColumns, kFieldColumnCount> kFieldColumns = [] {
  std::array<FieldColumns, kFieldColumnCount> columns{{
      {&Catalogue::PGC_ar, 0, 1, 10, "PGC designation", "PGC"},
      {nullptr, 0, 12, 5, "stage index", "T", "t", "", "src.morph.type",
       "Numerical stage index T, -5 (elliptical) to 10 (irregular), from KALDO_PGC.txt"},
      {nullptr, 0, 18, 4, "stage index uncertainty", "e_T", "e_t", "", "stat.error;src.morph.type",
       "Uncertainty of the stage index T, from KALDO_PGC.txt"},
      {nullptr, 0, 23, 5, "inclination", "incl", "incl_deg", "deg", "src.orbital.inclination",
       "Inclination of the disc to the line of sight, from KALDO_PGC.txt"},
      {nullptr, 0, 29, 5, "position angle", "PA", "pa_deg", "deg", "pos.posAng",
       "Position angle of the major axis, north through east, from KALDO_PGC.txt"},
      {nullptr, 0, 35, 4, "number of classifications", "nCl", "n_class", "", "meta.number",
       "Number of morphological classifications averaged, from KALDO_PGC.txt", true},
      {&Catalogue::expType_ar, 0, 40, 7, "type code", "expType"},
      {nullptr, 0, 48, 4, "axis ratio", "b/a", "axis_ratio", "", "phys.size.axisRatio",
       "Apparent axis ratio b/a, from KALDO_PGC.txt"},
      {&Catalogue::D25_ar, 0, 53, 6, "diameter", "logD25", "logd25", "", "phys.angSize",
       "Decimal logarithm of the isophotal diameter D25 in units of 0.1 arcmin, from KALDO_PGC.txt", false,
       kNoMeasure},
      {nullptr, 0, 60, 5, "diameter uncertainty", "e_D25", "e_logd25", "", "stat.error;phys.angSize",
       "Uncertainty of logd25 (decimal logarithm), from KALDO_PGC.txt", false, kNoUncertainty},
      {nullptr, 0, 66, 6, "axis ratio logarithm", "logR25", "logr25", "", "phys.size.axisRatio",
       "Decimal logarithm of the axis ratio a/b, from KALDO_PGC.txt"},
      {nullptr, 0, 73, 6, "listed diameter", "D25", "d25_listed_arcmin", "arcmin", "phys.angSize",
       "Isophotal diameter D25 as KALDO_PGC.txt lists it", false, kNoMeasure},
      {nullptr, 0, 80, 8, "absolute magnitude", "MB", "abs_mag_b", "mag", "phys.magAbs;em.opt.B",
       "Absolute B magnitude, from KALDO_PGC.txt", false, kNoMeasure},
      {&Catalogue::BTmag_ar, 0, 89, 6, "B magnitude", "BTmag", {}, {}, {}, {}, false, kNoMeasure},
      {nullptr, 0, 96, 5, "B magnitude uncertainty", "e_BT", "e_btmag", "mag", "stat.error;phot.mag;em.opt.B",
       "Uncertainty of the total B magnitude, from KALDO_PGC.txt", false, kNoUncertainty},

      {&Catalogue::RA_ar, 1, 12, 11, "RA", "RA"},
      {&Catalogue::DEC_ar, 1, 24, 11, "Dec", "DEC"},
      {nullptr, 1, 36, 10, "galactic longitude", "GLON", "glon_deg", "deg", "pos.galactic.lon",
       "Galactic longitude, from KALDO_coord_redshift.txt"},
      {nullptr, 1, 47, 10, "galactic latitude", "GLAT", "glat_deg", "deg", "pos.galactic.lat",
       "Galactic latitude, from KALDO_coord_redshift.txt"},
      {nullptr, 1, 82, 9, "heliocentric velocity", "vhel", "vhel_kms", "km/s", "spect.dopplerVeloc;pos.heliocentric",
       "Heliocentric radial velocity, from KALDO_coord_redshift.txt", false, kNoVelocity},
      {nullptr, 1, 92, 6, "velocity uncertainty", "e_vhel", "e_vhel_kms", "km/s", "stat.error;spect.dopplerVeloc",
       "Uncertainty of the heliocentric velocity, from KALDO_coord_redshift.txt", false, kNoVelocity},
      {nullptr, 1, 99, 10, "heliocentric redshift", "zhel", "zhel", "", "src.redshift;pos.heliocentric",
       "Heliocentric redshift, vhel / c, from KALDO_coord_redshift.txt", false, kNoVelocity},
      {nullptr, 1, 110, 9, "Local Group velocity", "vLG", "vlg_kms", "km/s", "spect.dopplerVeloc;pos.lg",
       "Velocity relative to the Local Group, from KALDO_coord_redshift.txt", false, kNoVelocity},
      {nullptr, 1, 120, 9, "CMB velocity", "vCMB", "vcmb_kms", "km/s", "spect.dopplerVeloc",
       "Velocity relative to the cosmic microwave background, from KALDO_coord_redshift.txt", false, kNoVelocity},
      {nullptr, 1, 130, 10, "cosmological redshift", "zcos", "zcos", "", "src.redshift",
       "Cosmological redshift the distances are computed from, from KALDO_coord_redshift.txt", false, kNoVelocity},
      {nullptr, 1, 141, 8, "distance modulus", "DM", "dist_mod", "mag", "phot.mag.distMod",
       "Distance modulus, from KALDO_coord_redshift.txt", false, kNoVelocity},
      {nullptr, 1, 150, 6, "distance modulus uncertainty", "e_DM", "e_dist_mod", "mag", "stat.error;phot.mag.distMod",
       "Uncertainty of the distance modulus, from KALDO_coord_redshift.txt", false, kNoVelocity},
      {&Catalogue::Dcom_ar, 1, 159, 8, "comoving distance", "Dcom", "dcom_mpc", "Mpc", "pos.distance",
       "Comoving distance, from KALDO_coord_redshift.txt", false, kNoVelocity},
      {&Catalogue::Dlum_ar, 1, 171, 8, "luminosity distance", "Dlum", "dlum_mpc", "Mpc", "pos.distance",
       "Luminosity distance, from KALDO_coord_redshift.txt", false, kNoVelocity},
      {&Catalogue::Ddiam_ar, 1, 183, 8, "angular-diameter distance", "Ddiam", "ddiam_mpc", "Mpc", "pos.distance",
       "Angular-diameter distance, from KALDO_coord_redshift.txt", false, kNoVelocity},

      {nullptr, 2, 12, 10, "right ascension in hours", "al2000", "hl_ra_h", "h", "pos.eq.ra",
       "Right ascension (J2000) in decimal hours, from KALDO_HyperLeda.txt"},
      {nullptr, 2, 23, 10, "declination", "de2000", "hl_dec_deg", "deg", "pos.eq.dec",
       "Declination (J2000), from KALDO_HyperLeda.txt"},
      {nullptr, 2, 34, 5, "stage index", "t", "hl_t", "", "src.morph.type",
       "Numerical stage index, from KALDO_HyperLeda.txt"},
      {nullptr, 2, 40, 4, "stage index uncertainty", "e_t", "hl_e_t", "", "stat.error;src.morph.type",
       "Uncertainty of the stage index, from KALDO_HyperLeda.txt"},
      {nullptr, 2, 45, 6, "diameter", "logd25", "hl_logd25", "", "phys.angSize",
       "Decimal logarithm of D25 in units of 0.1 arcmin, from KALDO_HyperLeda.txt", false, kNoMeasure},
      {nullptr, 2, 52, 6, "axis ratio logarithm", "logr25", "hl_logr25", "", "phys.size.axisRatio",
       "Decimal logarithm of the axis ratio a/b, from KALDO_HyperLeda.txt"},
      {nullptr, 2, 59, 5, "position angle", "pa", "hl_pa_deg", "deg", "pos.posAng",
       "Position angle of the major axis, from KALDO_HyperLeda.txt"},
      {nullptr, 2, 65, 5, "inclination", "incl", "hl_incl_deg", "deg", "src.orbital.inclination",
       "Inclination of the disc to the line of sight, from KALDO_HyperLeda.txt"},
      {nullptr, 2, 71, 6, "B magnitude", "bt", "hl_btmag", "mag", "phot.mag;em.opt.B",
       "Total B magnitude, from KALDO_HyperLeda.txt", false, kNoMeasure},
      {nullptr, 2, 78, 5, "B magnitude uncertainty", "e_bt", "hl_e_btmag", "mag", "stat.error;phot.mag;em.opt.B",
       "Uncertainty of the total B magnitude, from KALDO_HyperLeda.txt", false, kNoUncertainty},
      {nullptr, 2, 84, 5, "galactic extinction", "ag", "hl_ag_mag", "mag", "phys.absorption.gal;em.opt.B",
       "Galactic extinction in B, from KALDO_HyperLeda.txt"},
      {nullptr, 2, 90, 9, "heliocentric velocity", "v", "hl_vhel_kms", "km/s", "spect.dopplerVeloc;pos.heliocentric",
       "Heliocentric radial velocity, from KALDO_HyperLeda.txt", false, kNoVelocity},
      {nullptr, 2, 100, 9, "Virgo-infall velocity", "vvir", "hl_vvir_kms", "km/s", "spect.dopplerVeloc",
       "Velocity corrected for infall towards the Virgo Cluster, from KALDO_HyperLeda.txt", false, kNoVelocity},
      {nullptr, 2, 110, 7, "redshift distance modulus", "modz", "hl_dist_mod", "mag", "phot.mag.distMod",
       "Distance modulus from the redshift, from KALDO_HyperLeda.txt", false, kNoVelocity},
      {nullptr, 2, 118, 7, "absolute magnitude", "mabs", "hl_abs_mag_b", "mag", "phys.magAbs;em.opt.B",
       "Absolute B magnitude, from KALDO_HyperLeda.txt", false, kNoMeasure},
      {nullptr, 2, 126, 5, "colour", "bvtc", "hl_bv_mag", "mag", "phot.color;em.opt.B;em.opt.V",
       "Corrected B-V colour, from KALDO_HyperLeda.txt"},
      {&Catalogue::pName_ar, 2, 146, 9, "principal name", "pName"},
  }};
  std::size_t slot = 0;
  for (FieldColumns& c : columns) {
    if (c.table == nullptr) c.slot = slot++;
  }
  return columns;
}();

// The last column any field reaches: what of a row loading needs.
inline constexpr std::size_t kLastFieldColumn = [] {
  std::size_t last = 0;
  for (const FieldColumns& columns : kFieldColumns) last = std::max(last, columns.last());
  return last;
}();

static_assert(
    [] {
      std::size_t further = 0;
      for (const FieldColumns& columns : kFieldColumns) {
        if (columns.width > FieldText::kMaxChars || columns.file >= kDataFiles.size()) return false;
        if (columns.table == nullptr && (++further > kFurtherFieldCount || columns.key.empty())) return false;
      }
      return further == kFurtherFieldCount;
    }(),
    "every field fits a FieldText and is read from one of the data files; every further column is "
    "one the catalogue holds and an export carries");

// The columns `table` is read from; RangeError for a table that no file fills.
constexpr const FieldColumns& ColumnsOf(TableOf table) {
  for (const FieldColumns& columns : kFieldColumns) {
    if (columns.table == table) return columns;
  }
  throw RangeError();
}

// The column an export carries under `key`; RangeError for a key that no column has.
constexpr const FieldColumns& ColumnsKeyed(std::string_view key) {
  for (const FieldColumns& columns : kFieldColumns) {
    if (columns.key == key) return columns;
  }
  throw RangeError();
}

// The line of galaxy `idx`'s row in the file that `table` (or `columns`) is read from.
SourceLine LineOf(const FieldColumns& columns, std::int32_t idx);
SourceLine LineOf(TableOf table, std::int32_t idx);

// "RA of galaxy 2236 (data/KALDO_coord_redshift.txt, line 2289)"; a row beyond the end of a
// short file says how many rows the file held.
std::string FieldPlace(const Catalogue& cat, const FieldColumns& columns, std::int32_t idx);
std::string FieldPlace(const Catalogue& cat, TableOf table, std::int32_t idx);

// Runs `build` on galaxy `idx`'s `fields`. A RangeError or ConversionError from it is raised again
// naming the galaxy, the field and its line: for a conversion error the first of `fields` (in the
// order `build` parses them) whose left-trimmed text is the rejected one, as every field before
// it parsed; otherwise the first of `fields`.
template <typename Build>
decltype(auto) WithFieldPlace(const Catalogue& cat, std::int32_t idx, std::initializer_list<TableOf> fields,
                              Build&& build) {
  try {
    return std::forward<Build>(build)();
  } catch (const RangeError& e) {
    const TableOf field = *fields.begin();
    throw RangeError(e, LineOf(field, idx), FieldPlace(cat, field, idx));
  } catch (const ConversionError& e) {
    TableOf field = *fields.begin();
    for (const TableOf candidate : fields) {
      if (Utf16ToUtf8(TrimLeftControl((cat.*candidate)[idx])) == e.text()) {
        field = candidate;
        break;
      }
    }
    throw ConversionError(e, LineOf(field, idx), FieldPlace(cat, field, idx));
  }
}

}  // namespace kaldo
