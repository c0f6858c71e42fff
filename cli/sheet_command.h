// `kaldo sheet`: a contact sheet of a selection (thumbnails with names and type codes, the
// catalogue's citation) written as a PDF or a PNG, drawn without a display.
#pragma once

#include <filesystem>
#include <string>

#include "browse/selection.h"
#include "subcommand.h"

namespace kaldo::cli {

class SheetCommand : public Subcommand {
 public:
  CLI::App& Declare(CLI::App& parent) override;
  void UseCatalogueRoot(const std::filesystem::path& root) override { root_ = root; }
  int Run(const Catalogue& cat, std::ostream& out, std::ostream& err) const override;

 private:
  std::string output_;
  std::string paper_ = "a4";
  bool original_ = false;
  Selection selection_;
  std::filesystem::path root_;
};

}  // namespace kaldo::cli
