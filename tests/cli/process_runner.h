// Runs a program as a child process and collects its exit status, standard output and
// standard error, so that tests can check the built kaldo command exactly as a shell runs it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kaldo::testing {

struct ProcessResult {
  int status = -1;  // the exit status; -1 when the child did not exit normally
  std::string out;
  std::string err;
};

struct Account {
  uid_t user;
  gid_t group;
};

struct ProcessOptions {
  std::filesystem::path workingDirectory;  // the test's own when empty
  long fileSizeLimitBytes = 0;             // RLIMIT_FSIZE for the child when > 0
  std::optional<Account> account;          // the child runs as this user; the tests must run as root
};

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const ProcessOptions& options = {});

// The built kaldo command, from the KALDO_EXE environment variable set by the test registration.
std::filesystem::path KaldoExecutable();

}  // namespace kaldo::testing
