// Our dark look for both windows: palette, style sheets (colours apart from the sizes that zoom),
// and the generated near-black texture with its faint lighter band painted behind the controls.
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;
class QRect;

namespace kaldo::ui {

// The few colours other code draws with directly.
namespace theme {
inline const QColor kBackground{0x0c, 0x0d, 0x10};
inline const QColor kControl{0x2b, 0x2e, 0x33};
inline const QColor kFrame{0x4a, 0x4f, 0x57};
inline const QColor kHighlight{0x5c, 0xb8, 0xff};
inline const QColor kText{0xff, 0xff, 0xff};
}  // namespace theme

// Dark colours for everything the style sheets do not reach (dialogs, tooltips, menus).
QPalette DarkPalette();

// Colours, borders and states; nothing in it depends on the zoom.
QString DarkStyleSheet();

// The sizes of indicators, radii, paddings and group-box titles at `factor` times their design,
// set on a zoomed panel so that they zoom with its controls.
QString ScaledStyleSheet(double factor);

// One square tile of the background texture, `devicePixels` wide, the same for every run.
QImage BackdropTile(int devicePixels);

// Fills a window's whole `area` with the tiled texture and the faint band across its middle
// (the painter's clip limits the work to what needs repainting). `devicePixelRatio` keeps the
// grain at one device pixel on dense screens.
void PaintBackdrop(QPainter& painter, const QRect& area, qreal devicePixelRatio);

// One tile's width of the backdrop of a window `heightUnits` high, composed once: the band
// changes only downwards and the texture repeats across, so tiling this strip across the window
// repaints any part of it (as every galaxy shown does under its labels) as plain copies, without
// holding a picture of the whole window.
QPixmap BackdropStrip(int heightUnits, qreal devicePixelRatio);

}  // namespace kaldo::ui
