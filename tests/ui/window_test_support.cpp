#include "window_test_support.h"

#include <QImage>

#include <cstring>

#include "catalogue/errors.h"
#include "catalogue/file_open.h"
#include "fixture_catalogue.h"

namespace kaldo::testing {

ErrorRecorder::ErrorRecorder()
    : previous_(ui::SetErrorReporter([this](const QString& message) { messages_.push_back(message); })) {}

ErrorRecorder::~ErrorRecorder() { ui::SetErrorReporter(std::move(previous_)); }

FixtureFolder::FixtureFolder() {
  if (!dir_.isValid()) qFatal("cannot create a temporary folder");
  WriteFixtureCatalogue(root());
}

std::filesystem::path FixtureFolder::root() const { return dir_.path().toStdString(); }

QString LabelText(const QWidget& window, const char* name) {
  const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
  if (label == nullptr) qFatal("no label %s", name);
  return label->text();
}

char DominantColour(const QImage& picture) {
  if (picture.isNull()) return '-';
  const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
  if (c.red() < 16 && c.green() < 16 && c.blue() < 16) return 'k';
  if (c.red() > 2 * c.green() && c.red() > 2 * c.blue()) return 'r';
  if (c.green() > 2 * c.red() && c.green() > 2 * c.blue()) return 'g';
  return '?';
}

QString FileOpenMessage(const std::filesystem::path& path, int error) {
  return QString::fromUtf8(FileOpenError(FullPath(path), std::strerror(error)).what());
}

}  // namespace kaldo::testing
