#include "picture_fit.h"

#include <pixman.h>

#include <cstdint>
#include <memory>

namespace kaldo::ui {

namespace {

struct PixmanImageRelease {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanImageRelease>;

// pixman's view of a 32-bit picture's pixels, shared, not copied: null for any other format.
// pixman takes writable bits for every image; a source is only ever read, and a destination is
// written where its pixels are, without detaching them.
PixmanImage Wrap(const QImage& image) {
  pixman_format_code_t format;
  switch (image.format()) {
    case QImage::Format_RGB32: format = PIXMAN_x8r8g8b8; break;
    case QImage::Format_ARGB32_Premultiplied: format = PIXMAN_a8r8g8b8; break;
    default: return nullptr;
  }
  auto* bits = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image.constBits()));
  return PixmanImage(
      pixman_image_create_bits_no_clear(format, image.width(), image.height(), bits, int(image.bytesPerLine())));
}

// The picture in the 32-bit form every resampling works on (shared, not copied, when it already
// is); null when there is no memory for the conversion.
QImage InWorkingFormat(const QImage& picture) {
  const QImage::Format format = picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  return picture.format() == format ? picture : picture.convertToFormat(format);
}

// The step between two output pixels, in source pixels, as pixman's 16.16 fixed point, rounded.
pixman_fixed_t Step(int from, int to) {
  return static_cast<pixman_fixed_t>(((std::int64_t{from} << 16) + to / 2) / to);
}

// Bilinear enlargement by pixman: every output pixel's centre is mapped onto the source, between
// the centres of the four source pixels around it, and the edges are padded with the outermost
// pixels, so a flat colour stays exact. Only the parts of `deviceRect` inside `clip` are computed.
// Qt's own smooth drawing measured as fast but used twice the processor time, and strays up to
// three or four levels from true bilinear.
bool Enlarge(const QImage& source, const QRect& deviceRect, const QRegion& clip, QImage& screen,
             pixman_op_t operation) {
  const PixmanImage from = Wrap(source);
  const PixmanImage to = Wrap(screen);
  if (!from || !to || deviceRect.isEmpty()) return false;
  pixman_transform_t scale;
  pixman_transform_init_scale(&scale, Step(source.width(), deviceRect.width()),
                              Step(source.height(), deviceRect.height()));
  pixman_image_set_transform(from.get(), &scale);
  pixman_image_set_filter(from.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(from.get(), PIXMAN_REPEAT_PAD);
  // The source position of an output pixel depends only on where it lies in `deviceRect`, so a
  // part drawn alone matches the same part of the whole.
  for (const QRect& part : clip & (deviceRect & screen.rect())) {
    pixman_image_composite32(operation, from.get(), nullptr, to.get(), part.x() - deviceRect.x(),
                             part.y() - deviceRect.y(), 0, 0, part.x(), part.y(), part.width(), part.height());
  }
  return true;
}

}  // namespace

void ResamplePicture(const QImage& picture, QSize devicePixels, QImage& into) {
  const QImage source = InWorkingFormat(picture);
  // Out of memory for the converted picture or the result: nothing is drawn rather than a crash.
  if (source.isNull() || devicePixels.isEmpty()) {
    into = QImage();
    return;
  }
  if (devicePixels.width() < source.width() || devicePixels.height() < source.height()) {
    // Shrinking is averaged over every source pixel an output pixel covers (bilinear would alias).
    into = source.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return;
  }
  if (into.size() != devicePixels || into.format() != source.format() || !into.isDetached())
    into = QImage(devicePixels, source.format());
  const QRect whole = into.rect();
  if (into.isNull() || !Enlarge(source, whole, whole, into, PIXMAN_OP_SRC)) into = QImage();
}

bool EnlargeOnto(const QImage& picture, const QRect& deviceRect, const QRegion& clip, QImage& screen) {
  const QImage source = InWorkingFormat(picture);
  if (source.isNull() || deviceRect.width() < source.width() || deviceRect.height() < source.height()) return false;
  return Enlarge(source, deviceRect, clip, screen, source.hasAlphaChannel() ? PIXMAN_OP_OVER : PIXMAN_OP_SRC);
}

}  // namespace kaldo::ui
