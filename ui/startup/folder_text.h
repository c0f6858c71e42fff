// Folder names between std::filesystem and Qt, in the file system's own encoding, so that a
// folder whose name is not valid UTF-8 still round-trips through a dialog or the settings.
#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

namespace kaldo::ui {

inline QString FolderText(const std::filesystem::path& folder) { return QFile::decodeName(folder.c_str()); }

inline std::filesystem::path FolderPath(const QString& text) {
  return std::filesystem::path(QFile::encodeName(text).toStdString());
}

}  // namespace kaldo::ui
