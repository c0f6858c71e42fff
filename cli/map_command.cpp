#include "map_command.h"

#include <QGuiApplication>

#include <charconv>
#include <optional>

#include "atomic_file.h"
#include "browse/selection.h"
#include "browse/selection_options.h"
#include "exit_status.h"
#include "export/selection_values_builder.h"
#include "ui/skymap/map_files.h"

namespace kaldo::cli {

namespace {

constexpr int kMinSide = 100;
constexpr int kMaxSide = 10000;

// "WxH", each side kMinSide to kMaxSide pixels.
std::optional<QSize> ParseSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int w = 0;
  int h = 0;
  const auto [wEnd, wError] = std::from_chars(text.data(), text.data() + x, w);
  const auto [hEnd, hError] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  if (wError != std::errc() || hError != std::errc() || wEnd != text.data() + x || hEnd != text.data() + text.size())
    return std::nullopt;
  if (w < kMinSide || w > kMaxSide || h < kMinSide || h > kMaxSide) return std::nullopt;
  return QSize(w, h);
}

// Drawing text needs a Qt application object; the offscreen platform needs no display. It is
// made here, for this subcommand alone, so that the others start without Qt.
class OffscreenApplication {
 public:
  OffscreenApplication() {
    if (QGuiApplication::instance() == nullptr) app_.emplace(argc_, argv_);
  }

 private:
  int argc_ = 3;
  char name_[6] = "kaldo";
  char platformFlag_[10] = "-platform";
  char platform_[10] = "offscreen";
  char* argv_[4] = {name_, platformFlag_, platform_, nullptr};
  std::optional<QGuiApplication> app_;
};

}  // namespace

CLI::App& MapCommand::Declare(CLI::App& parent) {
  CLI::App* command = parent.add_subcommand(
      "map", "Draw the sky map of every galaxy (Hammer-Aitoff, equal-area) with the chosen subsets' members "
             "bright and the rest dimmed, as SVG or PNG; no display is needed");
  command
      ->add_option("--output", output_,
                   "The file to write, SVG or PNG by its extension (.svg, .png); replaced whole")
      ->type_name("FILE")
      ->required();
  command->add_option("--frame", frame_, "The coordinates: supergalactic (the default), equatorial (J2000) or galactic")
      ->type_name("{supergalactic,equatorial,galactic}")
      ->transform(CLI::IsMember({"supergalactic", "equatorial", "galactic"}, CLI::ignore_case).description(""));
  command->add_option("--size", size_, "The picture's size in pixels, each side 100 to 10000 (default 1600x1000)")
      ->type_name("WxH");
  command->add_option("--subset", subsets_,
                      "Draw bright only the members of the subset NAME (the names: kaldo subsets); once per group "
                      "(class, family, variety, stage), the members of every one given")
      ->type_name("NAME");
  return *command;
}

int MapCommand::Run(const Catalogue& cat, std::ostream&, std::ostream& err) const {
  const std::optional<QSize> size = ParseSize(size_);
  if (!size) {
    err << "kaldo map: --size \"" << size_ << "\" is not WxH with each side " << kMinSide << " to " << kMaxSide
        << " pixels\n";
    return kExitUsage;
  }
  const std::optional<skymap::MapFormat> format = skymap::MapFormatOf(QString::fromStdString(output_));
  if (!format) {
    err << "kaldo map: --output \"" << output_ << "\" names neither an .svg nor a .png file\n";
    return kExitUsage;
  }
  Selection selection;
  try {
    for (const std::string& name : subsets_) ChooseSubsetNamed(selection, name);
  } catch (const SelectionOptionError& e) {
    err << "kaldo map: " << e.what() << '\n';
    return kExitUsage;
  }

  const OffscreenApplication app;
  skymap::SkyMapPainter map(cat, *skymap::FrameNamed(frame_));
  if (!subsets_.empty()) map.SetSelection(SelectionMembers(cat, exports::BuildSelectionValues(cat), selection));
  const QByteArray content = skymap::MapFile(*format, map, skymap::SkyMapView(QSizeF(*size)));
  try {
    WriteOutputFile(output_, std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
  } catch (const OutputError& e) {
    err << "kaldo: " << e.what() << '\n';
    return kExitOutputFailed;
  }
  return kExitOk;
}

}  // namespace kaldo::cli
