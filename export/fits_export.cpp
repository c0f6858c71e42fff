#include "fits_export.h"

#include <fitsio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <variant>

#include "catalogue/errors.h"
#include "catalogue/text.h"
#include "number_columns.h"

namespace kaldo::exports {

namespace {

// The integer that stands for a missing whole number: no value the data files hold comes near it.
constexpr std::int32_t kNullInteger = std::numeric_limits<std::int32_t>::min();

// A column of the table: what its header cards say and how a row's cell is found.
struct Column {
  std::string name;
  char form = 'A';  // 'J' (32-bit integer), 'D' (64-bit real) or 'A' (text)
  std::string_view unit;
  std::string_view ucd;
  std::string_view description;
  std::function<Cell(const ExportRow&)> value;
};

// TUNITn: the FITS standard lets no prefix stand before the light year, so FITS readers want the
// factor written out; every other unit the columns use is spelt alike in both vocabularies.
std::string_view FitsUnit(std::string_view vounit) {
  if (vounit == "Mlyr") return "10**6 lyr";
  if (vounit == "klyr") return "10**3 lyr";
  return vounit;
}

char FormOf(std::string_view datatype) {
  if (datatype == "int") return 'J';
  if (datatype == "double") return 'D';
  return 'A';
}

Column ColumnOf(const NumberColumn& field, std::function<Cell(const ExportRow&)> value) {
  return {std::string(field.key), FormOf(field.datatype), FitsUnit(field.unit), field.ucd, field.description,
          std::move(value)};
}

// The columns in the CSV's order: number, PGC field, the window's texts, the error, the values.
std::vector<Column> Columns() {
  std::vector<Column> columns;
  columns.push_back(ColumnOf(kNumberField, [](const ExportRow& row) { return Cell(row.record.number); }));
  columns.push_back(ColumnOf(kPgcField, [](const ExportRow& row) { return Cell(row.record.pgcField); }));
  for (std::size_t i = 0; i < kTextCount; ++i) {
    columns.push_back(
        ColumnOf(TextField(kTextColumns[i]), [i](const ExportRow& row) { return Cell(row.record.texts[i]); }));
  }
  columns.push_back(ColumnOf(kErrorField, [](const ExportRow& row) { return Cell(row.ErrorColumn()); }));
  for (const NumberColumn& column : kNumberColumns) {
    columns.push_back(ColumnOf(column, [&column](const ExportRow& row) { return column.value(row.numbers); }));
  }
  return columns;
}

// Turns a CFITSIO status into FitsError, with the messages CFITSIO stacked up for it.
void Check(int status) {
  if (status == 0) return;
  char text[FLEN_STATUS];
  fits_get_errstatus(status, text);
  std::string reason = text;
  char message[FLEN_ERRMSG];
  while (fits_read_errmsg(message) != 0) {
    reason += "; ";
    reason += message;
  }
  throw FitsError(reason);
}

struct FreeDeleter {
  void operator()(void* memory) const { std::free(memory); }
};

// The memory file CFITSIO writes into, grown with realloc; closed (never left open) before its
// bytes are read.
class MemoryFits {
 public:
  MemoryFits() {
    int status = 0;
    fits_create_memfile(&file_, &memory_, &size_, kBlock, &std::realloc, &status);
    Check(status);
  }
  MemoryFits(const MemoryFits&) = delete;
  MemoryFits& operator=(const MemoryFits&) = delete;
  ~MemoryFits() {
    if (file_ != nullptr) {
      int status = 0;
      fits_close_file(file_, &status);
    }
    std::free(memory_);
  }

  fitsfile* get() const { return file_; }

  // Closes the file and appends its bytes: every HDU up to the end of the last one's data.
  void AppendTo(std::string& out) {
    int status = 0;
    LONGLONG headerStart = 0;
    LONGLONG dataStart = 0;
    LONGLONG dataEnd = 0;
    fits_get_hduaddrll(file_, &headerStart, &dataStart, &dataEnd, &status);
    fitsfile* file = std::exchange(file_, nullptr);
    fits_close_file(file, &status);
    Check(status);
    const std::unique_ptr<void, FreeDeleter> memory(std::exchange(memory_, nullptr));
    out.append(static_cast<const char*>(memory.get()), static_cast<std::size_t>(dataEnd));
  }

