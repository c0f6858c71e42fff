/*
 * Turns the parsed export options into one string in the chosen format and delivers it to standard
 * output or a file. Declare binds the options to the command's fields, so parsing has to come
 * before Run, which only reads them. Run builds the rows, describes their provenance and has
 * ExportContent assemble everything before any output is touched, so a FITS error leaves an
 * existing file as it was. Rows that carry an error are still exported: they are counted for a
 * closing message and leave the exit status at success.
 */
#include "export_command.h"

#include <sstream>
#include <vector>

#include "atomic_file.h"
#include "exit_status.h"
#include "export/csv_export.h"
#include "export/ecsv_export.h"
#include "export/export_rows.h"
#include "export/fits_export.h"
#include "export/json_export.h"
#include "export/provenance.h"
#include "export/votable_export.h"
#include "browse/selection_options.h"
#include "browse/selection_title.h"
#include "selection_option.h"

namespace kaldo::cli {

namespace {

// The selection as the provenance gives it: "whole catalogue", "Family: B, BTmag up to 12,
// sorted by distance descending".
std::string SelectionWords(const Selection& selection) {
  std::string words = SelectionCaption(selection);
  if (words.empty()) words = "whole catalogue";
  if (selection.sort.value) {
    for (const SortKeyName& key : kSortKeyNames) {
      if (key.value == selection.sort.value) words += ", sorted by " + std::string(key.name);
    }
    // Ascending order goes unmentioned, so a caption that ends with the key's name means
    // ascending.
    if (selection.sort.descending) words += " descending";
  }
  return words;
}

// The whole export is built in memory (a few megabytes) and written in one go.
std::string ExportContent(const std::vector<exports::ExportRow>& rows, std::string_view format,
                          const Selection& selection, const exports::Provenance& provenance, bool comments) {
  std::string content;
  const std::string names = SelectionSubsetNames(selection, "_");
  // Without subset names the underscore is dropped too, giving plain "KALDO". Only the VOTable and
  // FITS branches use this name.
  const std::string tableName = names.empty() ? "KALDO" : "KALDO_" + names;
  if (format == "json") {
    // A size estimate per row that spares repeated regrowth, not a limit: 4458 rows reserve
    // 4,012,200 bytes, and longer texts still make the string grow.
    content.reserve(rows.size() * 900);
    if (comments) {
      exports::AppendJson(content, rows, provenance);
    } else {
      exports::AppendJson(content, rows);
    }
  } else if (format == "ecsv") {
    content.reserve(rows.size() * 600);
    exports::AppendEcsv(content, rows, provenance);
  } else if (format == "votable") {
    std::ostringstream votable;
    exports::WriteVOTable(rows, votable, tableName, tableName, provenance);
    content = std::move(votable).str();
  } else if (format == "fits") {
    exports::AppendFits(content, rows, tableName, provenance);
  } else {
    // Only "csv" gets here, since the option accepts no name outside its list. The comment lines
    // must be appended first to stand before the header.
    content.reserve(rows.size() * 600);
    if (comments) exports::AppendCsvComments(content, provenance);
    exports::AppendCsv(content, rows);
  }
  return content;
}

}  // namespace

CLI::App& ExportCommand::Declare(CLI::App& parent) {
  CLI::App* command = parent.add_subcommand(
      "export", "Write every galaxy (or the members of a selection, in its order) as CSV, ECSV, JSON, a VOTable or a "
                "FITS binary table: number, PGC field, the window's texts and the values as numbers with units. ECSV, "
                "the VOTable and FITS describe each column (unit, UCD, description) and say where the data come "
                "from. A galaxy whose texts fail keeps those built before the failure; \"error\" says what is "
                "missing and why");
  // As a transform, IsMember replaces what was typed with the list's own spelling: "FITS" is
  // stored as "fits", which lets ExportContent compare exactly.
  command->add_option("--format", format_, "csv (the default), ecsv, json, votable or fits")
      ->type_name("{csv,ecsv,json,votable,fits}")
      ->transform(CLI::IsMember({"csv", "ecsv", "json", "votable", "fits"}, CLI::ignore_case).description(""));
  command->add_flag("--comments", comments_,
                    "CSV and JSON: say where the export comes from (program, date, catalogue folder, selection, "
                    "the data files' own description, whether the data are a synthetic sample): CSV in comment "
                    "lines starting with '#' before the header, JSON as an object holding \"provenance\" and the "
                    "array as \"galaxies\". ECSV, the VOTable and FITS always say it");
  AddSelectionOptions(*command, selection_);
  // The check returns an error text, or an empty string to accept. Refusing an empty name here
  // means that an empty output_ in Run can only be an option left out.
  command
      ->add_option("--output", output_,
                   "Write to FILE instead of standard output (\"-\"). A file is replaced whole, keeping its "
                   "permissions; a symbolic link stays a link to it; a FIFO, device or /dev/stdout is "
                   "written to directly")
      ->type_name("FILE")
      ->check([](const std::string& file) { return file.empty() ? "an empty name names no file" : std::string(); });
  return *command;
}

int ExportCommand::Run(const Catalogue& cat, std::ostream& out, std::ostream& err) const {
  const std::vector<exports::ExportRow> rows = exports::BuildExportRows(cat, SelectedGalaxies(cat, selection_));
  std::size_t failed = 0;
  for (const exports::ExportRow& row : rows) {
    if (!row.error.empty()) ++failed;
  }
  const exports::Provenance provenance =
      exports::DescribeExport(cat.root, "kaldo", KALDO_VERSION, SelectionWords(selection_));
  std::string content;
  try {
    content = ExportContent(rows, format_, selection_, provenance, comments_);
  } catch (const exports::FitsError& e) {
    err << "kaldo: " << e.what() << '\n';
    return kExitOutputFailed;
  }

  // A file really named "-" can still be written by giving it as "./-".
  if (output_.empty() || output_ == "-") {
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Flushing before the test brings out a failure that buffered data would otherwise hide until
    // after the status was chosen.
    out.flush();
    if (!out) {
      err << "kaldo: the export could not be written to standard output\n";
      return kExitOutputFailed;
    }
  } else {
    try {
      WriteOutputFile(output_, content);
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

}  // namespace kaldo::cli
