// `kaldo export`: every galaxy, or one subset's members, as CSV, JSON or a VOTable, to standard
// output or to a file replaced whole.
#pragma once

#include <string>

#include "subcommand.h"

namespace kaldo::cli {

class ExportCommand : public Subcommand {
 public:
  CLI::App& Declare(CLI::App& parent) override;
  int Run(const Catalogue& cat, std::ostream& out, std::ostream& err) const override;

 private:
  std::string format_ = "csv";
  std::string subset_;
  std::string output_;
};

}  // namespace kaldo::cli
