/*
 * Turns wheel, mouse and key events into changes of one SkyMapView and paints the map through it.
 * A zoom, pan or reset asks for a repaint and emits viewChanged, while a resize only gives the
 * view its new size. A left press opens a gesture that the move and release handlers share through
 * pressedAt_, lastDragAt_ and dragged_; it ends as a drag or as a click on a galaxy.
 */
#include "sky_map_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace kaldo::ui {

namespace {

constexpr double kKeyZoom = 1.25;
constexpr int kKeyPan = 60;
// A press that moves less than this is a click, not a drag.
constexpr double kDragThreshold = 4.0;

}  // namespace

SkyMapCanvas::SkyMapCanvas(skymap::SkyMapPainter& map, QWidget* parent) : QWidget(parent), map_(map) {
  setObjectName(QStringLiteral("skyMapCanvas"));
  setAccessibleName(QStringLiteral("Sky map"));
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt sends moves only while a button is down, and hovered would not fire.
  setMouseTracking(true);
  // Qt need not clear the widget first, because Paint fills the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(320, 200);
  view_.Resize(size());
}

std::optional<QPointF> SkyMapCanvas::PixelOf(std::int32_t galaxy) const {
  const std::optional<MapPoint> at = map_.PointOf(galaxy);
  if (!at) return std::nullopt;
  return view_.ToScreen(*at);
}

void SkyMapCanvas::ZoomBy(double factor) {
  view_.ZoomAbout(QPointF(width() / 2.0, height() / 2.0), factor);
  update();
  emit viewChanged();
}

void SkyMapCanvas::PanBy(QPoint pixels) {
  view_.PanBy(pixels);
  update();
  emit viewChanged();
}

void SkyMapCanvas::ResetView() {
  view_.Reset();
  update();
  emit viewChanged();
}

void SkyMapCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  map_.Paint(painter, view_);
}

void SkyMapCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_.Resize(size());
}

void SkyMapCanvas::wheelEvent(QWheelEvent* event) {
  // One notch (120) zooms by 1.2, about the point under the cursor.
  view_.ZoomAbout(event->position(), std::pow(1.2, event->angleDelta().y() / 120.0));
  update();
  emit viewChanged();
  event->accept();
}

void SkyMapCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressedAt_ = event->position();
  lastDragAt_ = event->position();
  dragged_ = false;
}

void SkyMapCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (pressedAt_ && (event->buttons() & Qt::LeftButton)) {
    const QPointF moved = event->position() - *pressedAt_;
    // Moving by (3, 3) is 4.24 pixels and starts a drag, (2, 3) is 3.6 and does not. Once started,
    // even smaller moves pan.
    if (dragged_ || std::hypot(moved.x(), moved.y()) >= kDragThreshold) {
      dragged_ = true;
      // The first step covers the whole way from the press, so the sky catches up with the cursor.
      view_.PanBy(event->position() - lastDragAt_);
      lastDragAt_ = event->position();
      update();
      emit viewChanged();
    }
    return;
  }
  emit hovered(map_.GalaxyAt(view_, event->position(), kPickRadius).value_or(0));
}

void SkyMapCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressedAt_) return QWidget::mouseReleaseEvent(event);
  // Read before dragged_ is cleared for the next gesture.
  const bool click = !dragged_;
  pressedAt_.reset();
  dragged_ = false;
  if (!click) return;
  if (const std::optional<std::int32_t> galaxy = map_.GalaxyAt(view_, event->position(), kPickRadius))
    emit galaxyClicked(*galaxy);
}

void SkyMapCanvas::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return ZoomBy(kKeyZoom);
    case Qt::Key_Minus:
      return ZoomBy(1 / kKeyZoom);
    case Qt::Key_Home:
      return ResetView();
    // The arrows move the view over the sky: the content goes the other way.
    case Qt::Key_Left:
      return PanBy({kKeyPan, 0});
    case Qt::Key_Right:
      return PanBy({-kKeyPan, 0});
    case Qt::Key_Up:
      return PanBy({0, kKeyPan});
    case Qt::Key_Down:
      return PanBy({0, -kKeyPan});
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace kaldo::ui
