// Windows come back where the user left them: place, size and state kept between runs with
// QSettings (saveGeometry/restoreGeometry) under a key for each window, with the screen they were on.
#pragma once

#include <QString>

class QWidget;

namespace kaldo::ui {

// Gives `window` the geometry saved under `key`, but only when the screen it was saved on still
// exists. Returns false, leaving the window as it was, when nothing usable was saved: the caller
// then places the window its own way.
bool RestoreWindowGeometry(QWidget& window, const QString& key);

// Saves the geometry of `window` (shown or hidden since) and the name of its screen under `key`.
void SaveWindowGeometry(const QWidget& window, const QString& key);

}  // namespace kaldo::ui
