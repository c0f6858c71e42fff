// `kaldo map`: the sky map of every galaxy, with a selection bright and the rest dimmed, written
// as SVG or PNG without any display.
#pragma once

#include <string>

#include "astro/sky_frame.h"
#include "browse/selection.h"
#include "subcommand.h"

namespace kaldo::cli {

class MapCommand : public Subcommand {
 public:
  CLI::App& Declare(CLI::App& parent) override;
  int Run(const Catalogue& cat, std::ostream& out, std::ostream& err) const override;

 private:
  std::string output_;
  SkyFrame frame_ = SkyFrame::Supergalactic;
  std::string size_ = "1600x1000";
  Selection selection_;
};

}  // namespace kaldo::cli
