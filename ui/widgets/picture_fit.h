// Resampling a picture to the device pixels it covers in its frame: averaged when shrinking,
// bilinear when enlarging, on the calling thread.
#pragma once

#include <QImage>
#include <QSize>

namespace kaldo::ui {

// Writes `picture` resampled to `devicePixels` into `into`, as 32-bit pixels (premultiplied when
// the picture has alpha, so that filtering does not bleed the colour of transparent pixels into
// their neighbours). An enlargement reuses the buffer `into` already has at that size when no
// other image shares it; a flat colour stays exactly that colour. Nothing to resample, or no
// memory for it, leaves `into` null.
void ResamplePicture(const QImage& picture, QSize devicePixels, QImage& into);

}  // namespace kaldo::ui
