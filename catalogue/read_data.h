// Loading the catalogue from the three fixed-column data files below a root folder.
// One pass over each file; fields stay text, and only table bounds and type codes are checked.
#pragma once

#include <filesystem>

#include "catalogue.h"

namespace kaldo {

// The three data files, relative to the root folder, in the order they are read.
inline constexpr const char* kPgcFile = "data/KALDO_PGC.txt";
inline constexpr const char* kCoordFile = "data/KALDO_coord_redshift.txt";
inline constexpr const char* kHyperLedaFile = "data/KALDO_HyperLeda.txt";

// Fills `cat` from `root`/data (the working directory when `root` is empty). Throws
// FileOpenError for a file that cannot be opened, and RangeError (with file and line) for a
// 4459th row or a first-file row that ends before column 44. `cat` must be freshly constructed.
void ReadData(Catalogue& cat, const std::filesystem::path& root = {});

}  // namespace kaldo
