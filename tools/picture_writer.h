// Writes the two JPEG pictures of every galaxy under images/, spreading the galaxies over all
// cores; each galaxy's pictures depend only on the galaxy, so the thread count changes nothing.
#pragma once

#include <QByteArray>
#include <QImage>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/sample_galaxy.h"

namespace kaldo::sample {

inline constexpr int kJpegQuality = 85;

// "PGC0000212_enh.jpg" or "PGC0000212.jpg": the galaxy's PGC field, "_enh" for the enhanced one.
std::string PictureFileName(const SampleGalaxy& galaxy, bool enhanced);

// The JPEG bytes of `image` (baseline, optimised Huffman tables).
QByteArray EncodeJpeg(const QImage& image, int quality = kJpegQuality);

// Called on the calling thread about ten times a second and once at the end.
using PictureProgress = std::function<void(int written, int total)>;

// Writes both pictures of each of `galaxies` into `dir`/images (which must exist), on `threads`
// threads (0: one per core). Throws SampleError naming the first file that could not be written;
// the other threads stop at their next picture.
void WritePictures(const std::filesystem::path& dir, const std::vector<SampleGalaxy>& galaxies, int threads,
                   const PictureProgress& progress = {});

}  // namespace kaldo::sample
