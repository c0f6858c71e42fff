// `kaldo subsets`: the twenty subsets with their captions, list names, totals and the names
// --subset takes.
#pragma once

#include "subcommand.h"

namespace kaldo::cli {

class SubsetsCommand : public Subcommand {
 public:
  CLI::App& Declare(CLI::App& parent) override;
  int Run(const Catalogue& cat, std::ostream& out, std::ostream& err) const override;
};

}  // namespace kaldo::cli
