// Reading a galaxy's picture file: only a regular file is opened, a JPEG goes to the JPEG decoder
// and anything else to whichever decoder recognises its content.
#pragma once

#include <QImage>

#include <filesystem>

namespace kaldo::ui {

// The decoded picture at `path`. Throws FileOpenError when the file cannot be opened or is not a
// regular file, and ImageLoadError when no decoder reads it or its header declares more pixels
// than the decoders may allocate; both name the full path.
QImage ReadPictureFile(const std::filesystem::path& path);

}  // namespace kaldo::ui
