/*
 * Reads the command line once from left to right into one result; the first request for help or
 * the version, or the first mistake, ends the reading. Qt's options are matched against two tables
 * so that neither they nor their values are taken for the folder; they are skipped here and left
 * in argv. The usage and version texts are returned, not printed.
 */
#include "viewer_arguments.h"

#include <array>
#include <string_view>

namespace kaldo::ui {

namespace {

// Qt's own command-line options, which the application object reads and removes itself; they
// may be written with one dash or two.
constexpr std::array<std::string_view, 15> kQtOptionsWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "display", "geometry",
    "name", "title", "style", "stylesheet", "visual"};
// These stand alone: the word after one of them is read as usual, so an option in the wrong table
// would swallow the folder or have its value taken for one.
constexpr std::array<std::string_view, 6> kQtFlags{"reverse", "widgetcount", "nograb", "dograb", "sync",
                                                   "qmljsdebugger"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view known : names) {
    if (known == name) return true;
  }
  return false;
}

ViewerArguments UsageError(std::string error) {
  ViewerArguments result;
  result.action = ViewerArguments::Action::UsageError;
  result.error = std::move(error);
  return result;
}

}  // namespace

ViewerArguments ParseViewerArguments(int argc, const char* const* argv) {
  ViewerArguments result;
  bool optionsEnded = false;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    // A lone "-" is too short to be an option and counts as a folder name, as does every word
    // after "--", which lets a folder name begin with a dash.
    if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      if (arg == "--") {
        optionsEnded = true;
        continue;
      }
      if (arg == "-h" || arg == "--help") return ViewerArguments{ViewerArguments::Action::Help, {}, {}};
      if (arg == "--version") return ViewerArguments{ViewerArguments::Action::Version, {}, {}};
      const std::string_view option = arg.substr(arg.starts_with("--") ? 2 : 1);
      // Without an equals sign, find gives npos and substr takes the whole word, so
      // "-style=fusion" and "--style" both give the name "style".
      const std::size_t equals = option.find('=');
      const std::string_view name = option.substr(0, equals);
      if (Contains(kQtFlags, name)) continue;
      if (Contains(kQtOptionsWithValue, name)) {
        // A value joined by "=" is already part of this word. Otherwise the next word is the value
        // and is stepped over, even if it starts with a dash: "-style fusion /cat" leaves only
        // /cat as the folder.
        if (equals != std::string_view::npos) continue;
        if (k + 1 >= argc) return UsageError("the option '" + std::string(arg) + "' needs a value");
        ++k;
        continue;
      }
      return UsageError("unknown option '" + std::string(arg) + "'");
    }
    // An empty path would still fill the optional and so count as a named folder.
    if (arg.empty()) return UsageError("the folder name is empty");
    if (result.folder) return UsageError("only one folder can be given, not also '" + std::string(arg) + "'");
    result.folder = std::filesystem::path(std::string(arg));
  }
  return result;
}

std::string ViewerUsage() {
  return "Usage: KALDO_DizIr [FOLDER]\n"
         "\n"
         "Shows the KALDO catalogue of 4458 nearby galaxies, one galaxy at a time.\n"
         "\n"
         "FOLDER holds the catalogue: data/KALDO_PGC.txt, data/KALDO_coord_redshift.txt,\n"
         "data/KALDO_HyperLeda.txt and the pictures in images/. Without FOLDER the viewer takes the\n"
         "first of these folders that holds data/KALDO_PGC.txt:\n"
         "  the working directory;\n"
         "  the folder last chosen in its \"No KALDO catalogue\" dialog;\n"
         "  $XDG_DATA_HOME/kaldo-explorer/catalogue (by default ~/.local/share/kaldo-explorer/catalogue);\n"
         "  kaldo-explorer/catalogue under each $XDG_DATA_DIRS folder (by default /usr/local/share,\n"
         "  then /usr/share).\n"
         "If none does, a dialog offers to choose the folder or to make a sample catalogue.\n"
         "\n"
         "Options:\n"
         "  -h, --help   show this help and exit\n"
         "  --version    show the version and the licence, and exit\n"
         "Qt's own options (-platform, -style, -display...) are accepted as well.\n"
         "\n"
         "Exit status: 0 when the window is closed, 1 when no catalogue could be loaded,\n"
         "2 for a mistake on the command line.\n";
}

// Both macros must be string literals, since they are joined to their neighbours at compile time.
std::string ViewerVersion() { return "KALDO_DizIr " KALDO_VERSION "\n" KALDO_LICENCE_NOTICE "\n"; }

}  // namespace kaldo::ui
