#include "kaldo_command.h"

#include <charconv>
#include <filesystem>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "atomic_file.h"
#include "browse/search.h"
#include "browse/subset_buttons.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_location.h"
#include "catalogue/errors.h"
#include "catalogue/read_data.h"
#include "catalogue/text.h"
#include "csv_export.h"
#include "exit_status.h"
#include "export_rows.h"
#include "galaxy_record.h"
#include "json_export.h"
#include "terminal_text.h"
#include "samp/hub_location.h"
#include "samp/samp_client.h"
#include "samp/samp_messages.h"
#include "samp/subset_table.h"
#include "votable_export.h"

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
    "  5  export: the output could not be written, or the user may not write to it (the message\n"
    "     names the file and the reason)\n"
    "  6  samp: no SAMP hub, the hub failed, or no client listens for the message";

constexpr const char* kGalaxyHelp =
    "A galaxy number (1 to 4458; an argument of digits only is a number) or a PGC field as "
    "stored, e.g. PGC0000212 (trailing blanks of the field may be left out)";

enum class Format { Csv, Json, Votable };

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

std::u16string_view TrimTrailingBlanks(std::u16string_view s) {
  while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
  return s;
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The galaxy a show argument names, or nothing (with a message on `err`).
std::optional<std::int32_t> ResolveGalaxy(const Catalogue& cat, const std::string& argument,
                                          std::ostream& err) {
  if (AllDigits(argument)) {
    std::int64_t number = 0;
    const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), number);
    if (ec == std::errc() && end == argument.data() + argument.size() && number >= 1 &&
        number <= kCatalogueSize) {
      return static_cast<std::int32_t>(number);
    }
    err << "kaldo: no galaxy number " << argument << " (galaxy numbers run from 1 to "
        << kCatalogueSize << ")\n";
    return std::nullopt;
  }
  const std::u16string wanted = Utf8ToUtf16(argument);
  for (std::int32_t i = 1; i <= kCatalogueSize; ++i) {
    const std::u16string_view field = cat.PGC_ar[i].view();
    if (field == wanted || TrimTrailingBlanks(field) == wanted) return i;
  }
  err << "kaldo: no galaxy has the PGC field \"" << argument << "\"\n";
  return std::nullopt;
}

// Prints the number and the eleven texts of one galaxy, one "key: text" line each. The texts
// carry data fields, so their control characters are shown escaped, never sent to the terminal.
int PrintGalaxy(const Catalogue& cat, std::int32_t number, std::ostream& out, std::ostream& err) {
  const GalaxyRecord record = BuildGalaxyRecord(cat, number);
  if (!record.ok()) {
    err << "kaldo: the texts of galaxy " << number << " could not be built: " << EscapeControls(record.error)
        << '\n';
    return kExitTextsFailed;
  }
  std::string text = "number: " + std::to_string(number) + '\n';
  for (std::size_t i = 0; i < kTextCount; ++i) {
    text += kTextColumns[i].key;
    text += ": ";
    text += EscapeControls(record.texts[i]);
    text += '\n';
  }
  out << text;
  return kExitOk;
}

int RunShow(const Catalogue& cat, const std::string& galaxy, std::ostream& out, std::ostream& err) {
  const std::optional<std::int32_t> number = ResolveGalaxy(cat, galaxy, err);
  if (!number) return kExitNotFound;
  return PrintGalaxy(cat, *number, out, err);
}

// The words are one entry, as if typed into the search box with blanks between them, so that
// "ngc 224" quoted or not finds the same galaxy. Without a prefix the entry is a PGC number, the
// catalogue the window opens with.
int RunSearch(const Catalogue& cat, const std::vector<std::string>& words, std::ostream& out,
              std::ostream& err) {
  std::string entry;
  for (const std::string& word : words) entry += (entry.empty() ? "" : " ") + word;
  const SearchResult result = SearchCatalogue(cat, SearchKind::PGC, Utf8ToUtf16(entry));
  switch (result.outcome) {
    case SearchOutcome::Found: return PrintGalaxy(cat, result.galaxy, out, err);
    case SearchOutcome::NotFound: out << Utf16ToUtf8(OutcomeText(result)) << '\n'; return kExitNotFound;
    case SearchOutcome::NoNumber: break;
  }
  err << "kaldo search: " << Utf16ToUtf8(OutcomeText(result)) << '\n';
  return kExitUsage;
}

std::string Padded(std::string_view s, std::size_t width) {
  std::string result(s);
  if (result.size() < width) result.append(width - result.size(), ' ');
  return result;
}

