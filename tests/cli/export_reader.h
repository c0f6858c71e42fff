// Reads an export in any of its formats (CSV, JSON, VOTable) into one shape, so that tests can
// compare the formats cell by cell. A missing value (an empty CSV field, JSON null, an empty
// VOTable cell) has no value.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kaldo::testing {

// The values for analysis tools, in their order: after the window's texts and the error in CSV
// and JSON, between the number and the error in a VOTable.
inline const std::vector<std::string> kNumberKeys{
    "pgc_number", "principal_name", "type_code", "class",          "family",        "variety",
    "stage",      "ra_deg",         "dec_deg",   "btmag",          "distance_mly",  "d25_arcmin",
    "diameter_kly", "sgl_deg",      "sgb_deg",   "sgl_window_deg", "sgb_window_deg",
    // Added after the columns above, which keep their names and order.
    "size_kly", "t", "e_t", "incl_deg", "pa_deg", "n_class", "axis_ratio", "logd25", "e_logd25", "logr25",
    "d25_listed_arcmin", "abs_mag_b", "e_btmag", "glon_deg", "glat_deg", "vhel_kms", "e_vhel_kms", "zhel",
    "vlg_kms", "vcmb_kms", "zcos", "dist_mod", "e_dist_mod", "dcom_mpc", "dlum_mpc", "ddiam_mpc", "hl_ra_h",
    "hl_dec_deg", "hl_t", "hl_e_t", "hl_logd25", "hl_logr25", "hl_pa_deg", "hl_incl_deg", "hl_btmag",
    "hl_e_btmag", "hl_ag_mag", "hl_vhel_kms", "hl_vvir_kms", "hl_dist_mod", "hl_abs_mag_b", "hl_bv_mag",
    "picture_enhanced", "picture_original"};

using ExportRowCells = std::map<std::string, std::optional<std::string>>;

struct ExportTable {
  std::string name;                          // VOTable only
  std::vector<std::string> fields;           // in file order; JSON: the keys of the first object
  std::map<std::string, std::string> units;  // VOTable only
  std::vector<ExportRowCells> rows;          // JSON numbers as nlohmann writes them back
};

// `format` is "csv", "json" or "votable". Throws std::runtime_error for text that does not parse.
ExportTable ReadExport(const std::string& format, const std::string& text);

}  // namespace kaldo::testing
