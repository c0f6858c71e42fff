/*
 * Builds one line of padded columns per subset, with the total looked up in the loaded catalogue,
 * and writes them all in a single output.
 */
#include "subsets_command.h"

#include <string>
#include <string_view>

#include "browse/subset_buttons.h"
#include "exit_status.h"

namespace kaldo::cli {

namespace {

// Pads but never cuts: a text of width bytes or more comes back unchanged, with no blank after it.
std::string Padded(std::string_view s, std::size_t width) {
  std::string result(s);
  if (result.size() < width) result.append(width - result.size(), ' ');
  return result;
}

}  // namespace

CLI::App& SubsetsCommand::Declare(CLI::App& parent) {
  return *parent.add_subcommand(
      "subsets", "List the twenty subsets: caption, list name, total, and the name export --subset takes");
}

int SubsetsCommand::Run(const Catalogue& cat, std::ostream& out, std::ostream& /*err*/) const {
  std::string text;
  for (const SubsetInfo& info : Subsets()) {
    const std::string total = std::to_string(cat.subset(info.id).total);
    text += Padded(ButtonFor(info.id).caption, 20);
    text += Padded(info.listName, 14);
    // Right-aligns the total in five places: 87 gets three blanks. The size test comes first
    // because the subtraction is unsigned and would wrap for a longer total.
    text += std::string(total.size() < 5 ? 5 - total.size() : 0, ' ');
    text += total;
    text += "  ";
    text += info.name();
    text += '\n';
  }
  out << text;
  return kExitOk;
}

}  // namespace kaldo::cli