int RunSubsets(const Catalogue& cat, std::ostream& out) {
  std::string text;
  for (const SubsetInfo& info : Subsets()) {
    const std::string total = std::to_string(cat.subset(info.id).total);
    text += Padded(ButtonFor(info.id).caption, 20);
    text += Padded(info.listName, 14);
    text += std::string(total.size() < 5 ? 5 - total.size() : 0, ' ');
    text += total;
    text += "  ";
    text += info.name();
    text += '\n';
  }
  out << text;
  return kExitOk;
}

// The subset whose name (as `subsets` lists it) is `name`; none for an empty name.
std::optional<SubsetId> SubsetNamed(std::string_view name) {
  for (const SubsetInfo& info : Subsets()) {
    if (info.name() == name) return info.id;
  }
  return std::nullopt;
}

int RunExport(const Catalogue& cat, Format format, std::optional<SubsetId> subset, const std::string& output,
              std::ostream& out, std::ostream& err) {
  const std::vector<ExportRow> rows = BuildExportRows(cat, subset);
  std::size_t failed = 0;
  for (const ExportRow& row : rows) {
    if (!row.error.empty()) ++failed;
  }

  // The whole export is built in memory (a few megabytes) and written in one go.
  std::string content;
  if (format == Format::Csv) {
    content.reserve(rows.size() * 600);
    AppendCsv(content, rows);
  } else if (format == Format::Json) {
    content.reserve(rows.size() * 900);
    AppendJson(content, rows);
  } else {
    std::ostringstream votable;
    const std::string tableName = subset ? "KALDO_" + std::string(InfoOf(*subset).name()) : "KALDO";
    WriteVOTable(rows, votable, tableName);
    content = std::move(votable).str();
  }

  if (output.empty() || output == "-") {
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.flush();
    if (!out) {
      err << "kaldo: the export could not be written to standard output\n";
      return kExitOutputFailed;
    }
  } else {
    try {
      WriteOutputFile(output, content);
    } catch (const OutputError& e) {
      err << "kaldo: " << e.what() << '\n';
      return kExitOutputFailed;
    }
  }
  if (failed > 0) {
    err << "kaldo: " << failed << (failed == 1 ? " galaxy" : " galaxies")
        << " exported with an error (see the error column)\n";
  }
  return kExitOk;
}

// Registers with the hub, sends, unregisters. Everything printed may carry what other programs
// declared (client names, the hub's messages), so it goes out with its control characters escaped.
int RunSampSend(const samp::Message& message, const std::string& what, std::ostream& out, std::ostream& err) {
  try {
    samp::SampClient client(samp::FindHub());
    const std::vector<std::string> recipients = client.NotifyAll(message);
    const std::string text = EscapeControls(samp::DeliveryText(what, message, recipients));
    if (recipients.empty()) {
      err << "kaldo: " << text << '\n';
      return kExitSampFailed;
    }
    out << text << '\n';
    return kExitOk;
  } catch (const samp::SampError& e) {
    err << "kaldo: " << EscapeControls(e.what()) << '\n';
    return kExitSampFailed;
  }
}

int RunSendPosition(const Catalogue& cat, const std::string& galaxy, std::ostream& out, std::ostream& err) {
  const std::optional<std::int32_t> number = ResolveGalaxy(cat, galaxy, err);
  if (!number) return kExitNotFound;
  const std::string what = samp::PositionWhat(cat, *number);
  samp::Message message;
  try {
    message = samp::PointAtGalaxy(cat, *number);
  } catch (const KaldoError& e) {
    err << "kaldo: " << EscapeControls(what + " cannot be sent: " + e.what()) << '\n';
    return kExitTextsFailed;
  }
  return RunSampSend(message, what, out, err);
}

// The table is written into the temporary folder and left there: the tools read it when the
// message reaches them, after this command has ended.
int RunSendTable(const Catalogue& cat, std::optional<SubsetId> subset, std::ostream& out, std::ostream& err) {
  samp::Message message;
  try {
    message = samp::WriteSubsetTable(cat, subset, std::filesystem::temp_directory_path());
  } catch (const std::exception& e) {
    err << "kaldo: " << e.what() << '\n';
    return kExitOutputFailed;
  }
  return RunSampSend(message, samp::TableLabelFor(cat, subset).name, out, err);
}

void AddDirOption(CLI::App& command, std::string& dir) {
  command.add_option("--dir", dir,
                     "The folder holding data/ (default: the first of the working directory, "
                     "$XDG_DATA_HOME/kaldo-explorer/catalogue and kaldo-explorer/catalogue under each "
                     "$XDG_DATA_DIRS folder that holds data/KALDO_PGC.txt)")
      ->type_name("DIR");
}

// The folder named by --dir, or else the first catalogue found; nothing (with a message on
// `err`) when no folder holds one. The viewer's remembered folder is its own and not looked in.
std::optional<std::filesystem::path> CatalogueRoot(const std::string& dir, std::ostream& err) {
  if (!dir.empty()) return std::filesystem::path(dir);
  CatalogueQuery query;
  query.workingDirectory = WorkingDirectory();
  const CatalogueSearch search = FindCatalogue(query);
  if (search.found) return LoadRoot(*search.found);
  err << "kaldo: " << NoCatalogueText(search) << "Give the catalogue's folder with --dir.\n";
  return std::nullopt;
}

}  // namespace

