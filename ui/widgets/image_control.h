// The framed picture box of the main window: draws its picture scaled to fit, keeping the
// picture's proportions, at the screen's full pixel density, and reports clicks and double-clicks.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QRectF>

namespace kaldo::ui {

class ImageControl : public QAbstractButton {
  Q_OBJECT
 public:
  explicit ImageControl(QWidget* parent = nullptr);

  const QImage& picture() const noexcept { return picture_; }
  void setPicture(QImage picture);
  // Opaque black at the picture's current size; with no picture yet there is nothing to fill,
  // so the box stays empty.
  void clearToBlack();

  // Where the picture lands, in the control's own coordinates: the largest rectangle with the
  // picture's proportions inside the frame, centred. Empty without a picture.
  QRectF pictureRect() const;

  QSize sizeHint() const override;

 signals:
  // After a paint that put the picture on screen; start-up timing waits for the first one.
  void pictureDrawn();
  // Whenever setPicture() or clearToBlack() gave it another picture.
  void pictureChanged();
  // A closer look asked for: a double-click, or Enter while the box has the focus. Each of a
  // double-click's two presses is a click as well, so a toggle bound to clicked() ends where it
  // began; this comes after the second click.
  void activated();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // When the frame and the picture together cover every pixel of the control (a picture of the
  // frame's proportions), the window's backdrop below it is not painted first: on every new
  // picture that would be as much work again as drawing the picture.
  void UpdateOpaque();

  QImage picture_;
  // The picture at the device pixels it covers on screen, made once per picture and frame size
  // and drawn as it is; `fittedCurrent_` says it holds the picture now shown.
  QImage fitted_;
  bool fittedCurrent_ = false;
  bool doubleClickPressed_ = false;  // the button is down for a double-click's second press
};

}  // namespace kaldo::ui
