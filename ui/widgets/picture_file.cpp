#include "picture_file.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <unistd.h>

#include <string>

#include "catalogue/errors.h"
#include "catalogue/file_open.h"

namespace kaldo::ui {

namespace {

// Opens `path` safely, refuses a header beyond the allocation limit, lets `prepare` set up the
// reader with the header's size, then decodes.
template <typename Prepare>
QImage ReadPicture(const std::filesystem::path& path, Prepare prepare) {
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
    throw ImageLoadError(fullPath);
  prepare(reader, declared);
  QImage picture;
  if (!reader.read(&picture)) throw ImageLoadError(fullPath);
  return picture;
}

}  // namespace

QImage ReadPictureFile(const std::filesystem::path& path) {
  return ReadPicture(path, [](QImageReader&, QSize) {});
}

QImage ReadScaledPictureFile(const std::filesystem::path& path, QSize box) {
  QImage picture = ReadPicture(path, [box](QImageReader& reader, QSize declared) {
    if (declared.isValid() && (declared.width() > box.width() || declared.height() > box.height()))
      reader.setScaledSize(declared.scaled(box, Qt::KeepAspectRatio));
  });
  // A decoder that gave no size in its header decodes whole; the picture is fitted afterwards.
  if (picture.width() > box.width() || picture.height() > box.height())
    picture = picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return picture;
}

}  // namespace kaldo::ui
