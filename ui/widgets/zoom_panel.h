// The fixed 1150 × 800 panel of the main window, zoomed as a whole about its top-left corner:
// it remembers each control's designed geometry and font and re-applies them times the factor,
// so the controls stay ordinary widgets that screen readers find at their true place.
#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

namespace kaldo::ui {

class ZoomPanel : public QWidget {
  Q_OBJECT
 public:
  ZoomPanel(QSize designSize, QWidget* parent = nullptr);

  // Puts `control` (any widget inside the panel) at its designed geometry, relative to its
  // parent, and its font; both follow every later zoom. `font` carries a pixel size.
  void place(QWidget* control, const QRect& designed, const QFont& font);

  // Zooms the panel and everything placed in it; 1 is the design.
  void setScale(float factor);
  float scale() const noexcept { return scale_; }

  QSize designSize() const noexcept { return designSize_; }
  // The geometry `control` was placed at, or an empty rectangle for one never placed.
  QRect designedGeometry(const QWidget* control) const;

  // `designed` times `factor`, each edge rounded on its own so that neighbours stay flush.
  static QRect ScaledRect(const QRect& designed, double factor);

 private:
  struct Placed {
    QPointer<QWidget> control;
    QRect geometry;
    QFont font;
    int pixelSize;
  };

  void apply(const Placed& placed) const;

  QSize designSize_;
  float scale_ = 1.0f;
  QString scaledStyle_;
  std::vector<Placed> placed_;
};

}  // namespace kaldo::ui
