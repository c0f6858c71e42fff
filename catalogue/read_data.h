// Loading the catalogue from the three fixed-column data files below a root folder.
// One pass over each file; fields stay text, and only table bounds and type codes are checked.
#pragma once

#include <cstddef>
#include <filesystem>

#include "catalogue.h"
#include "field_source.h"

namespace kaldo {

// A character takes at most four bytes and the decoder decides each one from at most four bytes,
// so the first kRowBytesKept bytes of a line decode its first kLastFieldColumn characters exactly
// as the whole line would; the rest of a longer line is never held in memory.
inline constexpr std::size_t kRowBytesKept = 4 * (kLastFieldColumn + 1);

// Fills `cat` from `root`/data (the working directory when `root` is empty). Throws
// FileOpenError for a file that cannot be opened, and RangeError naming the file and line for a
// 4459th row or a first-file row that ends before column 44. `cat` must be freshly constructed.
void ReadData(Catalogue& cat, const std::filesystem::path& root = {});

}  // namespace kaldo
