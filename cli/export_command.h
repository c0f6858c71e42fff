// `kaldo export`: every galaxy, or a selection's members in its order, as CSV, JSON, a VOTable or FITS, to standard
// output or to a file replaced whole.
#pragma once

#include <string>

#include "browse/selection.h"
#include "subcommand.h"

namespace kaldo::cli {

class ExportCommand : public Subcommand {
 public:
  CLI::App& Declare(CLI::App& parent) override;
  int Run(const Catalogue& cat, std::ostream& out, std::ostream& err) const override;

 private:
  std::string format_ = "csv";
  Selection selection_;
  std::string output_;
  bool comments_ = false;
};

}  // namespace kaldo::cli
