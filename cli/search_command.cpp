#include "search_command.h"

#include "browse/search.h"
#include "catalogue/text.h"
#include "exit_status.h"
#include "show_command.h"

namespace kaldo::cli {

CLI::App& SearchCommand::Declare(CLI::App& parent) {
  CLI::App* search = parent.add_subcommand(
      "search", "Find the first galaxy with the designation DESIGNATION (its PGC field, or its NGC, UGC or IC "
                "name; numbers compare as numbers) and print it as show does; \"NOT Found\" otherwise");
  search
      ->add_option("DESIGNATION", words_,
                   "As written or typed into the viewer's search box, in one or more words: NGC1903, "
                   "\"ngc 224\", ngc 224, IC 0305, NGC 3552B; a number alone is a PGC number")
      ->required();
  return *search;
}

// The words are one entry, as if typed into the search box with blanks between them, so that
// "ngc 224" quoted or not finds the same galaxy. Without a prefix the entry is a PGC number, the
// catalogue the window opens with.
int SearchCommand::Run(const Catalogue& cat, std::ostream& out, std::ostream& err) const {
  std::string entry;
  for (const std::string& word : words_) entry += (entry.empty() ? "" : " ") + word;
  const SearchResult result = SearchCatalogue(cat, SearchKind::PGC, Utf8ToUtf16(entry));
  switch (result.outcome) {
    case SearchOutcome::Found: return PrintGalaxy(cat, result.galaxy, out, err);
    case SearchOutcome::NotFound: out << Utf16ToUtf8(OutcomeText(result)) << '\n'; return kExitNotFound;
    case SearchOutcome::NoNumber: break;
  }
  err << "kaldo search: " << Utf16ToUtf8(OutcomeText(result)) << '\n';
  return kExitUsage;
}

}  // namespace kaldo::cli
