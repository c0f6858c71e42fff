/*
 * Checks the map options, packs them into a MapJob and passes it to a drawing function that is
 * looked up at run time. Size and file format are checked before that lookup, so a mistyped option
 * is reported as a usage error even where the drawing module cannot be loaded. A failed lookup or
 * a failed drawing counts as an output failure.
 */
#include "map_command.h"

#include <charconv>
#include <map>
#include <optional>

#include "browse/selection.h"
#include "exit_status.h"
#include "file_extension.h"
#include "render_module.h"
#include "render_module_loader.h"
#include "selection_option.h"

namespace kaldo::cli {

namespace {

constexpr int kMinSide = 100;
constexpr int kMaxSide = 10000;

struct MapSize {
  int width = 0;
  int height = 0;
};

// "WxH", each side kMinSide to kMaxSide pixels.
std::optional<MapSize> ParseSize(std::string_view text) {
  // For "1600x1000" x is 4: the width is read from characters 0 to 3 and the height from 5 on.
  // Only a small "x" separates them.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int w = 0;
  int h = 0;
  const auto [wEnd, wError] = std::from_chars(text.data(), text.data() + x, w);
  const auto [hEnd, hError] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  // Each number must use up its whole part: in "1600x1000px" the height stops at "p", short of the
  // end, and the size is refused.
  if (wError != std::errc() || hError != std::errc() || wEnd != text.data() + x || hEnd != text.data() + text.size())
    return std::nullopt;
  // Both limits are themselves allowed. Negative sides parse as numbers and are turned away here.
  if (w < kMinSide || w > kMaxSide || h < kMinSide || h > kMaxSide) return std::nullopt;
  return MapSize{w, h};
}

std::optional<MapFormat> MapFormatOf(const std::string& file) {
  const std::string extension = LowerExtension(file);
  if (extension == ".svg") return MapFormat::Svg;
  if (extension == ".png") return MapFormat::Png;
  return std::nullopt;
}

}  // namespace

CLI::App& MapCommand::Declare(CLI::App& parent) {
  CLI::App* command = parent.add_subcommand(
      "map", "Draw the sky map of every galaxy (Hammer-Aitoff, equal-area) with the selection's members bright "
             "and the rest dimmed (all bright without one), as SVG or PNG; no display is needed");
  command
      ->add_option("--output", output_,
                   "The file to write, SVG or PNG by its extension (.svg, .png); replaced whole")
      ->type_name("FILE")
      ->required();
  // The transformer swaps the name, in any case, for its SkyFrame value, so Run can copy frame_
  // into the job without another check.
  command->add_option("--frame", frame_, "The coordinates: supergalactic (the default), equatorial (J2000) or galactic")
      ->type_name("{supergalactic,equatorial,galactic}")
      ->transform(CLI::CheckedTransformer(std::map<std::string, SkyFrame>{{"supergalactic", SkyFrame::Supergalactic},
                                                                          {"equatorial", SkyFrame::Equatorial},
                                                                          {"galactic", SkyFrame::Galactic}},
                                          CLI::ignore_case)
                      .description(""));
  // Stored as text and parsed in Run, which words the message with the limits.
  command->add_option("--size", size_, "The picture's size in pixels, each side 100 to 10000 (default 1600x1000)")
      ->type_name("WxH");
  AddSelectionOptions(*command, selection_, SelectionOrder::kNone);
  return *command;
}

int MapCommand::Run(const Catalogue& cat, std::ostream&, std::ostream& err) const {
  const std::optional<MapSize> size = ParseSize(size_);
  if (!size) {
    err << "kaldo map: --size \"" << size_ << "\" is not WxH with each side " << kMinSide << " to " << kMaxSide
        << " pixels\n";
    return kExitUsage;
  }
  const std::optional<MapFormat> format = MapFormatOf(output_);
  if (!format) {
    err << "kaldo map: --output \"" << output_ << "\" names neither an .svg nor a .png file\n";
    return kExitUsage;
  }
  std::string why;
  const auto write = LoadRenderFunction<WriteMapFunction>(kWriteMapSymbol, why);
  if (write == nullptr) {
    err << "kaldo: the sky map of KALDO Explorer is missing or damaged (" << why << "); reinstall the program\n";
    return kExitOutputFailed;
  }
  MapJob job;
  // The job borrows the catalogue, which belongs to the caller and has to stay alive until write
  // returns.
  job.cat = &cat;
  job.frame = frame_;
  job.width = size->width;
  job.height = size->height;
  // Without a selection job.bright keeps its default, the case the help describes as all bright.
  // Any selection sets it, even one that no galaxy meets.
  if (selection_ != Selection{}) job.bright = SelectedGalaxies(cat, selection_);
  job.output = output_;
  job.format = *format;
  std::string error;
  if (!write(job, error)) {
    err << "kaldo: " << error << '\n';
    return kExitOutputFailed;
  }
  return kExitOk;
}

}  // namespace kaldo::cli
