// A window opens at its designed size where the screen has room, shrunk where it has not: the
// client area keeps the designed proportions, so the zoomed panel is seen whole, frame included.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace kaldo::ui {

// The client size for `designed` on a screen whose available area is `available`, with a frame
// of `frame` around it: the designed size where the whole frame fits, else the largest size of the
// designed proportions whose frame fits (the panel's zoom follows the outer width).
QSize FittedClientSize(QSize designed, QMargins frame, QSize available);

// Sizes `window` by FittedClientSize on the available area of its screen and centres its frame
// there. A window manager adds the frame only once the window is shown, so the first time the
// frame is known the window is fitted and centred again.
void FitToScreen(QWidget& window, QSize designed);

// Moves `window`, not shown yet, so that its frame is centred over `owner`'s, kept on the
// owner's screen. Never shown, it has no frame yet: the window manager will give it one as thick
// as the owner's.
void CentreOver(QWidget& window, const QWidget& owner);

}  // namespace kaldo::ui
