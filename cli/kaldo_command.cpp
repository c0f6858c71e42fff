#include "kaldo_command.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_location.h"
#include "catalogue/errors.h"
#include "catalogue/read_data.h"
#include "exit_status.h"
#include "export_command.h"
#ifdef KALDO_MAP_COMMAND
#include "map_command.h"
#endif
#include "samp_command.h"
#include "search_command.h"
#include "sheet_command.h"
#include "show_command.h"
#include "subsets_command.h"

namespace kaldo::cli {

namespace {

constexpr const char* kExitStatusHelp =
    "Exit status:\n"
    "  0  success (export: also when some galaxies carry an error, see its error column)\n"
    "  1  galaxy not found (search prints \"NOT Found\")\n"
    "  2  usage error\n"
    "  3  no catalogue was found, or its data files could not be loaded (the message names the\n"
    "     folders looked in, or the file and line)\n"
    "  4  show, search: the galaxy's texts could not be built (the message says why)\n"
    "  5  export, sheet, map: the output could not be written, or the user may not write to it (the\n"
    "     message names the file and the reason)\n"
    "  6  samp: no SAMP hub, the hub failed, or not every listening client took the message";

// Every command and subcommand takes --dir, so that it may stand anywhere on the line.
void AddDirOption(CLI::App& command, std::string& dir) {
  command.add_option("--dir", dir,
                     "The folder holding data/ (default: the first of the working directory, "
                     "$XDG_DATA_HOME/kaldo-explorer/catalogue and kaldo-explorer/catalogue under each "
                     "$XDG_DATA_DIRS folder that holds data/KALDO_PGC.txt)")
      ->type_name("DIR");
  for (CLI::App* sub : command.get_subcommands([](CLI::App*) { return true; })) AddDirOption(*sub, dir);
}

// The folder named by --dir, or else the first catalogue found; nothing (with a message on
// `err`) when no folder holds one. The viewer's remembered folder is its own and not looked in.
std::optional<std::filesystem::path> CatalogueRoot(const std::string& dir, std::ostream& err) {
  // A folder given by hand is taken without a look inside; if it holds no catalogue, the loading
  // step reports it. There is no fallback to the default folders.
  if (!dir.empty()) return std::filesystem::path(dir);
  CatalogueQuery query;
  query.workingDirectory = WorkingDirectory();
  const CatalogueSearch search = FindCatalogue(query);
  if (search.found) return LoadRoot(*search.found);
  err << "kaldo: " << NoCatalogueText(search) << "Give the catalogue's folder with --dir.\n";
  return std::nullopt;
}

// Loads the catalogue below `dir`; on failure reports on `err` and returns false.
bool Load(Catalogue& cat, const std::filesystem::path& dir, std::ostream& err) {
  try {
    ReadData(cat, dir);
    return true;
  } catch (const KaldoError& e) {
    err << "kaldo: " << e.what() << '\n';
  } catch (const std::exception& e) {
    err << "kaldo: the catalogue could not be loaded: " << e.what() << '\n';
  }
  return false;
}

}  // namespace

int RunKaldo(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app("Look up, search and export the KALDO catalogue of 4458 nearby galaxies, with the "
               "same texts the viewer shows.",
               "kaldo");
  app.set_version_flag("--version", "kaldo " KALDO_VERSION "\n" KALDO_LICENCE_NOTICE);
  app.require_subcommand(1);
  app.footer(kExitStatusHelp);

  ShowCommand show;
  SearchCommand search;
  SubsetsCommand subsets;
  ExportCommand exportCommand;
  SampCommand samp;
  SheetCommand sheet;
  // In the order --help lists them.
#ifdef KALDO_MAP_COMMAND
  MapCommand map;
  const std::array<Subcommand*, 7> commands{&show, &search, &subsets, &exportCommand, &samp, &sheet, &map};
#else
  const std::array<Subcommand*, 6> commands{&show, &search, &subsets, &exportCommand, &samp, &sheet};
#endif
  std::array<CLI::App*, commands.size()> declared{};
  for (std::size_t i = 0; i < commands.size(); ++i) declared[i] = &commands[i]->Declare(app);
  std::string dir;
  AddDirOption(app, dir);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version are successes; every other parse failure is a usage error.
    return app.exit(e, out, err) == 0 ? kExitOk : kExitUsage;
  }

  const std::optional<std::filesystem::path> root = CatalogueRoot(dir, err);
  if (!root) return kExitDataNotLoaded;
  Catalogue cat;
  if (!Load(cat, *root, err)) return kExitDataNotLoaded;

  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (!*declared[i]) continue;
    commands[i]->UseCatalogueRoot(*root);
    return commands[i]->Run(cat, out, err);
  }
  return kExitUsage;
}

}  // namespace kaldo::cli
