// The seam between the subcommands that draw with Qt (`kaldo sheet`, `kaldo map`) and the module
// that does the drawing. Only they load it, so the others never load Qt. Nothing throws across it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "astro/sky_frame.h"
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

enum class MapFormat { Svg, Png };

struct MapJob {
  const Catalogue* cat = nullptr;
  SkyFrame frame = SkyFrame::Supergalactic;
  int width = 1600;
  int height = 1000;
  std::optional<std::vector<std::int32_t>> bright;  // the galaxies drawn bright; none: all of them
  std::filesystem::path output;
  MapFormat format = MapFormat::Svg;
};

// Each writes its file; false with `error` saying why when it cannot.
using WriteSheetFunction = bool (*)(const SheetJob& job, std::string& error) noexcept;
using WriteMapFunction = bool (*)(const MapJob& job, std::string& error) noexcept;

// Installed beside the SAMP module, found relative to the running program.
inline constexpr const char* kRenderModule = "kaldo-render.so";
inline constexpr const char* kWriteSheetSymbol = "KaldoWriteSheet";
inline constexpr const char* kWriteMapSymbol = "KaldoWriteMap";

}  // namespace kaldo::cli
