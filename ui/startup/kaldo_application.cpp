/*
 * Sets the application-wide state while the application object is built, before any window exists,
 * and routes each event's delivery through RunHandler.
 */
#include "kaldo_application.h"

#include <QImageReader>
#include <QStyleFactory>

#include "ui/widgets/dark_theme.h"
#include "ui/widgets/galaxy_icon.h"
#include "ui/widgets/handler_errors.h"

namespace kaldo::ui {

KaldoApplication::KaldoApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("KALDO_DizIr"));
  setApplicationVersion(QStringLiteral(KALDO_VERSION));
  setDesktopFileName(QStringLiteral("kaldo-explorer"));
  // The limit applies to each picture read, not to all of them together.
  QImageReader::setAllocationLimit(kPictureAllocationLimitMiB);

  // Fusion draws the same on every desktop, so the style sheet alone decides the look.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) setStyle(fusion);
  setPalette(DarkPalette());
  setStyleSheet(DarkStyleSheet());
  setWindowIcon(GalaxyIcon());
}

bool KaldoApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  // Assigned only when delivery returns normally, so after an exception it is still false.
  RunHandler([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace kaldo::ui
