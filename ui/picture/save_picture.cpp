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

QString AskForName(QWidget* parent, const QString& suggested) {
  if (Chooser()) return Chooser()(parent, suggested);
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Save picture"), suggested,
                                      QStringLiteral("JPEG pictures (*.jpg *.jpeg);;All files (*)"));
}

QByteArray ReadBytes(const std::filesystem::path& source) {
  ReadOnlyFile file(source);
  const std::string fullPath = file.fullPath();
  const int descriptor = file.release();
  QFile device;
  if (!device.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(descriptor);
    throw FileOpenError(fullPath, device.errorString().toStdString());
  }
  const QByteArray bytes = device.readAll();
  if (device.error() != QFileDevice::NoError) throw FileOpenError(fullPath, device.errorString().toStdString());
  return bytes;
}

}  // namespace

SaveNameChooser SetSaveNameChooser(SaveNameChooser chooser) { return std::exchange(Chooser(), std::move(chooser)); }

void CopyPictureFile(const std::filesystem::path& source, const QString& target) {
  const QByteArray bytes = ReadBytes(source);
  QSaveFile file(target);
  const auto fail = [&file, &target] {
    throw PictureSaveError(QFileInfo(target).absoluteFilePath().toStdString(), file.errorString().toStdString());
  };
  if (!file.open(QIODevice::WriteOnly)) fail();
  if (file.write(bytes) != bytes.size()) fail();
  if (!file.commit()) fail();
}

void SavePictureAs(QWidget* parent, const std::filesystem::path& source) {
  // Remembered for this run only: the next picture is likely to go beside the last.
  static QString lastFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  const QString name = QString::fromStdU16String(source.filename().u16string());
  const QString chosen = AskForName(parent, QDir(lastFolder).filePath(name));
  if (chosen.isEmpty()) return;
  CopyPictureFile(source, chosen);
  lastFolder = QFileInfo(chosen).absolutePath();
}

}  // namespace kaldo::ui
