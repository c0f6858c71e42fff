// What the data files say of themselves when they are not the published catalogue: the header
// line of a synthetic sample that says so, for whatever shows the catalogue to others.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kaldo {

// The first header line of the data files below `root` that calls the data synthetic, without
// its leading "#" and blanks; none when no header says so or the files cannot be read.
std::optional<std::string> SyntheticSampleNote(const std::filesystem::path& root);

}  // namespace kaldo
