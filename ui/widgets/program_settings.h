// Where the viewer keeps what it remembers between runs (the catalogue folder, the windows' places):
// QSettings under one organisation and application name.
#pragma once

namespace kaldo::ui {

inline constexpr const char* kSettingsName = "kaldo-explorer";

}  // namespace kaldo::ui
