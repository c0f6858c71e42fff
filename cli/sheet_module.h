// The seam between `kaldo sheet` and the module that draws contact sheets with Qt. The module is
// loaded only by that subcommand, so the others never load Qt. Nothing throws across the seam.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

namespace kaldo::cli {

enum class SheetFormat { Pdf, Png };

struct SheetJob {
  const Catalogue* cat = nullptr;
  std::filesystem::path root;          // the catalogue's folder, holding data/ and images/
  std::string caption;                 // the selection as people read it; empty: the whole catalogue
  std::vector<std::int32_t> galaxies;  // the selection's members, in its order
  bool enhanced = true;
  SheetFormat format = SheetFormat::Pdf;
  bool letter = false;                 // Letter pages instead of A4 (PDF only)
  std::filesystem::path output;
  std::function<void(std::size_t done, std::size_t total)> progress;
};

// Writes the sheet; false with `error` saying why when it cannot.
using WriteSheetFunction = bool (*)(const SheetJob& job, std::string& error) noexcept;

// Installed beside the SAMP module, found relative to the running program.
inline constexpr const char* kSheetModule = "kaldo-sheet.so";
inline constexpr const char* kWriteSheetSymbol = "KaldoWriteSheet";

}  // namespace kaldo::cli