 private:
  static constexpr std::size_t kBlock = 2880;  // a FITS block; CFITSIO grows the memory by more when it must

  fitsfile* file_ = nullptr;
  void* memory_ = nullptr;
  std::size_t size_ = 0;
};

std::string Numbered(std::string_view keyword, std::size_t column) {
  return std::string(keyword) + std::to_string(column + 1);
}

// TFORMn: the type letter, with a text column's width in bytes before it (at least one byte).
std::string FormOf(const Column& column, const std::vector<Cell>& cells) {
  if (column.form != 'A') return std::string(1, column.form);
  std::size_t width = 1;
  for (const Cell& cell : cells) {
    if (const auto* text = std::get_if<std::string>(&cell)) width = std::max(width, QuotableText(*text).size());
  }
  return std::to_string(width) + 'A';
}

// CFITSIO takes texts as C strings it does not change but does not declare const.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size());
  for (std::string& text : texts) pointers.push_back(text.data());
  return pointers;
}

void WriteColumn(fitsfile* file, std::size_t index, char form, const std::vector<Cell>& cells, int& status) {
  const int number = static_cast<int>(index + 1);
  const auto rows = static_cast<LONGLONG>(cells.size());
  if (form == 'J') {
    std::vector<std::int32_t> values;
    values.reserve(cells.size());
    for (const Cell& cell : cells) {
      const auto* value = std::get_if<std::int32_t>(&cell);
      values.push_back(value != nullptr ? *value : kNullInteger);
    }
    fits_write_col(file, TINT, number, 1, 1, rows, values.data(), &status);
  } else if (form == 'D') {
    std::vector<double> values;
    values.reserve(cells.size());
    for (const Cell& cell : cells) {
      const auto* value = std::get_if<double>(&cell);
      values.push_back(value != nullptr ? *value : std::nan(""));
    }
    fits_write_col(file, TDOUBLE, number, 1, 1, rows, values.data(), &status);
  } else {
    std::vector<std::string> texts;
    texts.reserve(cells.size());
    for (const Cell& cell : cells) {
      // A FITS text ends at its first NUL, so a NUL from a data file is written as its symbol.
      const auto* text = std::get_if<std::string>(&cell);
      texts.push_back(text != nullptr ? QuotableText(*text) : std::string());
    }
    std::vector<char*> pointers = Pointers(texts);
    fits_write_col_str(file, number, 1, 1, rows, pointers.data(), &status);
  }
}

// Header cards hold printable ASCII only, so any other character (a letter of a folder's name, a
// tab) is written as its code point, "<U+00F6>", rather than lost.
std::string CardText(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (const char32_t c : Utf8ToUtf32(utf8)) {
    if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
    } else {
      char code[16];
      std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
      text += code;
    }
  }
  return text;
}

// COMMENT cards of `text`, broken at blanks so that no word is cut between two cards.
void WriteComment(fitsfile* file, std::string_view text, int& status) {
  constexpr std::size_t kCommentWidth = 72;
  const std::string ascii = CardText(text);
  // CFITSIO writes no card for an empty comment; a blank one keeps the paragraphs apart.
  std::string_view rest = ascii.empty() ? std::string_view(" ") : std::string_view(ascii);
  do {
    std::size_t cut = rest.size();
    if (cut > kCommentWidth) {
      cut = rest.rfind(' ', kCommentWidth);
      if (cut == std::string_view::npos || cut == 0) cut = kCommentWidth;
    }
    fits_write_comment(file, std::string(rest.substr(0, cut)).c_str(), &status);
    rest.remove_prefix(cut);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  } while (!rest.empty());
}

