// Entry point of the kaldo command; everything else lives in kaldo_cli_lib.
#include <iostream>

#include "cli/exit_status.h"
#include "cli/kaldo_command.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const int status = kaldo::cli::RunKaldo(argc, argv, std::cout, std::cerr);
  // A full disk or a closed pipe behind standard output fails the command, as it would a script
  // that reads what was printed.
  std::cout.flush();
  if (!std::cout && status == kaldo::cli::kExitOk) {
    std::cerr << "kaldo: what was asked for could not be written to standard output\n";
    return kaldo::cli::kExitOutputFailed;
  }
  return status;
}
