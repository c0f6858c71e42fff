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

// pixman's view of a 32-bit picture's pixels, shared, not copied. pixman takes writable bits for
// every image; a source is only ever read.
PixmanImage Wrap(const QImage& image) {
  const pixman_format_code_t format = image.hasAlphaChannel() ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
  auto* bits = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image.constBits()));
  return PixmanImage(
      pixman_image_create_bits_no_clear(format, image.width(), image.height(), bits, int(image.bytesPerLine())));
}

// The step between two output pixels, in source pixels, as pixman's 16.16 fixed point, rounded.
pixman_fixed_t Step(int from, int to) {
  return static_cast<pixman_fixed_t>(((std::int64_t{from} << 16) + to / 2) / to);
}

// Bilinear enlargement by pixman: every output pixel's centre is mapped onto the source, between
// the centres of the four source pixels around it, and the edges are padded with the outermost
// pixels, so a flat colour stays exact. Qt's own smooth drawing measured about twice as slow for
// a catalogue picture and hands its rows to a pool of threads.
bool Enlarge(const QImage& source, QImage& into) {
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
  const QImage::Format format = picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  const QImage source = picture.format() == format ? picture : picture.convertToFormat(format);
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
  if (into.size() != devicePixels || into.format() != format || !into.isDetached()) into = QImage(devicePixels, format);
  if (into.isNull() || !Enlarge(source, into)) into = QImage();
}

}  // namespace kaldo::ui
