// Resampling a picture to the device pixels it covers in its frame: averaged when shrinking,
// bilinear when enlarging, on the calling thread.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

namespace kaldo::ui {

// Writes `picture` resampled to `devicePixels` into `into`, as 32-bit pixels (premultiplied when
// the picture has alpha, so that filtering does not bleed the colour of transparent pixels into
// their neighbours). An enlargement reuses the buffer `into` already has at that size; a flat
// colour stays exactly that colour. Nothing to resample, or no memory for it, leaves `into` null.
void ResamplePicture(const QImage& picture, QSize devicePixels, QImage& into);

// Draws `picture` enlarged to `deviceRect` of `screen`, exactly as ResamplePicture would enlarge
// it to that size, over the pixels that lie in `clip` as well; every other pixel of `screen` is
// left as it was. A picture with alpha is blended over what is there. `screen` must be RGB32 or
// ARGB32_Premultiplied, and its pixels are written where they are, even if another image shares
// them. False, with nothing drawn, when `deviceRect` would shrink the picture or either image
// cannot be used that way.
bool EnlargeOnto(const QImage& picture, const QRect& deviceRect, const QRegion& clip, QImage& screen);

}  // namespace kaldo::ui
