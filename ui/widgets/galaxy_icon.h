// The program's icon, a face-on spiral galaxy: the PNG files the build draws for the icon theme,
// built into the program as resources, so that the window icon and the installed icons are one.
#pragma once

#include <QIcon>

namespace kaldo::ui {

// The window icon, offering every size the build drew.
QIcon GalaxyIcon();

}  // namespace kaldo::ui
