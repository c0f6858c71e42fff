/*
 * Starts a program in a forked child, captures its output in two temporary files and returns its
 * exit status and texts once it has ended. RunProcess prepares the files and the argument list
 * before the fork; the child applies the options and then replaces itself with the program. The
 * parent waits first and reads and removes the files afterwards, so the texts are complete. The
 * child inherits the caller's environment, so variables a test sets beforehand reach the program.
 */
#include "process_runner.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kaldo::testing {

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
  // Output goes to files rather than pipes, so a large export can never block the child.
  char outTemplate[] = "/tmp/kaldo-cli-out-XXXXXX";
  char errTemplate[] = "/tmp/kaldo-cli-err-XXXXXX";
  const int outFd = ::mkstemp(outTemplate);
  const int errFd = ::mkstemp(errTemplate);
  if (outFd < 0 || errFd < 0) throw std::runtime_error("cannot create capture files");

  std::vector<std::string> argvText{program.string()};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(argvText.size() + 1);
  // These pointers lead into the strings of argvText, so that vector must stay unchanged until
  // execv has used them.
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(errFd, STDERR_FILENO);
    // The child exits with 126 when its setup fails and with 127 when execv does.
    if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) ::_exit(126);
    if (options.fileSizeLimitBytes > 0) {
      // Without ignoring SIGXFSZ the child would be killed instead of seeing the write fail.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimitBytes),
                         static_cast<rlim_t>(options.fileSizeLimitBytes)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The user changes last, because a process that has given up root may no longer change its
    // groups.
    if (options.account && (::setgroups(0, nullptr) != 0 || ::setgid(options.account->group) != 0 ||
                            ::setuid(options.account->user) != 0)) {
      ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }

  int wstatus = 0;
  // A signal can interrupt the wait, which is then taken up again.
  while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  ::close(outFd);
  ::close(errFd);

  ProcessResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  result.out = ReadAll(outTemplate);
  result.err = ReadAll(errTemplate);
  std::filesystem::remove(outTemplate);
  std::filesystem::remove(errTemplate);
  return result;
}

std::filesystem::path KaldoExecutable() {
  const char* path = std::getenv("KALDO_EXE");
  if (path == nullptr || *path == '\0') {
    throw std::runtime_error("KALDO_EXE is not set; run the tests through ctest");
  }
  return path;
}

}  // namespace kaldo::testing
