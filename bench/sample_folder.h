// The sample catalogue folder a benchmark program runs over, named by its --sample=DIR argument
// (scripts/bench generates the sample there first).
#pragma once

#include <filesystem>

namespace kaldo::bench {

// Takes --sample=DIR out of the arguments left after the benchmark library's own; exits with a
// message when it is missing or the folder holds no data files.
std::filesystem::path TakeSampleFolder(int& argc, char** argv);

}  // namespace kaldo::bench
