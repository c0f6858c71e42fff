// How far the main window's panel is zoomed for a given window size and state.
#pragma once

namespace kaldo::ui {

// The outer window (frame included), its client height and whether it is maximized.
struct WindowMetrics {
  int outerWidth = 0;
  int outerHeight = 0;
  int clientHeight = 0;
  bool maximized = false;
};

// The panel follows the outer width (outer width / 1150 on both axes), so changing only the
// height changes nothing. A maximized window on a landscape screen follows the client height
// instead (client height / 800), so the whole panel stays in view. Stored in single precision.
float LayoutScaleFor(const WindowMetrics& window);

struct ClientSize {
  int width = 0;
  int height = 0;
};

// The smallest client area on a screen of `devicePixelRatio` device pixels per unit, for a frame
// `frameWidth` units wide in all (the zoom follows the outer width): wide enough that the smallest
// designed text (12 units) is still drawn at least 8 device pixels high, whole pixel sizes
// included, and high enough for the whole panel at that zoom.
ClientSize MinimumClientSize(int frameWidth, double devicePixelRatio);

}  // namespace kaldo::ui
