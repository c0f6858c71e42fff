// Reading a galaxy's picture from its file for a window to show: opened safely, checked against
// the decoder's memory limit before any pixel is decoded, and failing with the file's full path.
#pragma once

#include <QImage>

#include <filesystem>

namespace kaldo::ui {

// Throws FileOpenError when the file cannot be opened and ImageLoadError when it cannot be
// decoded or would decode larger than the allocation limit.
QImage ReadPicture(const std::filesystem::path& path);

}  // namespace kaldo::ui
