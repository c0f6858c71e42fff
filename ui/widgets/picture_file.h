// Reading a galaxy's picture file: only a regular file is opened, a JPEG goes to the JPEG decoder
// and anything else to whichever decoder recognises its content.
#pragma once

#include <QImage>
#include <QSize>

#include <filesystem>

namespace kaldo::ui {

// The decoded picture at `path`. Throws FileOpenError when the file cannot be opened or is not a
// regular file, and ImageLoadError when no decoder reads it or its header declares more pixels
// than the decoders may allocate; both name the full path. With a valid `fitInside`, a larger
// picture comes at the largest size with its proportions that fits (never enlarged), decoded
// straight at that size where the decoder can, as JPEG's does; the header's size is still held
// against the limit first, since a scaled read skips the decoder's own check. Safe to call off
// the UI thread.
QImage ReadPictureFile(const std::filesystem::path& path, QSize fitInside = QSize());

}  // namespace kaldo::ui
