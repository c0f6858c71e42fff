// The file name of a galaxy's picture below images/: the PGC field as stored, "_enh" for the
// enhanced picture, ".jpg". The field comes from a data file, so names that would leave images/ are refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kaldo {

// "PGC0000212_enh.jpg"; none for a field that holds '/', '\', a control character, or is "." or
// ".." once its trailing blanks are dropped.
std::optional<std::u16string> PictureFileName(std::u16string_view pgcField, bool enhanced);

}  // namespace kaldo
