#include "samp_command.h"

#include <cstdint>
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
#include "selection_option.h"
#include "terminal_text.h"

namespace kaldo::cli {

namespace {

// Registers with the hub, sends, unregisters. Everything printed may carry what other programs
// declared (client names, the hub's messages), so it goes out with its control characters escaped.
int Send(const samp::Message& message, const std::string& what, std::ostream& out, std::ostream& err) {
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

int SendPosition(const Catalogue& cat, const std::string& galaxy, std::ostream& out, std::ostream& err) {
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
  return Send(message, what, out, err);
}

// The table is written into the temporary folder and left there: the tools read it when the
// message reaches them, after this command has ended.
int SendTable(const Catalogue& cat, const Selection& selection, std::ostream& out, std::ostream& err) {
  const std::vector<std::int32_t> galaxies = SelectedGalaxies(cat, selection);
  const samp::TableLabel label = samp::TableLabelFor(selection, galaxies.size());
  samp::Message message;
  try {
    message = samp::WriteGalaxiesTable(cat, galaxies, label, std::filesystem::temp_directory_path());
  } catch (const std::exception& e) {
    err << "kaldo: " << e.what() << '\n';
    return kExitOutputFailed;
  }
  return Send(message, label.name, out, err);
}

}  // namespace

CLI::App& SampCommand::Declare(CLI::App& parent) {
  CLI::App* samp = parent.add_subcommand(
      "samp", "Send to the other tools of the desktop (TOPCAT, Aladin, DS9...) through the running SAMP hub");
  samp->require_subcommand(1);
  sendPosition_ =
      samp->add_subcommand("send-position", "Point every listening tool at GALAXY's position (coord.pointAt.sky)");
  sendPosition_->add_option("GALAXY", galaxy_, kGalaxyHelp)->required();
  CLI::App* sendTable = samp->add_subcommand(
      "send-table", "Send the catalogue, or a selection in its order, as a VOTable (table.load.votable); the file is left in "
                    "the temporary folder for the tools to read");
  AddSelectionOptions(*sendTable, selection_);
  return *samp;
}

// The parser required one of the two, so a line that did not send a position sent the table.
int SampCommand::Run(const Catalogue& cat, std::ostream& out, std::ostream& err) const {
  if (*sendPosition_) return SendPosition(cat, galaxy_, out, err);
  return SendTable(cat, selection_, out, err);
}

}  // namespace kaldo::cli
