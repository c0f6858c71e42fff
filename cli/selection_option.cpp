/*
 * Turns the selection options of a command line into a Selection, and a Selection into the numbers
 * of its galaxies. AddSelectionOptions only registers callbacks; they run during the parse and
 * write straight into the caller's Selection, which must therefore stay in place until the parse
 * is over. SelectedGalaxies is for afterwards, when the selection is complete.
 */
#include "selection_option.h"

#include <string>

#include "browse/selection_options.h"
#include "export/selection_values_builder.h"

namespace kaldo::cli {

namespace {

// Runs `read`, turning what it cannot read into the parser's usage error for `option`.
template <typename Read>
void ReadOption(const std::string& option, Read read) {
  // Only SelectionOptionError becomes a usage error; any other exception passes through unchanged.
  try {
    read();
  } catch (const SelectionOptionError& e) {
    throw CLI::ValidationError(option, e.what());
  }
}

// Each call ties one option to the range of one value. The callback runs after this function has
// returned, so it holds its own copies of `option` and `value`, and only the selection by
// reference.
void AddRangeOption(CLI::App& command, Selection& selection, const std::string& option, SelectionValue value,
                    const std::string& description) {
  command
      .add_option_function<std::string>(
          option,
          [&selection, option, value](const std::string& text) {
            ReadOption(option, [&] { selection.range(value) = ParseValueRange(text); });
          },
          description + "; either end may be left empty (10:, :12.5)")
      ->type_name("MIN:MAX");
}

// Joined from the table of key names, so a key added there shows up in the help of --sort without
// a change here.
std::string SortKeys() {
  std::string keys;
  for (const SortKeyName& key : kSortKeyNames) {
    if (!keys.empty()) keys += ", ";
    keys += key.name;
  }
  return keys;
}

}  // namespace

void AddSelectionOptions(CLI::App& command, Selection& selection, SelectionOrder order) {
  command
      .add_option_function<std::vector<std::string>>(
          "--subset",
          [&selection](const std::vector<std::string>& names) {
            ReadOption("--subset", [&] {
              // Names are applied in turn to the same selection, so those before an unreadable one
              // have already been chosen when the error is thrown.
              for (const std::string& name : names) ChooseSubsetNamed(selection, name);
            });
          },
          "Only the members of the subset NAME (the names: kaldo subsets); given once per group (class, "
          "family, variety, stage), the members of all of them")
      ->type_name("NAME");
  AddRangeOption(command, selection, "--btmag", SelectionValue::BTmag, "Only galaxies of total B magnitude MIN to MAX");
  AddRangeOption(command, selection, "--distance", SelectionValue::DistanceMly,
                 "Only galaxies at MIN to MAX million light years");
  AddRangeOption(command, selection, "--diameter", SelectionValue::DiameterKly,
                 "Only galaxies of MIN to MAX thousand light years across");
  // Without --sort the selection keeps the sort it came with.
  if (order == SelectionOrder::kNone) return;
  command
      .add_option_function<std::string>(
          "--sort",
          [&selection](const std::string& text) { ReadOption("--sort", [&] { selection.sort = ParseSortKey(text); }); },
          "The order: " + SortKeys() + " (the default: catalogue), ascending or with :desc descending; "
          "galaxies without the value come last, equal values in catalogue order")
      ->type_name("KEY[:desc]");
}

// The values are built from the catalogue anew on each call, so a caller that needs the members
// more than once should keep the result.
std::vector<std::int32_t> SelectedGalaxies(const Catalogue& cat, const Selection& selection) {
  return SelectionMembers(cat, exports::BuildSelectionValues(cat), selection);
}

}  // namespace kaldo::cli
