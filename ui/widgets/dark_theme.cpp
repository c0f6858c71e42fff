/*
 * Builds the dark look from one small set of theme colours: a palette, one style sheet for colours
 * and one for sizes, and a painted backdrop. The backdrop starts as a square of generated grain,
 * which is kept in Qt's pixmap cache, tiled over the area and overlaid with a faint gradient; the
 * strip is that same painting done once into a narrow pixmap. Sizes are given in
 * device-independent units and turned into device pixels by the ratio passed in.
 */
#include "dark_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kaldo::ui {

namespace {

// Side of the grain tile in device-independent units; at a ratio of 1.5 the tile is 192 device
// pixels wide.
constexpr int kTileUnits = 128;

// Gives #rrggbb, a form style sheets accept; any alpha is dropped.
QString Hex(const QColor& c) { return c.name(QColor::HexRgb); }

// Never below 1, so that a small zoom cannot make a border radius, padding or indicator vanish: 2
// units at 0.2 round to 0 and become 1.
int Scaled(double factor, double units) { return std::max(1, static_cast<int>(std::lround(units * factor))); }

}  // namespace

QPalette DarkPalette() {
  QPalette p;
  const QColor base(0x1a, 0x1c, 0x20);
  const QColor disabledText(0x80, 0x84, 0x8c);
  p.setColor(QPalette::Window, QColor(0x15, 0x17, 0x1b));
  p.setColor(QPalette::WindowText, theme::kText);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, theme::kControl);
  p.setColor(QPalette::Text, theme::kText);
  p.setColor(QPalette::PlaceholderText, disabledText);
  p.setColor(QPalette::Button, theme::kControl);
  p.setColor(QPalette::ButtonText, theme::kText);
  p.setColor(QPalette::BrightText, theme::kHighlight);
  p.setColor(QPalette::Highlight, theme::kHighlight);
  p.setColor(QPalette::HighlightedText, theme::kBackground);
  p.setColor(QPalette::ToolTipBase, base);
  p.setColor(QPalette::ToolTipText, theme::kText);
  p.setColor(QPalette::Link, theme::kHighlight);
  p.setColor(QPalette::Light, QColor(0x55, 0x5a, 0x63));
  p.setColor(QPalette::Midlight, QColor(0x3c, 0x40, 0x47));
  p.setColor(QPalette::Mid, theme::kFrame);
  p.setColor(QPalette::Dark, QColor(0x0a, 0x0b, 0x0d));
  p.setColor(QPalette::Shadow, Qt::black);
  // Setting a role without a group sets it for all groups, so the disabled colours must come after
  // the general ones or they would be overwritten.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, disabledText);
  return p;
}

