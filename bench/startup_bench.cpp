// Start-up as whole processes on the offscreen platform: the viewer from its launch in the sample
// folder until its first galaxy is painted (its measurement hook says "painted" on standard output
// there, then quits), against two floors that say the same: an empty Qt Widgets window shown and
// painted once, and the viewer's main window with all its controls and style but no catalogue and
// no picture. Each is run several times, in turns; the time to that line, the time to the
// process's end and its peak resident memory (from wait4) are written as JSON with their medians.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct Run {
  double paintMs;  // from fork to the "painted" line
  double wallMs;   // from fork to the end of the process
  long maxRssKiB;
};

// Starts `program` in `folder`, waits for its "painted" line and its end, and returns the times
// and its peak memory; exits with a message when it fails, says nothing, or is still running
// after 60 seconds.
Run RunOnce(const std::string& program, const std::string& folder) {
  int report[2];
  if (pipe(report) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (child == 0) {
    close(report[0]);
    if (dup2(report[1], STDOUT_FILENO) < 0 || chdir(folder.c_str()) != 0) _exit(126);
    close(report[1]);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("KALDO_NO_ERROR_DIALOG", "1", 1);
    setenv("KALDO_QUIT_AFTER_FIRST_PAINT", "1", 1);
    // Qt's chatter about the offscreen platform would only clutter the table.
    if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
    alarm(60);  // survives exec: a program that never quits is killed
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(report[1]);
  std::string said;
  char byte = 0;
  while (said.find('\n') == std::string::npos && read(report[0], &byte, 1) == 1) said.push_back(byte);
  const auto painted = std::chrono::steady_clock::now();
  while (read(report[0], &byte, 1) == 1) {
  }
  close(report[0]);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    std::exit(1);
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || said != "painted\n") {
    std::fprintf(stderr, "%s did not report its first paint and quit normally (status %d)\n", program.c_str(),
                 status);
    std::exit(1);
  }
  const auto ms = [start](auto at) { return std::chrono::duration<double, std::milli>(at - start).count(); };
  return {ms(painted), ms(end), usage.ru_maxrss};
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

nlohmann::json Summary(const std::vector<Run>& runs) {
  nlohmann::json json;
  std::vector<double> paints;
  std::vector<double> walls;
  std::vector<long> peaks;
  for (const Run& run : runs) {
    json["runs"].push_back({{"paint_ms", run.paintMs}, {"wall_ms", run.wallMs}, {"max_rss_kib", run.maxRssKiB}});
    paints.push_back(run.paintMs);
    walls.push_back(run.wallMs);
    peaks.push_back(run.maxRssKiB);
  }
  json["median_paint_ms"] = Median(paints);
  json["median_wall_ms"] = Median(walls);
  json["median_max_rss_kib"] = Median(peaks);
  return json;
}

std::string Option(int argc, char** argv, std::string_view name, const char* fallback) {
  const std::string prefix = "--" + std::string(name) + "=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(prefix)) return std::string(argument.substr(prefix.size()));
  }
  if (fallback == nullptr) {
    std::fprintf(stderr,
                 "usage: %s --viewer=PROGRAM --empty=PROGRAM --without-data=PROGRAM --sample=DIR [--runs=N] "
                 "[--out=FILE]\n",
                 argv[0]);
    std::exit(2);
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string viewer = Option(argc, argv, "viewer", nullptr);
  const std::string empty = Option(argc, argv, "empty", nullptr);
  const std::string withoutData = Option(argc, argv, "without-data", nullptr);
  const std::string sample = Option(argc, argv, "sample", nullptr);
  const int runs = std::max(1, std::atoi(Option(argc, argv, "runs", "9").c_str()));
  const std::string out = Option(argc, argv, "out", "");

  const std::string programs[] = {viewer, empty, withoutData};
  constexpr int kPrograms = 3;
  // One run of each first, uncounted, so that none pays alone for a cold file cache.
  for (const std::string& program : programs) RunOnce(program, sample);
  std::vector<Run> measured[kPrograms];
  for (int i = 0; i < runs; ++i) {
    // Each round starts with the next program, which spreads any drift of the machine's load
    // over all three.
    for (int k = 0; k < kPrograms; ++k) {
      const int which = (i + k) % kPrograms;
      measured[which].push_back(RunOnce(programs[which], sample));
    }
  }

  const nlohmann::json result = {{"viewer", Summary(measured[0])},
                                 {"empty_window", Summary(measured[1])},
                                 {"window_without_data", Summary(measured[2])}};
  if (out.empty()) {
    std::printf("%s\n", result.dump(2).c_str());
  } else {
    std::ofstream(out) << result.dump(2) << '\n';
  }
  return 0;
}
