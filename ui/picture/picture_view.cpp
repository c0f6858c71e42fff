#include "picture_view.h"

#include <QGraphicsPixmapItem>
#include <QPixmap>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kaldo::ui {

namespace {

constexpr qreal kZoomStep = 1.25;
// From a glance at a huge picture to single pixels as squares; a fitted picture may lie outside.
constexpr qreal kMinZoom = 1.0 / 16;
constexpr qreal kMaxZoom = 16;
constexpr qreal kWheelNotch = 120;  // angleDelta of one step of a mouse wheel

}  // namespace

PictureView::PictureView(QWidget* parent) : QGraphicsView(parent) {
  setObjectName(QStringLiteral("pictureView"));
  setScene(new QGraphicsScene(this));
  item_ = scene()->addPixmap(QPixmap());
  item_->setTransformationMode(Qt::SmoothTransformation);
  setBackgroundBrush(Qt::black);
  setFrameShape(QFrame::NoFrame);
  // Dragging pans; the picture needs no scroll bars beside it to be moved.
  setDragMode(QGraphicsView::ScrollHandDrag);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setResizeAnchor(QGraphicsView::AnchorViewCenter);
  setRenderHint(QPainter::SmoothPixmapTransform);
}

void PictureView::setPicture(const QImage& picture) {
  item_->setPixmap(QPixmap::fromImage(picture));
  setSceneRect(item_->boundingRect());
  if (fitted_) FitToWindow();
}

qreal PictureView::zoom() const { return transform().m11() * devicePixelRatioF(); }

qreal PictureView::FittedZoom() const {
  const QRectF picture = item_->boundingRect();
  if (picture.isEmpty() || viewport()->width() <= 0 || viewport()->height() <= 0) return 1;
  const qreal scale = std::min(viewport()->width() / picture.width(), viewport()->height() / picture.height());
  return scale * devicePixelRatioF();
}

void PictureView::SetZoom(qreal zoom) {
  const qreal scale = zoom / devicePixelRatioF();
  setTransform(QTransform::fromScale(scale, scale));
}

void PictureView::ZoomIn() { ZoomBy(kZoomStep); }

void PictureView::ZoomOut() { ZoomBy(1 / kZoomStep); }

void PictureView::ZoomBy(qreal factor) {
  fitted_ = false;
  const qreal fitted = FittedZoom();
  SetZoom(std::clamp(zoom() * factor, std::min(kMinZoom, fitted), std::max(kMaxZoom, fitted)));
}

void PictureView::ZoomActualSize() {
  fitted_ = false;
  SetZoom(1);
}

void PictureView::FitToWindow() {
  fitted_ = true;
  SetZoom(FittedZoom());
  centerOn(item_);
}

void PictureView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  if (fitted_) FitToWindow();
}

void PictureView::wheelEvent(QWheelEvent* event) {
  // A touchpad sends fractions of a notch: each zooms its share of a step.
  ZoomBy(std::pow(kZoomStep, event->angleDelta().y() / kWheelNotch));
  event->accept();
}

}  // namespace kaldo::ui
