// Reading a galaxy's picture file: only a regular file is opened, a JPEG goes to the JPEG decoder
// and anything else to whichever decoder recognises its content.
#pragma once

#include <QImage>
#include <QSize>

#include <filesystem>

namespace kaldo::ui {

// The decoded picture at `path`. Throws FileOpenError when the file cannot be opened or is not a
// regular file, and ImageLoadError when no decoder reads it or its header declares more pixels
// than the decoders may allocate; both name the full path.
QImage ReadPictureFile(const std::filesystem::path& path);

// The same picture decoded straight at the largest size with its proportions that fits in `box`
// (never enlarged), so that a JPEG is downscaled while it is decoded. Checks and throws as above:
// the header's size is held against the limit before decoding, as a scaled read skips the
// decoder's own check. Safe to call off the UI thread.
QImage ReadScaledPictureFile(const std::filesystem::path& path, QSize box);

}  // namespace kaldo::ui