int RunKaldo(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app("Look up, search and export the KALDO catalogue of 4458 nearby galaxies, with the "
               "same texts the viewer shows.",
               "kaldo");
  app.set_version_flag("--version", KALDO_VERSION);
  app.require_subcommand(1);
  app.footer(kExitStatusHelp);

  std::string dir;
  AddDirOption(app, dir);

  CLI::App* show = app.add_subcommand(
      "show", "Print a galaxy's number and its eleven texts, one \"key: text\" line each (keys as in export)");
  std::string galaxy;
  show->add_option("GALAXY", galaxy, kGalaxyHelp)->required();
  AddDirOption(*show, dir);

  CLI::App* search = app.add_subcommand(
      "search", "Find the first galaxy with the designation DESIGNATION (its PGC field, or its NGC, UGC or IC "
                "name; numbers compare as numbers) and print it as show does; \"NOT Found\" otherwise");
  std::vector<std::string> designation;
  search
      ->add_option("DESIGNATION", designation,
                   "As written or typed into the viewer's search box, in one or more words: NGC1903, "
                   "\"ngc 224\", ngc 224, IC 0305, NGC 3552B; a number alone is a PGC number")
      ->required();
  AddDirOption(*search, dir);

  CLI::App* subsets = app.add_subcommand(
      "subsets", "List the twenty subsets: caption, list name, total, and the name export --subset takes");
  AddDirOption(*subsets, dir);

  CLI::App* exportCommand = app.add_subcommand(
      "export", "Write every galaxy (or one subset's members) as CSV or JSON: number, PGC field, texts, "
                "then its values as numbers with units; or as a VOTable of the values alone. A galaxy "
                "whose texts fail keeps those built before the failure; \"error\" says what is missing and why");
  std::string formatName = "csv";
  std::string output;
  std::string subsetName;
  exportCommand->add_option("--format", formatName, "csv (the default), json or votable")
      ->type_name("{csv,json,votable}")
      ->transform(CLI::IsMember({"csv", "json", "votable"}, CLI::ignore_case).description(""));
  std::vector<std::string> subsetNames;
  for (const SubsetInfo& info : Subsets()) subsetNames.emplace_back(info.name());
  exportCommand
      ->add_option("--subset", subsetName,
                   "Only the members of the subset NAME, in catalogue order (the names: kaldo subsets)")
      ->type_name("NAME")
      ->transform(CLI::IsMember(subsetNames).description(""));
  exportCommand
      ->add_option("--output", output,
                   "Write to FILE instead of standard output (\"-\"). A file is replaced whole, keeping its "
                   "permissions; a symbolic link stays a link to it; a FIFO, device or /dev/stdout is "
                   "written to directly")
      ->type_name("FILE");
  AddDirOption(*exportCommand, dir);

  CLI::App* samp = app.add_subcommand(
      "samp", "Send to the other tools of the desktop (TOPCAT, Aladin, DS9...) through the running SAMP hub");
  samp->require_subcommand(1);
  AddDirOption(*samp, dir);
  CLI::App* sendPosition =
      samp->add_subcommand("send-position", "Point every listening tool at GALAXY's position (coord.pointAt.sky)");
  std::string sampGalaxy;
  sendPosition->add_option("GALAXY", sampGalaxy, kGalaxyHelp)->required();
  AddDirOption(*sendPosition, dir);
  CLI::App* sendTable = samp->add_subcommand(
      "send-table", "Send the catalogue, or one subset, as a VOTable (table.load.votable); the file is left in "
                    "the temporary folder for the tools to read");
  std::string sampSubset;
  sendTable
      ->add_option("--subset", sampSubset, "Only the members of the subset NAME (the names: kaldo subsets)")
      ->type_name("NAME")
      ->transform(CLI::IsMember(subsetNames).description(""));
  AddDirOption(*sendTable, dir);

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

  if (*show) return RunShow(cat, galaxy, out, err);
  if (*search) return RunSearch(cat, designation, out, err);
  if (*subsets) return RunSubsets(cat, out);
  if (*sendPosition) return RunSendPosition(cat, sampGalaxy, out, err);
  if (*sendTable) return RunSendTable(cat, SubsetNamed(sampSubset), out, err);
  const Format format = formatName == "json"      ? Format::Json
                        : formatName == "votable" ? Format::Votable
                                                  : Format::Csv;
  return RunExport(cat, format, SubsetNamed(subsetName), output, out, err);
}

}  // namespace kaldo::cli
