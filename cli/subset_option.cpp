/*
 * Ties --subset to the names in Subsets(), and turns a parsed name back into its id by exact
 * comparison.
 */
#include "subset_option.h"

#include <vector>

namespace kaldo::cli {

void AddSubsetOption(CLI::App& command, std::string& name, const std::string& description) {
  std::vector<std::string> names;
  for (const SubsetInfo& info : Subsets()) names.emplace_back(info.name());
  // The validator keeps its own copy of names, but name is bound by reference and must outlive the
  // parse.
  command.add_option("--subset", name, description)->type_name("NAME")->transform(CLI::IsMember(names).description(""));
}

std::optional<SubsetId> SubsetNamed(std::string_view name) {
  for (const SubsetInfo& info : Subsets()) {
    if (info.name() == name) return info.id;
  }
  return std::nullopt;
}

}  // namespace kaldo::cli
