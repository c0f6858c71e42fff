// A VOTable as any tool could send it: either the PGC numbers of at most the rows allowed, none
// negative and each one written in the document (when its rows are text), or a TableReadError
// (TableSizeError for too many rows) naming the table.
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "require.h"
#include "samp/table_errors.h"
#include "samp/votable_pgc.h"

namespace kaldo::fuzz::votable_rows {

int TestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::size_t maxRows = input.TakeByte() % 16;
  const std::string original(input.TakeRest());
  std::string document = original;
  samp::VOTablePgc read;
  try {
    read = samp::ReadVOTablePgc(document, "FUZZ", maxRows);
  } catch (const samp::TableReadError& e) {
    Require(std::string_view(e.what()).find("\"FUZZ\"") != std::string_view::npos, "message without the table's name");
    return 0;
  }
  Require(read.pgc.size() <= maxRows, "read " + std::to_string(read.pgc.size()) + " rows over a limit of " +
                                          std::to_string(maxRows));
  // Without references or binary streams a number's digits stand in the document as they are read.
  const bool plain = original.find('&') == std::string::npos && original.find("STREAM") == std::string::npos;
  for (const std::optional<std::int64_t>& pgc : read.pgc)
    if (pgc && (*pgc < 0 || (plain && original.find(std::to_string(*pgc)) == std::string::npos)))
      Fail("a PGC number that is not in the document: " + std::to_string(*pgc));
  return 0;
}

}  // namespace kaldo::fuzz::votable_rows
