/*
 * Serves an icon at any size from one store of square pictures: painting and plain pixmap requests
 * both go through the scaled request, which draws a missing size and keeps it. Mode and state are
 * ignored, so a disabled icon looks like a normal one.
 */
#include "galaxy_icon_engine.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "galaxy_icon.h"

namespace kaldo::ui {

const QList<QSize>& GalaxyIconEngine::StandardSizes() {
  static const QList<QSize> sizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
  return sizes;
}

void GalaxyIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
  // The target's own ratio is used, so that the picture is drawn at the device's full sharpness.
  const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
  const QPixmap drawn = scaledPixmap(rect.size(), mode, state, ratio);
  painter->drawPixmap(rect, drawn);
}

QSize GalaxyIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
  const int side = std::min(size.width(), size.height());
  return {side, side};
}

QPixmap GalaxyIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  return scaledPixmap(size, mode, state, 1.0);
}

// An empty size still gives a picture, one pixel wide.
QPixmap GalaxyIconEngine::scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) {
  // The galaxy is square: the largest square that fits, in device pixels.
  const int side = std::max(1, static_cast<int>(std::lround(std::min(size.width(), size.height()) * scale)));
  // Keyed by device pixels: 32 units at scale 2 and 64 at scale 1 share one picture.
  auto found = drawn_.constFind(side);
  if (found == drawn_.constEnd()) found = drawn_.insert(side, QPixmap::fromImage(RenderGalaxyIcon(side)));
  QPixmap pixmap = *found;
  // Set on the copy, since the stored picture may serve another scale next.
  pixmap.setDevicePixelRatio(scale);
  return pixmap;
}

QList<QSize> GalaxyIconEngine::availableSizes(QIcon::Mode, QIcon::State) { return StandardSizes(); }

// The copy takes along the pictures drawn so far; the caller owns it.
QIconEngine* GalaxyIconEngine::clone() const { return new GalaxyIconEngine(*this); }

QString GalaxyIconEngine::key() const { return QStringLiteral("kaldo-galaxy"); }

bool GalaxyIconEngine::isNull() { return false; }

}  // namespace kaldo::ui
