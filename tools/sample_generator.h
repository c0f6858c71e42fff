// Generates a whole sample catalogue into a folder: data/ with the three data files and
// images/ with two pictures per galaxy, the data files last so that their presence means done.
#pragma once

#include <cstdint>
#include <filesystem>

#include "tools/picture_writer.h"
#include "tools/sample_catalogue.h"

namespace kaldo::sample {

struct SampleOptions {
  std::filesystem::path dir;
  std::uint64_t seed = kDefaultSeed;
  int threads = 0;  // 0: one per core
  PictureProgress progress;
};

// Creates the folders as needed and overwrites the files already there. Throws SampleError
// naming the folder or file that could not be created or written.
void GenerateSample(const SampleOptions& options);

// Creates `dir`/data and `dir`/images. Throws SampleError naming the folder at fault.
void CreateSampleFolders(const std::filesystem::path& dir);

}  // namespace kaldo::sample
