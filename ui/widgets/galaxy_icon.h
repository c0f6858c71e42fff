// The program's icon, a face-on spiral galaxy, drawn in code at any size so that the window icon
// and the installed theme icons come from one drawing.
#pragma once

#include <QIcon>
#include <QImage>

namespace kaldo::ui {

// The galaxy on a dark round sky, `pixels` square, transparent outside the disc.
QImage RenderGalaxyIcon(int pixels);

// The window icon, offering the sizes desktops ask for (16 to 256 pixels), each drawn when first
// asked for.
QIcon GalaxyIcon();

}  // namespace kaldo::ui
