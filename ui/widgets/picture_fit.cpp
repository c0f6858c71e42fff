#include "picture_fit.h"

#include <pixman.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace kaldo::ui {

namespace {

struct PixmanImageRelease {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanImageRelease>;

// pixman's view of a 32-bit image's pixels, shared, not copied: null for any other format.
// pixman asks for writable pixels even for an image it only reads, so the image is detached
// first: a source shared with the caller's picture is copied, and pixels that another image holds
// are never handed out for writing.
PixmanImage Wrap(QImage& image) {
  pixman_format_code_t format;
  switch (image.format()) {
    case QImage::Format_RGB32: format = PIXMAN_x8r8g8b8; break;
    case QImage::Format_ARGB32_Premultiplied: format = PIXMAN_a8r8g8b8; break;
    default: return nullptr;
  }
  auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
  if (bits == nullptr) return nullptr;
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
// pixels, so a flat colour stays exact. Qt's own smooth scaling strays up to three or four levels
// from true bilinear. False when either image cannot be wrapped.
bool Enlarge(QImage source, QImage& into) {
  const PixmanImage from = Wrap(source);
  const PixmanImage to = Wrap(into);
  if (!from || !to) return false;
  pixman_transform_t scale;
  pixman_transform_init_scale(&scale, Step(source.width(), into.width()), Step(source.height(), into.height()));
  pixman_image_set_transform(from.get(), &scale);
  pixman_image_set_filter(from.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(from.get(), PIXMAN_REPEAT_PAD);
  pixman_image_composite32(PIXMAN_OP_SRC, from.get(), nullptr, to.get(), 0, 0, 0, 0, 0, 0, into.width(),
                           into.height());
  return true;
}

}  // namespace

void ResamplePicture(const QImage& picture, QSize devicePixels, QImage& into) {
  QImage source = InWorkingFormat(picture);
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
  if (into.isNull() || !Enlarge(std::move(source), into)) into = QImage();
}

}  // namespace kaldo::ui
