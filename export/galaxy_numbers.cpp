#include "galaxy_numbers.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string_view>

#include "astro/coord_transformations.h"
#include "astro/exact_supergalactic.h"
#include "astro/measurement_texts.h"
#include "astro/number_text.h"
#include "catalogue/errors.h"
#include "catalogue/file_url.h"
#include "catalogue/morphology_names.h"
#include "catalogue/picture_name.h"
#include "catalogue/text.h"

namespace kaldo::exports {

namespace {

void AddError(std::vector<std::string>& errors, std::string message) {
  if (std::find(errors.begin(), errors.end(), message) == errors.end()) errors.push_back(std::move(message));
}

// Runs `compute`; a field that fails leaves the value missing and its message in `errors`.
std::optional<long double> Attempt(std::vector<std::string>& errors,
                                   const std::function<std::optional<long double>()>& compute) {
  try {
    return compute();
  } catch (const KaldoError& e) {
    AddError(errors, e.what());
    return std::nullopt;
  }
}

// Exports carry doubles; a value beyond their range would come out as infinity.
std::optional<double> AsDouble(std::optional<long double> value, std::string_view key,
                               std::vector<std::string>& errors) {
  if (!value) return std::nullopt;
  if (!(std::fabs(*value) <= DBL_MAX)) {
    AddError(errors, std::string(key) + " is beyond the range of a double");
    return std::nullopt;
  }
  return static_cast<double>(*value);
}

// A numeric field as ParseNumber reads it; a field that does not parse is missing.
std::optional<long double> Parsed(std::u16string_view field, std::vector<std::string>& errors) {
  return Attempt(errors, [&] { return ParseNumber(TrimLeftControl(field)); });
}

// A value the data gives directly, as the double nearest to its decimal text: the long double
// that ParseNumber made would round a second time and could miss the nearest double by a bit.
std::optional<double> DataValue(std::u16string_view field, std::optional<long double> parsed, std::string_view key,
                                std::vector<std::string>& errors) {
  if (!parsed) return std::nullopt;
  // ParseNumber accepted the field, so it is ASCII: blanks, a sign, digits, ".", an exponent.
  std::string text;
  for (char16_t c : field) {
    if (c > u' ') text += static_cast<char>(c);
  }
  if (text.starts_with('+')) text.erase(0, 1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return AsDouble(parsed, key, errors);
  return value;
}

std::u16string_view Trimmed(std::u16string_view s) {
  s = TrimLeftControl(s);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  return s;
}

// "PGC0000212" -> 212.
std::optional<std::int32_t> PgcNumber(std::u16string_view field, std::vector<std::string>& errors) {
  const std::u16string_view s = Trimmed(field);
  std::string digits;
  if (s.starts_with(u"PGC")) {
    for (char16_t c : s.substr(3)) {
      if (c < u'0' || c > u'9') {
        digits.clear();
        break;
      }
      digits += static_cast<char>(c);
    }
  }
  std::int32_t number = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    AddError(errors, "'" + QuotableText(Utf16ToUtf8(s)) + "' holds no PGC number");
    return std::nullopt;
  }
  return number;
}

// A further column's field: its marker gives no value, anything else must be a number (a whole
// one where the column holds counts).
std::optional<double> ListedValue(const FieldColumns& columns, std::u16string_view field,
                                  std::vector<std::string>& errors) {
  const std::u16string_view trimmed = Trimmed(field);
  if (trimmed.empty() || (!columns.missing.empty() && trimmed == Utf8ToUtf16(columns.missing))) return std::nullopt;
  std::vector<std::string> fieldErrors;
  const std::optional<double> value = DataValue(field, Parsed(field, fieldErrors), columns.key, fieldErrors);
  if (value && columns.whole && *value != std::trunc(*value)) {
    fieldErrors.push_back("'" + QuotableText(Utf16ToUtf8(trimmed)) + "' is not a whole number");
  }
  for (const std::string& message : fieldErrors) AddError(errors, std::string(columns.label) + ": " + message);
  return fieldErrors.empty() ? value : std::nullopt;
}

// One note per marker, naming in column order the labels of the fields that hold it; the
// further columns left blank (a file without them) make one note more.
std::vector<std::string> MarkerNotes(const Catalogue& cat, std::int32_t number) {
  std::vector<std::pair<std::string_view, std::string>> byMarker;
  for (const FieldColumns& columns : kFieldColumns) {
    const std::u16string_view field = Trimmed(columns.In(cat)[number]);
    std::string_view marker;
    if (!columns.missing.empty() && field == Utf8ToUtf16(columns.missing)) {
      marker = columns.missing;
    } else if (!(columns.table == nullptr && field.empty()) || number > cat.dataRows[columns.file]) {
      // A row the file does not have is reported by the texts' error, not column by column.
      continue;
    }
    auto group = std::find_if(byMarker.begin(), byMarker.end(), [&](const auto& g) { return g.first == marker; });
    if (group == byMarker.end()) {
      byMarker.emplace_back(marker, std::string(columns.label));
    } else {
      group->second += ", " + std::string(columns.label);
    }
  }
  std::vector<std::string> notes;
  notes.reserve(byMarker.size());
  for (const auto& [marker, labels] : byMarker) {
    notes.push_back(labels + (marker.empty() ? " blank in the data" : " missing in the data (" + std::string(marker) + ")"));
  }
  return notes;
}

std::string PictureUrl(const Catalogue& cat, std::int32_t number, bool enhanced) {
  const std::u16string_view field = cat.PGC_ar[number];
  const std::optional<std::u16string> name = PictureFileName(field, enhanced);
  if (!name || Trimmed(field).empty() || cat.root.empty()) return {};
  return FileUrl(cat.root / "images" / Utf16ToUtf8(*name));
}

// The magnitude and sizes, which a selection needs without the rest of the columns.
struct Measures {
  std::optional<double> btmag;
  std::optional<double> distanceMly;
  std::optional<double> d25ArcMin;
  std::optional<double> diameterKly;
  // Unrounded, for the values computed from them.
  std::optional<long double> exactDistanceMly;
  std::optional<long double> exactD25ArcMin;
};

Measures MeasuresOf(const Catalogue& cat, std::int32_t number, std::vector<std::string>& errors) {
  Measures m;
  const std::u16string_view btmag = cat.BTmag_ar[number];
  if (TrimLeftControl(btmag) != u"-99.99") m.btmag = DataValue(btmag, Parsed(btmag, errors), "btmag", errors);

  m.exactDistanceMly = Attempt(
      errors, [&] { return MeanDistanceMly(cat.Dcom_ar[number], cat.Dlum_ar[number], cat.Ddiam_ar[number]); });
  m.distanceMly = AsDouble(m.exactDistanceMly, "distance_mly", errors);
  m.exactD25ArcMin = Attempt(errors, [&] { return D25ArcMin(cat.D25_ar[number]); });
  m.d25ArcMin = AsDouble(m.exactD25ArcMin, "d25_arcmin", errors);
  if (m.exactDistanceMly && m.exactD25ArcMin && *m.exactDistanceMly > 0.0L) {
    m.diameterKly = AsDouble(LinearDiameterKly(*m.exactD25ArcMin, *m.exactDistanceMly), "diameter_kly", errors);
  }
  return m;
}

}  // namespace

SelectionValues BuildSelectionValues(const Catalogue& cat, std::int32_t number) {
  std::vector<std::string> errors;
  const Measures m = MeasuresOf(cat, number, errors);
  return {m.btmag, m.distanceMly, m.diameterKly, m.d25ArcMin};
}

std::optional<std::int32_t> PgcNumberOf(std::u16string_view pgcField) {
  std::vector<std::string> ignored;
  return PgcNumber(pgcField, ignored);
}

GalaxyNumbers BuildGalaxyNumbers(const Catalogue& cat, std::int32_t number) {
  GalaxyNumbers n;
  std::vector<std::string>& errors = n.errors;
  // The first access checks the number before anything is built.
  n.pgcNumber = PgcNumber(cat.PGC_ar[number], errors);
  n.principalName = Utf16ToUtf8(Trimmed(cat.pName_ar[number]));

  const std::u16string_view code = cat.expType_ar[number];
  n.typeCode = Utf16ToUtf8(code);
  for (std::size_t group = 0; group < kMorphologyGroupCount; ++group) {
    const std::size_t position = group + 2;
    if (position > code.size()) continue;
    if (const SubsetInfo* info = SubsetSelectedBy(static_cast<int>(position), code[position - 1])) {
      n.morphology[group] = MorphologyName(info->id);
    }
  }

  const std::optional<long double> ra = Parsed(cat.RA_ar[number], errors);
  const std::optional<long double> dec = Parsed(cat.DEC_ar[number], errors);
  n.raDeg = DataValue(cat.RA_ar[number], ra, "ra_deg", errors);
  n.decDeg = DataValue(cat.DEC_ar[number], dec, "dec_deg", errors);
  const Measures measures = MeasuresOf(cat, number, errors);
  n.btmag = measures.btmag;
  n.distanceMly = measures.distanceMly;
  n.d25ArcMin = measures.d25ArcMin;
  n.diameterKly = measures.diameterKly;
  const std::optional<long double>& distanceMly = measures.exactDistanceMly;
  const std::optional<long double>& d25ArcMin = measures.exactD25ArcMin;

  for (std::size_t k = 0; k < kFieldColumns.size(); ++k) {
    const FieldColumns& columns = kFieldColumns[k];
    if (!columns.key.empty()) n.listed[k] = ListedValue(columns, columns.In(cat)[number], errors);
  }
  n.missing = MarkerNotes(cat, number);
  // A size from an angle wants the distance at which that angle is seen: the angular-diameter one.
  const std::optional<double>& ddiamMpc = n.listed[static_cast<std::size_t>(&ColumnsOf(&Catalogue::Ddiam_ar) - kFieldColumns.data())];
  if (ddiamMpc && d25ArcMin) {
    if (*ddiamMpc > 0.0) {
      n.sizeKly = AsDouble(LinearDiameterKly(*d25ArcMin, static_cast<long double>(*ddiamMpc) * kMlyPerMpc), "size_kly", errors);
    } else {
      n.missing.push_back("no size_kly: Ddiam is not above 0");
    }
  }
  if (distanceMly && d25ArcMin && *distanceMly <= 0.0L) n.missing.push_back("no diameter_kly: the mean distance is not above 0");
  n.pictureEnhanced = PictureUrl(cat, number, true);
  n.pictureOriginal = PictureUrl(cat, number, false);
  if (n.pictureOriginal.empty() && !cat.root.empty() && !Trimmed(cat.PGC_ar[number]).empty()) {
    n.missing.push_back("no picture addresses: the PGC field cannot name a file");
  }

  // The transforms work on the long double values, as the window's texts do.
  if (ra && dec) {
    const CoordTransformations::SkyDirection exact = CoordTransformations::EquatorialToSupergalactic(*ra, *dec);
    n.sglDeg = AsDouble(exact.lonDeg, "sgl_deg", errors);
    n.sgbDeg = AsDouble(exact.latDeg, "sgb_deg", errors);
    long double sglWindow = 0.0L;
    long double sgbWindow = 0.0L;
    CoordTransformations::EquSupraGal(*ra, *dec, sglWindow, sgbWindow);
    n.sglWindowDeg = AsDouble(sglWindow, "sgl_window_deg", errors);
    n.sgbWindowDeg = AsDouble(sgbWindow, "sgb_window_deg", errors);
  }
  return n;
}

}  // namespace kaldo::exports
