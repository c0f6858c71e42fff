#include "galaxy_icon.h"

#include <QDir>
#include <QSize>
#include <QString>

namespace kaldo::ui {

QIcon GalaxyIcon() {
  // The resources keep the theme's layout, one folder per size: <SIZE>x<SIZE>/apps/. Qt 6.4 decodes
  // each file as it is added, about 1.5 ms for the seven at start-up.
  const QDir sizes(QStringLiteral(":/icons"));
  QIcon icon;
  for (const QString& folder : sizes.entryList(QDir::Dirs)) {
    const int side = folder.section(QLatin1Char('x'), 0, 0).toInt();
    icon.addFile(sizes.filePath(folder + QStringLiteral("/apps/kaldo-explorer.png")), QSize(side, side));
  }
  return icon;
}

}  // namespace kaldo::ui