// The arguments fill %1 with the control colour, %2 with the frame and %3 with the highlight, in
// that order. Style sheets write the :: of a C++ class name as --, so renaming the button class or
// its namespace silently disables its rules. The rule on "unreadable" matches a property of the
// edit box; Qt does not look at it again by itself when it changes, so the style has to be
// reapplied then.
QString DarkStyleSheet() {
  const QString hl = Hex(theme::kHighlight);
  const QString control = Hex(theme::kControl);
  const QString frame = Hex(theme::kFrame);
  // Labels take their white from the palette: a rule for them here would send every label's
  // paint, eleven on each galaxy shown, through the style sheet's machinery.
  return QStringLiteral(R"(
kaldo--ui--SpeedButton {
  color: #ffffff; background-color: %1; border: 1px solid %2;
}
kaldo--ui--SpeedButton:hover { background-color: #353a42; border-color: %3; }
kaldo--ui--SpeedButton:focus { border-color: %3; }
kaldo--ui--SpeedButton:pressed { background-color: %3; color: #0c0d10; border-color: %3; }
QLineEdit {
  color: #ffffff; background-color: #1a1c20; border: 1px solid %2;
  selection-background-color: #2f7fc4; selection-color: #ffffff;
}
QLineEdit:hover { border-color: #6f7782; }
QLineEdit:focus { border-color: %3; }
QLineEdit[unreadable="true"] { color: #ff8080; border-color: #e04848; }
QGroupBox { color: #ffffff; border: 1px solid #3a3e45; background: transparent; }
QGroupBox::title { color: #ffffff; subcontrol-origin: margin; }
QRadioButton { color: #ffffff; background: transparent; }
QRadioButton:hover { color: #d6eeff; }
QRadioButton:focus { color: %3; }
QRadioButton::indicator { background-color: %1; border: 1px solid #6a707a; }
QRadioButton::indicator:hover { border-color: %3; }
QRadioButton::indicator:checked {
  background-color: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,
                                    stop:0 %3, stop:0.55 %3, stop:0.7 %1, stop:1 %1);
  border-color: %3;
}
QToolTip { color: #ffffff; background-color: #1a1c20; border: 1px solid %3; }
QMessageBox { background-color: #15171b; }
QPushButton {
  color: #ffffff; background-color: %1; border: 1px solid %2; border-radius: 3px;
  padding: 4px 18px; min-width: 60px;
}
QPushButton:hover, QPushButton:focus { border-color: %3; }
QPushButton:pressed { background-color: %3; color: #0c0d10; }
)")
      .arg(control, frame, hl);
}

QString ScaledStyleSheet(double factor) {
  // A 10-unit indicator with 2 units of spacing leaves the longest caption ("Class: Lenticulars")
  // room in its 120-unit button at 12 pixels.
  const int indicator = Scaled(factor, 10);
  // The arguments fill %1 to %8 in order, and a number may be used in several rules, so adding or
  // moving one shifts those after it. The last is the indicator's corner radius, half its side
  // rounded up to make it round: side 10 gives 5, and at factor 1.5 side 15 gives 8.
  return QStringLiteral(R"(
kaldo--ui--SpeedButton { border-radius: %1px; padding: %2px; }
QLineEdit { border-radius: %1px; padding: 0px %2px; }
QGroupBox { border-radius: %3px; }
QGroupBox#gb_SUBSETS { margin-top: %4px; }
QGroupBox::title { left: %5px; padding: 0px %2px; }
QRadioButton { spacing: %6px; }
QRadioButton::indicator { width: %7px; height: %7px; border-radius: %8px; }
)")
      .arg(Scaled(factor, 3))
      .arg(Scaled(factor, 2))
      .arg(Scaled(factor, 4))
      .arg(Scaled(factor, 8))
      .arg(Scaled(factor, 10))
      .arg(Scaled(factor, 2))
      .arg(indicator)
      .arg(std::max(1, (indicator + 1) / 2));
}

QImage BackdropTile(int devicePixels) {
  QImage tile(devicePixels, devicePixels, QImage::Format_RGB32);
  // A fixed xorshift sequence: the grain must not change from run to run or between windows.
  std::uint32_t state = 0x9e3779b9u;
  // Each step depends on the one before, and a state of zero would stay zero for ever, so the seed
  // must not be zero.
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  // The red part of the background, 12, gives values from 9 to 17. Green is one higher and blue
  // four higher, which keeps the bluish tint of the background colour (12, 13, 16) at grain 0.
  const int base = theme::kBackground.red();
  for (int y = 0; y < devicePixels; ++y) {
    // RGB32 holds each pixel in 32 bits, so a row can be written directly as QRgb values.
    auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
    for (int x = 0; x < devicePixels; ++x) {
      const int grain = static_cast<int>(next() % 9) - 3;  // -3..5: mostly dark, a few lighter specks
      const int v = std::clamp(base + grain, 0, 255);
      line[x] = qRgb(v, v + 1, std::min(255, v + 4));
    }
  }
  return tile;
}

void PaintBackdrop(QPainter& painter, const QRect& area, qreal devicePixelRatio) {
  const int devicePixels = static_cast<int>(std::lround(kTileUnits * devicePixelRatio));
  // Qt's pixmap cache lives and dies with the application, unlike a static pixmap would.
  const QString key = QStringLiteral("kaldo-backdrop-%1").arg(devicePixels);
  QPixmap tile;
  if (!QPixmapCache::find(key, &tile)) {
    tile = QPixmap::fromImage(BackdropTile(devicePixels));
    QPixmapCache::insert(key, tile);
  }
  // The ratio is set on this copy after the lookup, because the key tells only the pixel size.
  tile.setDevicePixelRatio(devicePixelRatio);
  // The offset ties the grain to the painter's origin, not to the corner of the area: an area
  // starting at x = 200 begins at column 72 of the 128-unit tile, so neighbouring areas join
  // without a seam.
  painter.drawTiledPixmap(area, tile, area.topLeft());

  // The gradient runs over the full height of the area and is clear except between 0.35 and 0.65:
  // for a height of 600 the band lies at about 210 to 390, strongest in the middle with alpha 14
  // of 255. Passing only part of a window would squeeze the band into that part.
  QLinearGradient band(0, area.top(), 0, area.bottom());
  band.setColorAt(0.0, QColor(255, 255, 255, 0));
  band.setColorAt(0.35, QColor(255, 255, 255, 0));
  band.setColorAt(0.5, QColor(170, 200, 255, 14));
  band.setColorAt(0.65, QColor(255, 255, 255, 0));
  band.setColorAt(1.0, QColor(255, 255, 255, 0));
  painter.fillRect(area, band);
}

QPixmap BackdropStrip(int heightUnits, qreal devicePixelRatio) {
  const QSize units(kTileUnits, heightUnits);
  QPixmap strip(QSize(static_cast<int>(std::lround(kTileUnits * devicePixelRatio)),
                      static_cast<int>(std::lround(heightUnits * devicePixelRatio))));
  // Set before the painter opens, so that the painting below is in units: a height of 500 at ratio
  // 1.5 makes a strip of 192 by 750 device pixels.
  strip.setDevicePixelRatio(devicePixelRatio);
  QPainter painter(&strip);
  PaintBackdrop(painter, QRect(QPoint(0, 0), units), devicePixelRatio);
  return strip;
}

}  // namespace kaldo::ui
