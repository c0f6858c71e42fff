// `kaldo search DESIGNATION`: the first galaxy the designation names, printed as show prints it,
// or "NOT Found".
#pragma once

#include <string>
#include <vector>

#include "subcommand.h"

namespace kaldo::cli {

class SearchCommand : public Subcommand {
 public:
  CLI::App& Declare(CLI::App& parent) override;
  int Run(const Catalogue& cat, std::ostream& out, std::ostream& err) const override;

 private:
  std::vector<std::string> words_;
};

}  // namespace kaldo::cli
