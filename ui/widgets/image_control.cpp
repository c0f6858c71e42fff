#include "image_control.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <utility>

#include "dark_theme.h"
#include "picture_fit.h"

namespace kaldo::ui {

namespace {
constexpr int kFrameWidth = 1;
}

ImageControl::ImageControl(QWidget* parent) : QAbstractButton(parent) {
  setContentsMargins(kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth);
  setFocusPolicy(Qt::StrongFocus);
}

void ImageControl::setPicture(QImage picture) {
  picture_ = std::move(picture);
  fittedCurrent_ = false;
  UpdateOpaque();
  update();
}

void ImageControl::clearToBlack() {
  if (picture_.isNull()) return;
  const QColor black = QColor::fromRgba(0xFF000000);
  // A decoded JPEG is 32-bit: it is blackened where it is, without allocating another picture.
  if (picture_.depth() == 32) {
    picture_.fill(black);
    fittedCurrent_ = false;
    update();
    return;
  }
  QImage blackPicture(picture_.size(), QImage::Format_ARGB32);
  blackPicture.fill(black);
  setPicture(std::move(blackPicture));
}

QRectF ImageControl::pictureRect() const {
  if (picture_.isNull()) return {};
  const QRectF frame = contentsRect();
  QSizeF size = QSizeF(picture_.size()).scaled(frame.size(), Qt::KeepAspectRatio);
  QRectF target(QPointF(), size);
  target.moveCenter(frame.center());
  return target;
}

QSize ImageControl::sizeHint() const { return {780, 780}; }

void ImageControl::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  UpdateOpaque();
}

void ImageControl::UpdateOpaque() {
  const qreal ratio = devicePixelRatioF();
  const bool covered = !picture_.isNull() && ratio == std::floor(ratio) && pictureRect() == QRectF(contentsRect());
  setAttribute(Qt::WA_OpaquePaintEvent, covered);
}

void ImageControl::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  const QRectF target = pictureRect();
  // Start on a whole device pixel and cover whole device pixels, so that a picture of exactly the
  // frame's device size meets the screen one pixel to one pixel.
  const QPointF topLeft(std::round(target.left() * ratio) / ratio, std::round(target.top() * ratio) / ratio);
  const QSize devicePixels(std::max(1, static_cast<int>(std::lround(target.width() * ratio))),
                           std::max(1, static_cast<int>(std::lround(target.height() * ratio))));
  const bool exact = picture_.size() == devicePixels;

  QPainter painter(this);
  // The picture is enlarged before anything else is painted: Qt's solid fills (the frame's)
  // leave the upper halves of the vector registers in use, and pixman's SSE2 code then ran about
  // four times slower here.
  const bool drawnInPlace =
      !picture_.isNull() && !exact && EnlargeInPlace(painter, QRectF(topLeft, QSizeF(devicePixels) / ratio));
  if (!picture_.isNull() && !exact && !drawnInPlace && (!fittedCurrent_ || fitted_.size() != devicePixels)) {
    ResamplePicture(picture_, devicePixels, fitted_);
    fittedCurrent_ = true;
  }

  // The frame's four edges are filled rather than a rectangle stroked, which would send the
  // whole outline through the path rasteriser on every paint.
  const QColor frame = hasFocus() ? theme::kHighlight : theme::kFrame;
  const QRect box = rect();
  painter.fillRect(QRect(box.left(), box.top(), box.width(), kFrameWidth), frame);
  painter.fillRect(QRect(box.left(), box.bottom() - kFrameWidth + 1, box.width(), kFrameWidth), frame);
  painter.fillRect(QRect(box.left(), box.top() + kFrameWidth, kFrameWidth, box.height() - 2 * kFrameWidth), frame);
  painter.fillRect(QRect(box.right() - kFrameWidth + 1, box.top() + kFrameWidth, kFrameWidth,
                         box.height() - 2 * kFrameWidth),
                   frame);
  if (picture_.isNull()) return;

  if (exact) {
    QImage exactPicture = picture_;
    exactPicture.setDevicePixelRatio(ratio);
    painter.drawImage(topLeft, exactPicture);
  } else if (!drawnInPlace) {
    fitted_.setDevicePixelRatio(ratio);
    painter.drawImage(topLeft, fitted_);
  }
  emit pictureDrawn();
}

bool ImageControl::EnlargeInPlace(QPainter& painter, const QRectF& target) {
  QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return false;
  QPaintDevice* device = engine->paintDevice();
  const QTransform toDevice = painter.deviceTransform();
  if (device == nullptr || device->devType() != QInternal::Image || toDevice.type() > QTransform::TxScale) return false;
  auto& screen = *static_cast<QImage*>(device);
  // What this paint may change, in the device's pixels: the dirty part of this control, less any
  // sibling above it. No system clip means the whole device.
  QRegion clip = engine->systemClip();
  if (clip.isEmpty()) clip = screen.rect();
  return EnlargeOnto(picture_, toDevice.mapRect(target).toRect(), clip, screen);
}

}  // namespace kaldo::ui
