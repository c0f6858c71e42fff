// The kaldo command: parses the command line, loads the catalogue and runs the subcommand it
// names (show, search, subsets, export, samp). Separate from main() so tests can run it in-process.
#pragma once

#include <ostream>

namespace kaldo::cli {

// Runs one command line; returns the exit status (see exit_status.h). Normal output goes to
// `out`, messages to `err`.
int RunKaldo(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace kaldo::cli
