/*
 * Copies a picture file to a place the user picks. SavePictureAs gets a name from the dialog or
 * from the replacement chooser, then the source is read whole into memory and written through
 * QSaveFile. Failures on either side leave as exceptions that carry the full path and the reason.
 */
#include "save_picture.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <unistd.h>

#include <utility>

#include "catalogue/errors.h"
#include "catalogue/file_open.h"

namespace kaldo::ui {

namespace {

SaveNameChooser& Chooser() {
  static SaveNameChooser chooser;
  return chooser;
}

QByteArray ReadBytes(const std::filesystem::path& source) {
  ReadOnlyFile file(source);
  const std::string fullPath = file.fullPath();
  // From here the descriptor is ours: QFile closes it after a successful open, the branch below
  // after a failed one.
  const int descriptor = file.release();
  QFile device;
  if (!device.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(descriptor);
    throw FileOpenError(fullPath, device.errorString().toStdString());
  }
  QByteArray bytes = device.readAll();
  // readAll returns whatever it got before an error, so without this check a truncated picture
  // would pass for a whole one.
  if (device.error() != QFileDevice::NoError) throw FileOpenError(fullPath, device.errorString().toStdString());
  return bytes;
}

}  // namespace

SaveNameChooser SetSaveNameChooser(SaveNameChooser chooser) { return std::exchange(Chooser(), std::move(chooser)); }

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& suggested, const QString& filter) {
  if (Chooser()) return Chooser()(parent, suggested);
  return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

void CopyPictureFile(const std::filesystem::path& source, const QString& target) {
  // The source is read completely before the target is opened, so both may be the same file.
  WriteWholeFile(target, ReadBytes(source));
}

void WriteWholeFile(const QString& target, const QByteArray& bytes) {
  QSaveFile file(target);
  const auto fail = [&file, &target] {
    throw PictureSaveError(QFileInfo(target).absoluteFilePath().toStdString(), file.errorString().toStdString());
  };
  if (!file.open(QIODevice::WriteOnly)) fail();
  if (file.write(bytes) != bytes.size()) fail();
  // Until the commit the bytes sit in a temporary file, which QSaveFile discards if fail() throws
  // first.
  if (!file.commit()) fail();
}

void SavePictureAs(QWidget* parent, const std::filesystem::path& source) {
  // Remembered for this run only: the next picture is likely to go beside the last.
  static QString lastFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  const QString name = QString::fromStdU16String(source.filename().u16string());
  const QString chosen = AskSaveFileName(parent, QStringLiteral("Save picture"), QDir(lastFolder).filePath(name),
                                         QStringLiteral("JPEG pictures (*.jpg *.jpeg);;All files (*)"));
  if (chosen.isEmpty()) return;
  CopyPictureFile(source, chosen);
  // Reached only after a successful copy; a cancelled or failed save keeps the former folder.
  lastFolder = QFileInfo(chosen).absolutePath();
}

}  // namespace kaldo::ui
