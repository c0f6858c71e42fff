#include "remembered_folder.h"

#include <QFile>
#include <QSettings>

#include "folder_text.h"
#include "ui/widgets/program_settings.h"

namespace kaldo::ui {

namespace {

constexpr const char* kFolderKey = "catalogue/lastChosenFolder";

}  // namespace

std::optional<std::filesystem::path> RememberedFolder() {
  const QSettings settings(QString::fromLatin1(kSettingsName), QString::fromLatin1(kSettingsName));
  const QString folder = settings.value(QString::fromLatin1(kFolderKey)).toString();
  if (folder.isEmpty()) return std::nullopt;
  return FolderPath(folder);
}

QString RememberFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  QSettings settings(QString::fromLatin1(kSettingsName), QString::fromLatin1(kSettingsName));
  settings.setValue(QString::fromLatin1(kFolderKey), FolderText((ec ? folder : absolute).lexically_normal()));
  settings.sync();
  switch (settings.status()) {
    case QSettings::NoError:
      return {};
    case QSettings::FormatError:
      return QStringLiteral("%1 is not a settings file that can be read").arg(settings.fileName());
    case QSettings::AccessError:
      break;
  }
  // QSettings says no more than "access error"; opening the file as it would gives the system's
  // reason (a read-only folder, a file where a folder should be...).
  QFile probe(settings.fileName());
  const QString reason = probe.open(QIODevice::Append) ? QStringLiteral("access denied") : probe.errorString();
  return QStringLiteral("%1 cannot be written: %2").arg(settings.fileName(), reason);
}

}  // namespace kaldo::ui
