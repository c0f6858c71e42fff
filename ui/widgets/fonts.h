// The two fonts of the windows: the bold serif of the galaxy texts and the interface font of
// every other control, both sized in device-independent pixels so that they zoom with the panel.
#pragma once

#include <QFont>
#include <QStringList>

namespace kaldo::ui {

// Georgia first; then the installed serifs whose bold texts still fit their labels
// ("RA: 23h 59m 59s" in 177 units, the M87 sentence in 158 × 72 at 13 pixels).
QStringList GalaxyFontFamilies();

// Bold serif at `pixelSize` device-independent pixels.
QFont GalaxyLabelFont(int pixelSize);

// The system's interface font at 12 device-independent pixels.
QFont InterfaceFont();

}  // namespace kaldo::ui
