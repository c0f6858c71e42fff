/*
 * Resolves the GALAXY argument to a catalogue number, builds that galaxy's record and prints it,
 * with the exit status telling which step failed. Declare binds the argument to galaxy_, which the
 * parser fills before Run reads it, so the command object must outlive the parse.
 */
#include "show_command.h"

#include <optional>

#include "exit_status.h"
#include "export/galaxy_record.h"
#include "galaxy_argument.h"
#include "terminal_text.h"

namespace kaldo::cli {

CLI::App& ShowCommand::Declare(CLI::App& parent) {
  CLI::App* show = parent.add_subcommand(
      "show", "Print a galaxy's number and its eleven texts, one \"key: text\" line each (keys as in export)");
  show->add_option("GALAXY", galaxy_, kGalaxyHelp)->required();
  return *show;
}

int ShowCommand::Run(const Catalogue& cat, std::ostream& out, std::ostream& err) const {
  const std::optional<std::int32_t> number = ResolveGalaxy(cat, galaxy_, err);
  if (!number) return kExitNotFound;
  return PrintGalaxy(cat, *number, out, err);
}

int PrintGalaxy(const Catalogue& cat, std::int32_t number, std::ostream& out, std::ostream& err) {
  const exports::GalaxyRecord record = exports::BuildGalaxyRecord(cat, number);
  if (!record.ok()) {
    err << "kaldo: the texts of galaxy " << number << " could not be built: " << EscapeControls(record.error)
        << '\n';
    return kExitTextsFailed;
  }
  std::string text = "number: " + std::to_string(number) + '\n';
  for (std::size_t i = 0; i < exports::kTextCount; ++i) {
    text += exports::kTextColumns[i].key;
    text += ": ";
    // Escaping goes text by text, before the line feed is added: a line feed inside a text comes
    // out as \x0A and cannot start a line of its own.
    text += EscapeControls(record.texts[i]);
    text += '\n';
  }
  out << text;
  return kExitOk;
}

}  // namespace kaldo::cli
