// `kaldo show GALAXY`: a galaxy's number and its eleven texts, one "key: text" line each.
#pragma once

#include <cstdint>
#include <string>

#include "subcommand.h"

namespace kaldo::cli {

class ShowCommand : public Subcommand {
 public:
  CLI::App& Declare(CLI::App& parent) override;
  int Run(const Catalogue& cat, std::ostream& out, std::ostream& err) const override;

 private:
  std::string galaxy_;
};

// Prints galaxy `number` as show does. The texts carry data fields, so their control characters
// are shown escaped, never sent to the terminal.
int PrintGalaxy(const Catalogue& cat, std::int32_t number, std::ostream& out, std::ostream& err);

}  // namespace kaldo::cli