// Where the table comes from, right after the cards FITS demands: the headline first (for a
// synthetic sample, the note saying so), then what wrote it, when, from which folder and
// selection, and each data file's own description.
void WriteProvenance(fitsfile* file, const Provenance& provenance, int& status) {
  WriteComment(file, ProvenanceHeadline(provenance), status);
  // FITS dates are UTC without a zone letter.
  std::string date = provenance.date;
  if (date.ends_with('Z')) date.pop_back();
  fits_write_key_str(file, "DATE", date.c_str(), "when the table was written (UTC)", &status);
  fits_write_key_longstr(file, "CREATOR", CardText(provenance.program + " " + provenance.version).c_str(),
                         "program that wrote the table", &status);
  fits_write_key_longstr(file, "CATALOG", CardText(provenance.catalogueFolder).c_str(),
                         "catalogue folder the galaxies were read from", &status);
  fits_write_key_longstr(file, "SELECTN", CardText(provenance.selection).c_str(), "the galaxies exported", &status);
  fits_write_key_log(file, "SYNTHETC", provenance.synthetic ? 1 : 0, "the data files call their galaxies invented",
                     &status);
  for (const DataFileDescription& description : provenance.dataFiles) {
    if (description.lines.empty()) continue;
    WriteComment(file, description.file + " describes itself:", status);
    for (const std::string& line : description.lines) WriteComment(file, line, status);
  }
}

}  // namespace

void AppendFits(std::string& out, const std::vector<ExportRow>& rows, std::string_view tableName,
                const Provenance& provenance) {
  static const std::vector<Column> columns = Columns();

  std::vector<std::vector<Cell>> cells(columns.size());
  for (std::size_t c = 0; c < columns.size(); ++c) {
    cells[c].reserve(rows.size());
    for (const ExportRow& row : rows) cells[c].push_back(columns[c].value(row));
  }

  std::vector<std::string> names;
  std::vector<std::string> forms;
  std::vector<std::string> units;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    names.push_back(columns[c].name);
    forms.push_back(FormOf(columns[c], cells[c]));
    units.emplace_back(columns[c].unit);
  }
  std::vector<char*> namePointers = Pointers(names);
  std::vector<char*> formPointers = Pointers(forms);
  std::vector<char*> unitPointers = Pointers(units);

  MemoryFits fits;
  fitsfile* file = fits.get();
  int status = 0;
  // An empty primary array: the table is the first extension, where every FITS reader looks.
  fits_create_img(file, BYTE_IMG, 0, nullptr, &status);
  const std::string extension(tableName);
  fits_create_tbl(file, BINARY_TBL, static_cast<LONGLONG>(rows.size()), static_cast<int>(columns.size()),
                  namePointers.data(), formPointers.data(), unitPointers.data(), extension.c_str(), &status);
  WriteProvenance(file, provenance, status);
  // Values longer than one card holds (most descriptions) continue on CONTINUE cards.
  fits_write_key_str(file, "LONGSTRN", "OGIP 1.0", "long texts continue on CONTINUE cards", &status);
  for (std::size_t c = 0; c < columns.size() && status == 0; ++c) {
    const Column& column = columns[c];
    if (column.form == 'J') {
      long null = kNullInteger;
      fits_write_key(file, TLONG, Numbered("TNULL", c).c_str(), &null, "missing value", &status);
    }
    if (!column.ucd.empty()) {
      fits_write_key_str(file, Numbered("TUCD", c).c_str(), std::string(column.ucd).c_str(), nullptr, &status);
    }
    fits_write_key_longstr(file, Numbered("TCOMM", c).c_str(), std::string(column.description).c_str(), nullptr,
                           &status);
  }
  // The header is complete before any data, so that CFITSIO never moves the rows to make room.
  for (std::size_t c = 0; c < columns.size() && status == 0; ++c) WriteColumn(file, c, columns[c].form, cells[c], status);
  Check(status);
  fits.AppendTo(out);
}

}  // namespace kaldo::exports
