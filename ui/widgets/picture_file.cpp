#include "picture_file.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <unistd.h>

#include <string>

#include "catalogue/errors.h"
#include "catalogue/file_open.h"

namespace kaldo::ui {

QImage ReadPictureFile(const std::filesystem::path& path, QSize fitInside) {
  ReadOnlyFile file(path);
  const std::string fullPath = file.fullPath();
  const int descriptor = file.release();
  QFile device;
  if (!device.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(descriptor);
    throw ImageLoadError(fullPath);
  }
  // A JPEG, known by its first bytes as the decoders themselves know it, goes straight to the JPEG
  // decoder; with no format named, every installed decoder would be loaded and asked in turn.
  // Anything else is recognised by its content, whatever its name says.
  const bool jpeg = device.peek(3) == QByteArrayLiteral("\xFF\xD8\xFF");
  QImageReader reader(&device, jpeg ? QByteArrayLiteral("jpeg") : QByteArray());
  // The header's size decides before any pixel is decoded, so a hostile file cannot make the
  // decoder allocate beyond the limit.
  const QSize declared = reader.size();
  const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  if (declared.isValid() && limitBytes > 0 && qint64(declared.width()) * declared.height() * 4 > limitBytes)
    throw ImageLoadError(fullPath, std::to_string(declared.width()) + " \u00D7 " + std::to_string(declared.height()) +
                                       " pixels, more than the " + std::to_string(QImageReader::allocationLimit()) +
                                       " MiB a picture may take");
  // The JPEG decoder scales while it decodes, so a thumbnail never costs the full picture.
  if (fitInside.isValid() && declared.isValid() &&
      (declared.width() > fitInside.width() || declared.height() > fitInside.height()))
    reader.setScaledSize(declared.scaled(fitInside, Qt::KeepAspectRatio));
  QImage picture;
  if (!reader.read(&picture)) throw ImageLoadError(fullPath);
  // A decoder that gave no size in its header decodes whole; the picture is fitted afterwards.
  if (fitInside.isValid() && (picture.width() > fitInside.width() || picture.height() > fitInside.height()))
    picture = picture.scaled(fitInside, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return picture;
}

}  // namespace kaldo::ui
