#include "picture_reader.h"

#include <QImageReader>

#include <unistd.h>

#include <string>

#include "catalogue/errors.h"
#include "catalogue/file_open.h"
#include "picture_file.h"

namespace kaldo::ui {

QImage ReadPicture(const std::filesystem::path& path) {
  ReadOnlyFile file(path);
  const std::string fullPath = file.fullPath();
  const int descriptor = file.release();
  PictureFile device;
  if (!device.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(descriptor);
    throw ImageLoadError(fullPath);
  }
  // A JPEG, known by its first bytes as the decoders themselves know it, goes straight to the JPEG
  // decoder, picked by the file's suffix; anything else is recognised by its content.
  if (device.peek(3) == QByteArrayLiteral("\xFF\xD8\xFF") && path.extension() == ".jpg")
    device.tellName(QString::fromStdString(fullPath));
  QImageReader reader(&device);
  // The header's size decides before any pixel is decoded, so a hostile file cannot make the
  // decoder allocate beyond the limit.
  const QSize declared = reader.size();
  const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  if (declared.isValid() && limitBytes > 0 && qint64(declared.width()) * declared.height() * 4 > limitBytes)
    throw ImageLoadError(fullPath);
  QImage picture;
  if (!reader.read(&picture)) throw ImageLoadError(fullPath);
  return picture;
}

}  // namespace kaldo::ui
