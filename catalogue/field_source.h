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

// One table's field: the data file (index into kDataFiles), its first column (1-based) and width
// in characters, and its name in messages. The one place these are written: loading, the sample
// catalogue's writer and the tests' data files all take them from here.
struct FieldColumns {
  TableOf table;
  std::size_t file;
  std::size_t first;
  std::size_t width;
  std::string_view name;

  constexpr std::size_t last() const { return first + width - 1; }
};

// Each file's fields in the order a row stores them.
inline constexpr std::array<FieldColumns, 10> kFieldColumns{{
    {&Catalogue::PGC_ar, 0, 1, 10, "PGC designation"},
    {&Catalogue::expType_ar, 0, 40, 7, "type code"},
    {&Catalogue::D25_ar, 0, 53, 6, "diameter"},
    {&Catalogue::BTmag_ar, 0, 89, 6, "B magnitude"},
    {&Catalogue::RA_ar, 1, 12, 11, "RA"},
    {&Catalogue::DEC_ar, 1, 24, 11, "Dec"},
    {&Catalogue::Dcom_ar, 1, 159, 8, "comoving distance"},
    {&Catalogue::Dlum_ar, 1, 171, 8, "luminosity distance"},
    {&Catalogue::Ddiam_ar, 1, 183, 8, "angular-diameter distance"},
    {&Catalogue::pName_ar, 2, 146, 9, "principal name"},
}};

// The last column any field reaches: what of a row loading needs.
inline constexpr std::size_t kLastFieldColumn = [] {
  std::size_t last = 0;
  for (const FieldColumns& columns : kFieldColumns) last = std::max(last, columns.last());
  return last;
}();

static_assert(
    [] {
      for (const FieldColumns& columns : kFieldColumns) {
        if (columns.width > FieldText::kMaxChars || columns.file >= kDataFiles.size()) return false;
      }
      return true;
    }(),
    "every field fits a FieldText and is read from one of the data files");

// The columns `table` is read from; RangeError for a table that no file fills.
constexpr const FieldColumns& ColumnsOf(TableOf table) {
  for (const FieldColumns& columns : kFieldColumns) {
    if (columns.table == table) return columns;
  }
  throw RangeError();
}

// The line of galaxy `idx`'s row in the file that `table` is read from.
SourceLine LineOf(TableOf table, std::int32_t idx);

// "RA of galaxy 2236 (data/KALDO_coord_redshift.txt, line 2289)"; a row beyond the end of a
// short file says how many rows the file held.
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
