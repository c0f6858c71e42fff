// The command line of KALDO_DizIr, read before the application object exists so that --help and
// --version need no display: an optional catalogue folder, with Qt's own options left to Qt.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kaldo::ui {

struct ViewerArguments {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  std::optional<std::filesystem::path> folder;  // the catalogue folder named, if any
  std::string error;                            // what is wrong, for UsageError
};

ViewerArguments ParseViewerArguments(int argc, const char* const* argv);

// The --help text, and the --version text: the version line and the licence line. Each ends with
// a line break.
std::string ViewerUsage();
std::string ViewerVersion();

}  // namespace kaldo::ui
