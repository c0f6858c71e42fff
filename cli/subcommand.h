// One subcommand of kaldo: it declares its arguments on the command line and, when the line
// chose it, runs on the catalogue the dispatcher has loaded.
#pragma once

#include <filesystem>
#include <ostream>

#include <CLI/CLI.hpp>

#include "catalogue/catalogue.h"

namespace kaldo::cli {

class Subcommand {
 public:
  virtual ~Subcommand() = default;

  // Adds the subcommand, with its options and any subcommands of its own, under `parent`.
  virtual CLI::App& Declare(CLI::App& parent) = 0;

  // Told the folder the catalogue was loaded from, before Run.
  virtual void UseCatalogueRoot(const std::filesystem::path&) {}

  // Runs after a successful parse that chose this subcommand; returns the exit status.
  virtual int Run(const Catalogue& cat, std::ostream& out, std::ostream& err) const = 0;
};

}  // namespace kaldo::cli
