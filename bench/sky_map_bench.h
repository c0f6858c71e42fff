// The sky map's full repaint on the offscreen platform, against its floor: QPainter drawing the
// same dots alone. Registered with the click benchmarks, whose program owns the Qt application.
#pragma once

#include <filesystem>

namespace kaldo::bench {

// Loads the sample catalogue the map draws; call once before the benchmarks run.
void LoadSkyMapCatalogue(const std::filesystem::path& sample);

}  // namespace kaldo::bench
