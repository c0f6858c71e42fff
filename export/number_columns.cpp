/*
 * Turns a GalaxyNumbers into typed cells, one per column, and cells into plain text.
 * AllNumberColumns joins three runs: a fixed list, the keyed entries of kFieldColumns and the two
 * picture addresses; the result is stored once in kNumberColumns. A writer such as AppendJson
 * walks that vector and calls each entry's value function on a row's numbers, so the vector's
 * order is the order of the output keys. The table is filled during static initialisation, so
 * static initialisers in other source files cannot rely on it.
 */
#include "number_columns.h"

#include <charconv>
#include <optional>

#include "catalogue/field_source.h"

namespace kaldo::exports {

namespace {

template <typename T>
Cell Of(const std::optional<T>& value) {
  // An empty Cell holds std::monostate, the variant's first alternative, which JSON writes as null
  // and CellText as empty text.
  return value ? Cell(*value) : Cell();
}

// The group is a template argument so that each instance is a plain function whose address fits
// the value member. Group 0 to 3 stands for code position 2 to 5. An unselected group stays an
// empty string cell, not a missing one.
template <std::size_t Group>
Cell Morphology(const GalaxyNumbers& n) {
  return n.morphology[Group];
}

// Unlike the morphology captions, an empty address becomes a missing cell, so JSON shows null
// instead of "".
Cell Address(const std::string& url) { return url.empty() ? Cell() : Cell(url); }

std::vector<NumberColumn> AllNumberColumns() {
  std::vector<NumberColumn> columns{
    {"pgc_number", "int", "", "meta.id;meta.main", "Number of the galaxy in the PGC catalogue",
     [](const GalaxyNumbers& n) { return Of(n.pgcNumber); }},
    {"principal_name", "unicodeChar", "", "meta.id", "Principal designation (NGC, UGC, IC or PGC)",
     [](const GalaxyNumbers& n) { return Cell(n.principalName); }},
    {"type_code", "unicodeChar", "", "src.morph.type",
     "Revised morphological type code: outer ring, class, family, variety, stage and two qualifiers",
     [](const GalaxyNumbers& n) { return Cell(n.typeCode); }},
    {"class", "char", "", "src.morph.type",
     "Morphological class, named as the viewer's subset button names it; empty when none", &Morphology<0>},
    {"family", "char", "", "src.morph.type",
     "Bar family, named as the viewer's subset button names it; empty when none", &Morphology<1>},
    {"variety", "char", "", "src.morph.type",
     "Inner ring variety, named as the viewer's subset button names it; empty when none", &Morphology<2>},
    {"stage", "char", "", "src.morph.type",
     "Stage along the Hubble sequence, named as the viewer's subset button names it; empty when none",
     &Morphology<3>},
    {"ra_deg", "double", "deg", "pos.eq.ra;meta.main", "Right ascension, J2000",
     [](const GalaxyNumbers& n) { return Of(n.raDeg); }, kEquatorialSystem},
    {"dec_deg", "double", "deg", "pos.eq.dec;meta.main", "Declination, J2000",
     [](const GalaxyNumbers& n) { return Of(n.decDeg); }, kEquatorialSystem},
    {"btmag", "double", "mag", "phot.mag;em.opt.B", "Total B magnitude",
     [](const GalaxyNumbers& n) { return Of(n.btmag); }},
    {"distance_mly", "double", "Mlyr", "pos.distance",
     "Mean of the three distance estimates of the catalogue, in millions of light years",
     [](const GalaxyNumbers& n) { return Of(n.distanceMly); }},
    {"d25_arcmin", "double", "arcmin", "phys.angSize", "Apparent diameter at the 25 mag/arcsec2 isophote in B",
     [](const GalaxyNumbers& n) { return Of(n.d25ArcMin); }},
    {"diameter_kly", "double", "klyr", "phys.size",
     "Linear diameter as the viewer's window gives it: the apparent diameter times the mean of the three distances",
     [](const GalaxyNumbers& n) { return Of(n.diameterKly); }},
    {"sgl_deg", "double", "deg", "pos.supergalactic.lon;meta.main",
     "Supergalactic longitude, exact: from J2000 through the IAU galactic system",
     [](const GalaxyNumbers& n) { return Of(n.sglDeg); }, kSupergalacticSystem},
    {"sgb_deg", "double", "deg", "pos.supergalactic.lat;meta.main",
     "Supergalactic latitude, exact: from J2000 through the IAU galactic system",
     [](const GalaxyNumbers& n) { return Of(n.sgbDeg); }, kSupergalacticSystem},
    {"sgl_window_deg", "double", "deg", "pos.supergalactic.lon;meta.modelled",
     "Approximate supergalactic longitude the viewer's window shows, unrounded: a transform from older "
     "pole values, up to a few tenths of a degree from sgl_deg; use sgl_deg for positions",
     [](const GalaxyNumbers& n) { return Of(n.sglWindowDeg); }},
    {"sgb_window_deg", "double", "deg", "pos.supergalactic.lat;meta.modelled",
     "Approximate supergalactic latitude the viewer's window shows, unrounded: a transform from older "
     "pole values, up to a few tenths of a degree from sgb_deg; use sgb_deg for positions",
     [](const GalaxyNumbers& n) { return Of(n.sgbWindowDeg); }},
    {"size_kly", "double", "klyr", "phys.size",
     "Linear diameter from the apparent diameter and the angular-diameter distance",
     [](const GalaxyNumbers& n) { return Of(n.sizeKly); }},
  };
  // The index k runs over kFieldColumns, because BuildGalaxyNumbers fills `listed` by that index;
  // entries skipped for an empty key still use up their slot.
  for (std::size_t k = 0; k < kFieldColumns.size(); ++k) {
    const FieldColumns& field = kFieldColumns[k];
    if (field.key.empty()) continue;
    // The lambda outlives the loop, so it captures k and the flag by value.
    columns.push_back({field.key, field.whole ? "int" : "double", field.unit, field.ucd, field.description,
                       [k, whole = field.whole](const GalaxyNumbers& n) {
                         const std::optional<double>& value = n.listed[k];
                         if (!value) return Cell();
                         // ListedValue has already emptied a fractional value in a whole column,
                         // so the cast cuts off no fraction: 12.0 becomes 12, while 12.5 arrives
                         // here as no value.
                         return whole ? Cell(static_cast<std::int32_t>(*value)) : Cell(*value);
                       }});
  }
  columns.push_back({"picture_enhanced", "char", "", "meta.ref.url", "file:// address of the enhanced picture",
                     [](const GalaxyNumbers& n) { return Address(n.pictureEnhanced); }});
  columns.push_back({"picture_original", "char", "", "meta.ref.url", "file:// address of the original picture",
                     [](const GalaxyNumbers& n) { return Address(n.pictureOriginal); }});
  return columns;
}

}  // namespace

const std::vector<NumberColumn> kNumberColumns = AllNumberColumns();

// This field and the two after it stay out of kNumberColumns: their value function is empty, and
// calling an empty std::function throws std::bad_function_call.
const NumberColumn kNumberField{"number", "int", "", "meta.record",
                                "Galaxy number: the row of the galaxy in each data file", nullptr};
const NumberColumn kPgcField{"pgc_field", "unicodeChar", "", "meta.id",
                             "PGC designation exactly as the data files store it, blanks kept", nullptr};
const NumberColumn kErrorField{"error", "unicodeChar", "", "meta.note",
                               "Why values of the galaxy are missing; empty when none", nullptr};

// The value function stays empty because the text itself is in GalaxyRecord::texts, not in
// GalaxyNumbers.
NumberColumn TextField(const TextColumn& column) {
  return {column.key, column.datatype, "", "", column.description, nullptr};
}

std::string CellText(const Cell& cell) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(std::int32_t value) const { return std::to_string(value); }
    std::string operator()(double value) const {
      char buffer[32];
      // Without a precision argument, to_chars picks the shortest text that reads back to the same
      // double, whatever the locale: 0.1 gives "0.1" and 212.0 gives "212". No double needs more
      // than 24 characters in this form, so the buffer is large enough.
      const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
      // to_chars writes no terminating null, so the length comes from `end`.
      return std::string(buffer, ec == std::errc() ? end : buffer);
    }
    std::string operator()(const std::string& value) const { return value; }
  };
  return std::visit(Visitor{}, cell);
}

}  // namespace kaldo::exports
