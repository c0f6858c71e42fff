#include "remembered_folder.h"

#include <QSettings>

#include "folder_text.h"

namespace kaldo::ui {

namespace {

constexpr const char* kSettingsName = "kaldo-explorer";
constexpr const char* kFolderKey = "catalogue/lastChosenFolder";

}  // namespace

std::optional<std::filesystem::path> RememberedFolder() {
  const QSettings settings(QString::fromLatin1(kSettingsName), QString::fromLatin1(kSettingsName));
  const QString folder = settings.value(QString::fromLatin1(kFolderKey)).toString();
  if (folder.isEmpty()) return std::nullopt;
  return FolderPath(folder);
}

void RememberFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  QSettings settings(QString::fromLatin1(kSettingsName), QString::fromLatin1(kSettingsName));
  settings.setValue(QString::fromLatin1(kFolderKey), FolderText((ec ? folder : absolute).lexically_normal()));
}

}  // namespace kaldo::ui
