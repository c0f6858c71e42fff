// The window icon's engine: draws the galaxy at a size only when that size is first asked for,
// so that start-up does not draw every size a desktop might want.
#pragma once

#include <QIconEngine>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QSize>

namespace kaldo::ui {

class GalaxyIconEngine : public QIconEngine {
 public:
  // The sizes desktops ask for, in pixels; any other size is drawn on request as well.
  static const QList<QSize>& StandardSizes();

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  QIconEngine* clone() const override;
  QString key() const override;
  bool isNull() override;

 private:
  QMap<int, QPixmap> drawn_;  // by side in pixels
};

}  // namespace kaldo::ui
