/*
 * FitToScreen fits the window at once with whatever frame is known, then leaves a FrameWatch on it
 * to repeat FitNow when the frame appears. FittedClientSize is pure arithmetic on sizes and
 * touches no widget. CentreOver stands apart: it moves a window without resizing it.
 */
#include "screen_fit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kaldo::ui {

namespace {

// QRect's right and bottom are inclusive, but in both rectangles, so the differences are the true
// margins. They are all zero while the window has no frame.
QMargins FrameOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

QRect AvailableArea(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void FitNow(QWidget& window, QSize designed) {
  const QRect available = AvailableArea(window);
  if (available.isEmpty()) return;
  const QMargins frame = FrameOf(window);
  // The window's minimum size wins over the fit, so the result may be larger than the screen; the
  // move below then keeps the top-left corner in view.
  window.resize(FittedClientSize(designed, frame, available.size()).expandedTo(window.minimumSize()));
  // A window's position is that of its frame.
  QRect outer(QPoint(), window.size().grownBy(frame));
  outer.moveCenter(available.center());
  window.move(std::max(outer.left(), available.left()), std::max(outer.top(), available.top()));
}

// Waits for the window's first frame, then fits and centres the window again with that frame.
class FrameWatch : public QObject {
 public:
  // The window is the parent, so a watch whose frame never comes is deleted with it.
  FrameWatch(QWidget& window, QSize designed) : QObject(&window), window_(window), designed_(designed) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Move && event->type() != QEvent::Resize && event->type() != QEvent::Show)
      return false;
    if (FrameOf(window_).isNull()) return false;
    FitNow(window_, designed_);
    deleteLater();
    window_.removeEventFilter(this);
    return false;
  }

 private:
  QWidget& window_;
  QSize designed_;
};

}  // namespace

QSize FittedClientSize(QSize designed, QMargins frame, QSize available) {
  const int frameWidth = frame.left() + frame.right();
  const int frameHeight = frame.top() + frame.bottom();
  const double aspect = double(designed.height()) / designed.width();
  // The outer width sets the zoom, so it is what the client height limits. For 1150 × 800 with a
  // frame 16 wide and 40 high on 1280 × 700, 660 / 0.6957 gives 948; the client becomes 932 × 660.
  const int outerForHeight = static_cast<int>(std::floor((available.height() - frameHeight) / aspect));
  const int outer = std::min({designed.width() + frameWidth, available.width(), outerForHeight});
  if (outer == designed.width() + frameWidth) return designed;
  const int height = std::min(available.height() - frameHeight, static_cast<int>(std::ceil(outer * aspect)));
  return {outer - frameWidth, height};
}

void FitToScreen(QWidget& window, QSize designed) {
  FitNow(window, designed);
  new FrameWatch(window, designed);
}

void CentreOver(QWidget& window, const QWidget& owner) {
  QRect placed(QPoint(), window.size() + owner.frameGeometry().size() - owner.size());
  placed.moveCenter(owner.frameGeometry().center());
  if (const QScreen* screen = owner.screen()) {
    const QRect area = screen->availableGeometry();
    // The + 1 makes up for the inclusive right edge: on an area from 0 to 1919, a window 400 wide
    // starts at 1520 at most. The outer max comes last, so a window too wide for the area lines up
    // with its left edge.
    placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width())));
    placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height())));
  }
  window.move(placed.topLeft());
}

}  // namespace kaldo::ui
