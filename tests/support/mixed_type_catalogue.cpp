/*
 * Draws one type code per galaxy from a fixed seed and writes a catalogue folder with them. Codes
 * and folder are function-local statics made on first use, so MixedTypeCode and the files agree
 * for the whole process.
 */
#include "mixed_type_catalogue.h"

#include <random>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue_fixture.h"

namespace kaldo::testing {

namespace {

// minstd_rand's sequence is fixed by the standard, so every platform writes the same codes.
std::vector<std::string> DrawCodes() {
  constexpr std::string_view kClass = "ELSSSI.R";
  constexpr std::string_view kFamily = "ABXb.";
  constexpr std::string_view kVariety = "SRTs.";
  constexpr std::string_view kStage = "0123456789.-";
  std::minstd_rand draw(20240925);
  // A character repeated in the set is drawn more often: S fills three of the eight places in
  // kClass.
  const auto pick = [&draw](std::string_view from) { return from[draw() % from.size()]; };
  std::vector<std::string> codes;
  for (std::int32_t i = 1; i <= kCatalogueSize; ++i) {
    std::string code(7, '.');
    // All draws share one generator, so adding, dropping or reordering one changes the codes that
    // follow.
    code[0] = draw() % 4 == 0 ? 'R' : '.';
    code[1] = pick(kClass);
    code[2] = pick(kFamily);
    code[3] = pick(kVariety);
    code[4] = code[1] == 'E' ? '-' : pick(kStage);
    codes.push_back(code);
  }
  return codes;
}

const std::vector<std::string>& Codes() {
  static const std::vector<std::string> codes = DrawCodes();
  return codes;
}

}  // namespace

// Galaxies count from 1 and the vector from 0; at() throws for 0 or 4459.
std::string MixedTypeCode(std::int32_t galaxy) { return Codes().at(static_cast<std::size_t>(galaxy - 1)); }

const std::filesystem::path& MixedTypeCatalogue() {
  static const std::filesystem::path root = [] {
    std::filesystem::path folder = FreshFolder("mixed-type-catalogue");
    std::vector<GalaxyRow> rows;
    for (std::int32_t i = 1; i <= kCatalogueSize; ++i) {
      GalaxyRow row;
      row.type = MixedTypeCode(i);
      rows.push_back(row);
    }
    WriteCatalogue(folder, rows);
    return folder;
  }();
  return root;
}

}  // namespace kaldo::testing
