#include "json_export.h"

#include <nlohmann/json.hpp>

namespace kaldo::cli {

void AppendJson(std::string& out, const std::vector<GalaxyRecord>& records) {
  out += '[';
  bool first = true;
  for (const GalaxyRecord& record : records) {
    nlohmann::ordered_json object;
    object["number"] = record.number;
    object["pgc_field"] = record.pgcField;
    for (std::size_t i = 0; i < kTextCount; ++i) object[kTextColumns[i].key] = record.texts[i];
    if (!record.ok()) object["error"] = record.error;

    out += first ? "\n  " : ",\n  ";
    first = false;
    // The texts are already UTF-8 from valid UTF-16; replacing is a guard, never a silent loss
    // of a valid character.
    out += object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  out += "\n]\n";
}

}  // namespace kaldo::cli
