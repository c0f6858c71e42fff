/*
 * Makes the output folders, draws the catalogue once from the seed and passes the same galaxies to
 * the picture writer and then the data file writer. A folder that cannot be made throws before
 * anything is drawn.
 */
#include "tools/sample_generator.h"

#include "tools/data_file_writer.h"
#include "tools/sample_error.h"

namespace kaldo::sample {

void CreateSampleFolders(const std::filesystem::path& dir) {
  for (const char* sub : {"data", "images"}) {
    const std::filesystem::path folder = dir / sub;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw SampleError("create folder", folder, ec.message());
    // The path must really be a directory now, whatever the call above reported about an existing
    // entry.
    if (!std::filesystem::is_directory(folder, ec)) throw SampleError("create folder", folder, "Not a directory");
  }
}

void GenerateSample(const SampleOptions& options) {
  CreateSampleFolders(options.dir);
  const std::vector<SampleGalaxy> galaxies = MakeSampleCatalogue(options.seed);
  WritePictures(options.dir, galaxies, options.threads, options.progress);
  WriteDataFiles(options.dir, galaxies, options.seed);
}

}  // namespace kaldo::sample
