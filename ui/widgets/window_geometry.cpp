/*
 * Each window has two settings, its geometry and the name of its screen. Saving writes both, and
 * restoring checks the name against the screens present before it applies the geometry.
 */
#include "window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

#include "program_settings.h"

namespace kaldo::ui {

namespace {

QString GeometryKey(const QString& key) { return QStringLiteral("windows/%1/geometry").arg(key); }
QString ScreenKey(const QString& key) { return QStringLiteral("windows/%1/screen").arg(key); }

bool ScreenExists(const QString& name) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  return std::any_of(screens.begin(), screens.end(), [&name](const QScreen* screen) { return screen->name() == name; });
}

}  // namespace

bool RestoreWindowGeometry(QWidget& window, const QString& key) {
  // The same name serves as organization and application, and SaveWindowGeometry must open the
  // settings with the same pair for the values to be found here.
  const QSettings settings(QString::fromLatin1(kSettingsName), QString::fromLatin1(kSettingsName));
  const QByteArray saved = settings.value(GeometryKey(key)).toByteArray();
  const QVariant screen = settings.value(ScreenKey(key));
  // A monitor unplugged since: Qt would clamp the window onto another screen at an arbitrary
  // place, where the caller's own placement is the better guess.
  if (saved.isEmpty() || !screen.isValid() || !ScreenExists(screen.toString())) return false;
  // Also false when Qt cannot make sense of the saved bytes, so the caller's own placement covers
  // that case too.
  return window.restoreGeometry(saved);
}

void SaveWindowGeometry(const QWidget& window, const QString& key) {
  QSettings settings(QString::fromLatin1(kSettingsName), QString::fromLatin1(kSettingsName));
  settings.setValue(GeometryKey(key), window.saveGeometry());
  // The name is stored because a QScreen pointer means nothing in a later run.
  settings.setValue(ScreenKey(key), window.screen() != nullptr ? window.screen()->name() : QString());
}

}  // namespace kaldo::ui
