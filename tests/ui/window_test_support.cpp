/*
 * Lets window tests redirect the error reporter, standard error and settings, and gives them a
 * catalogue folder and ways to judge what a window shows. The redirecting objects install
 * themselves in their constructors. ErrorRecorder and StderrCapture put the old target back when
 * destroyed, so nested ones must end in reverse order.
 */
#include "window_test_support.h"

#include <QImage>
#include <QSettings>

#include <unistd.h>

#include <cstring>
#include <string>

#include "catalogue/errors.h"
#include "catalogue/file_open.h"
#include "fixture_catalogue.h"

namespace kaldo::testing {

ErrorRecorder::ErrorRecorder()
    : previous_(ui::SetErrorReporter([this](const QString& message) { messages_.push_back(message); })) {}

ErrorRecorder::~ErrorRecorder() { ui::SetErrorReporter(std::move(previous_)); }

StderrCapture::StderrCapture() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO)) {
  // Text still buffered belongs to the old target, so it is flushed before the descriptor changes.
  std::fflush(stderr);
  ::dup2(::fileno(file_), STDERR_FILENO);
}

StderrCapture::~StderrCapture() {
  restore();
  std::fclose(file_);
}

QString StderrCapture::text() {
  restore();
  std::rewind(file_);
  std::string bytes;
  for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) bytes.push_back(char(c));
  return QString::fromStdString(bytes);
}

void StderrCapture::restore() {
  // -1 marks a finished restore, so the destructor may follow text(), and a second text() rereads
  // the same file.
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  saved_ = -1;
}

PrivateSettings::PrivateSettings() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
}

FixtureFolder::FixtureFolder(Use use) {
  const QString shared = qEnvironmentVariable("KALDO_UI_FIXTURE");
  if (use == Use::kRead && !shared.isEmpty()) {
    root_ = shared.toStdString();
    return;
  }
  own_.emplace();
  if (!own_->isValid()) qFatal("cannot create a temporary folder");
  root_ = own_->path().toStdString();
  WriteFixtureCatalogue(root_);
}

QString LabelText(const QWidget& window, const char* name) {
  const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
  if (label == nullptr) qFatal("no label %s", name);
  return label->text();
}

char DominantColour(const QImage& picture) {
  if (picture.isNull()) return '-';
  const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
  // Black is tested first, since a near-black (10, 2, 2) would also pass the red test. (200, 40,
  // 40) gives 'r', but (200, 120, 40) gives '?', as 200 is not above 240.
  if (c.red() < 16 && c.green() < 16 && c.blue() < 16) return 'k';
  if (c.red() > 2 * c.green() && c.red() > 2 * c.blue()) return 'r';
  if (c.green() > 2 * c.red() && c.green() > 2 * c.blue()) return 'g';
  return '?';
}

QString FileOpenMessage(const std::filesystem::path& path, int error) {
  return QString::fromUtf8(FileOpenError(FullPath(path), std::strerror(error)).what());
}

}  // namespace kaldo::testing
