/*
 * Builds a message about one galaxy or a table of galaxies and sends it through the SAMP hub, or
 * hands over to ListenForSamp. Declare binds the options to members that the parse fills, and Run
 * then picks the path by which subcommand was parsed. Both sending paths finish their message
 * before Send looks for a hub, so a galaxy that is not found or a table that cannot be written
 * ends the command without contacting one. The exit status tells these stages apart.
 */
#include "samp_command.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "catalogue/errors.h"
#include "exit_status.h"
#include "galaxy_argument.h"
#include "samp/hub_location.h"
#include "samp/samp_client.h"
#include "samp/samp_messages.h"
#include "samp/subset_table.h"
#include "samp_listen.h"
#include "selection_option.h"
#include "terminal_text.h"

namespace kaldo::cli {

namespace {

// Registers with the hub, sends, hears every recipient's answer, unregisters. Everything printed
// may carry what other programs declared (client names, their answers, the hub's messages), so it
// goes out with its control characters escaped. Succeeds only when every recipient took it.
int Send(const samp::Message& message, const std::string& what, const SampCommand::Choices& choices,
         std::ostream& out, std::ostream& err) {
  try {
    samp::SampOptions options;
    options.allowRemoteHub = choices.allowRemoteHub;
    // One deadline, fixed before the hub is looked for, is handed to both the registration and the
    // send, so time spent on the first is taken from the second.
    const auto deadline = samp::SampClient::Clock::now() + options.hubTimeout;
    samp::SampClient client(samp::FindHub(), options, deadline);
    const std::vector<samp::Delivery> deliveries = client.Send(message, choices.to, deadline);
    const std::string text = EscapeControls(samp::DeliveryText(what, message, deliveries));
    // One failed delivery is enough: if two of three recipients took the message, the text for all
    // three goes to err and the status is kExitSampFailed.
    if (!samp::AllSucceeded(deliveries)) {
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

int SendPosition(const Catalogue& cat, const std::string& galaxy, const SampCommand::Choices& choices,
                 std::ostream& out, std::ostream& err) {
  const std::optional<std::int32_t> number = ResolveGalaxy(cat, galaxy, err);
  if (!number) return kExitNotFound;
  // Worked out ahead of the try because the catch below names the position in its message, and
  // Send needs it afterwards.
  const std::string what = samp::PositionWhat(cat, *number);
  samp::Message message;
  try {
    message = samp::PointAtGalaxy(cat, *number);
  } catch (const KaldoError& e) {
    err << "kaldo: " << EscapeControls(what + " cannot be sent: " + e.what()) << '\n';
    return kExitTextsFailed;
  }
  return Send(message, what, choices, out, err);
}

// The table is written into the temporary folder and left there after a send that every tool
// took, as a tool may come back to it; a table nobody is sure to have taken is removed.
int SendTable(const Catalogue& cat, const Selection& selection, const SampCommand::Choices& choices,
              std::ostream& out, std::ostream& err) {
  const std::vector<std::int32_t> galaxies = SelectedGalaxies(cat, selection);
  const samp::TableLabel label = samp::TableLabelFor(selection, galaxies.size());
  // With an error code, temp_directory_path reports a folder that does not exist or is not a
  // directory instead of throwing, so the failure can be told here with its own message.
  std::error_code noFolder;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(noFolder);
  if (noFolder) {
    const char* named = std::getenv("TMPDIR");
    err << "kaldo: there is no temporary folder to write the table into ("
        << EscapeControls(named != nullptr ? "TMPDIR names \"" + std::string(named) + "\"" : std::string("/tmp"))
        << ": " << noFolder.message() << ")\n";
    return kExitOutputFailed;
  }
  samp::Message message;
  try {
    // The file exists from here on, so each later way out has to decide whether it stays.
    message = samp::WriteGalaxiesTable(cat, galaxies, label, folder);
  } catch (const std::exception& e) {
    err << "kaldo: " << e.what() << '\n';
    return kExitOutputFailed;
  }
  const int status = Send(message, label.name, choices, out, err);
  if (status != kExitOk) {
    // The message is the only record of where the table was written: its "url" parameter is turned
    // back into a local path, and a value that gives no path is passed over.
    for (const auto& [key, value] : message.params)
      if (const std::optional<std::string> file = samp::LocalPathOf(value); key == "url" && file) {
        // A removal that fails changes nothing for the caller, who still gets the status of the
        // send.
        std::error_code ignored;
        std::filesystem::remove(*file, ignored);
      }
  }
  return status;
}

}  // namespace

CLI::App& SampCommand::Declare(CLI::App& parent) {
  CLI::App* samp = parent.add_subcommand(
      "samp", "Send to the other tools of the desktop (TOPCAT, Aladin, DS9...) through the running SAMP hub");
  // Exactly one subcommand must be given, which is what lets Run treat the table as the remaining
  // case. A fourth subcommand would need its own pointer and its own test in Run.
  samp->require_subcommand(1);
  samp->add_flag("--allow-remote-hub", choices_.allowRemoteHub,
                 "Talk to a hub whose address is not this machine's loopback address (the hub gets the "
                 "messages and the tables' locations)");
  sendPosition_ =
      samp->add_subcommand("send-position", "Point every listening tool at GALAXY's position (coord.pointAt.sky)");
  sendPosition_->add_option("GALAXY", galaxy_, kGalaxyHelp)->required();
  constexpr const char* kToHelp = "Only to the client of this name (samp.name, as kaldo samp reports it)";
  sendPosition_->add_option("--to", choices_.to, kToHelp);
  CLI::App* sendTable = samp->add_subcommand(
      "send-table", "Send the catalogue, or a selection in its order, as a VOTable (table.load.votable); the file is "
                    "left in the temporary folder for the tools to read, unless the send failed");
  AddSelectionOptions(*sendTable, selection_);
  // Bound to the same string as the --to of send-position. They cannot clash, as one line holds
  // only one of the two subcommands.
  sendTable->add_option("--to", choices_.to, kToHelp);
  listen_ = samp->add_subcommand(
      "listen", "Register as a client the other tools can send to, and print each message received as one line, "
                "until Ctrl+C or the hub stops");
  listen_->add_flag("--stay", stay_,
                    "When the hub stops, wait for the next one and register with it, until Ctrl+C");
  return *samp;
}

// The parser required one of the three, so a line that did nothing else sent the table.
int SampCommand::Run(const Catalogue& cat, std::ostream& out, std::ostream& err) const {
  // An App converts to true once it was parsed. The pointers are null until Declare has run, so
  // Run depends on that order.
  if (*listen_) return ListenForSamp(choices_.allowRemoteHub, stay_, out, err);
  if (*sendPosition_) return SendPosition(cat, galaxy_, choices_, out, err);
  return SendTable(cat, selection_, choices_, out, err);
}

}  // namespace kaldo::cli
