// The one setting the viewer keeps: the catalogue folder last chosen in its "No KALDO catalogue"
// dialog, stored with QSettings under the organisation and application name "kaldo-explorer".
#pragma once

#include <QString>

#include <filesystem>
#include <optional>

namespace kaldo::ui {

// The folder remembered, if any.
std::optional<std::filesystem::path> RememberedFolder();

// Remembers `folder` (made absolute) for the next start. Returns why it could not be stored (the
// settings file and the system's reason), empty when it was.
QString RememberFolder(const std::filesystem::path& folder);

}  // namespace kaldo::ui
