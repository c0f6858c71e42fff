// kaldo-sample: writes a synthetic catalogue in the layout of the real data files, with
// pictures, so that the viewer can be tried without the published catalogue.
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "catalogue/catalogue_location.h"
#include "catalogue/read_data.h"
#include "tools/sample_error.h"
#include "tools/sample_generator.h"

namespace {

// Turns the command line into one SampleOptions, fills in the default folder if none was named,
// and hands the options to GenerateSample, which reports back through whichever progress callback
// was chosen. The check for an existing catalogue and the allocator settings have to come before
// that call. Exit status is 0 for success, help and version, 1 when the folder is refused or
// generation throws, and 2 for a faulty command line.
constexpr const char* kUsage =
    "Usage: kaldo-sample [DIR] [--seed N] [--force] [--progress]\n"
    "\n"
    "Writes a synthetic sample of the KALDO catalogue of 4458 galaxies into DIR:\n"
    "DIR/data/KALDO_PGC.txt, DIR/data/KALDO_coord_redshift.txt and DIR/data/KALDO_HyperLeda.txt\n"
    "in the layout of the real data files, and two JPEG pictures per galaxy in DIR/images/.\n"
    "The galaxies are invented; the same seed always gives the same files.\n"
    "\n"
    "Without DIR the sample goes to $XDG_DATA_HOME/kaldo-explorer/catalogue\n"
    "(~/.local/share/kaldo-explorer/catalogue by default), where the viewer finds it from any\n"
    "folder. A folder that already holds a catalogue (data/KALDO_PGC.txt) is left alone unless\n"
    "--force is given.\n"
    "\n"
    "Options:\n"
    "  --seed N     seed for the random choices, 0 to 18446744073709551615 (default 4458)\n"
    "  --force      overwrite the catalogue already in the folder\n"
    "  --progress   write the progress to standard output, one line \"WRITTEN/TOTAL\" (pictures)\n"
    "               at a time\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and the licence, and exit\n";

constexpr int kUsageError = 2;

// Redraws one terminal line: the carriage return goes back to its start and no newline is written,
// so main has to end the line afterwards. Integer division rounds down: 250 of 1000 gives 7500 /
// 1000 = 7 marks. A total of 0 shows a full bar instead of dividing by zero.
void ShowProgress(int written, int total) {
  constexpr int kWidth = 30;
  const int filled = total > 0 ? written * kWidth / total : kWidth;
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.resize(kWidth, ' ');
  std::fprintf(stderr, "\r[%s] %d/%d pictures", bar.c_str(), written, total);
  std::fflush(stderr);
}

// For a program that shows the progress itself (the viewer runs this command with it).
void WriteProgressLine(int written, int total) {
  std::printf("%d/%d\n", written, total);
  // Standard output is block-buffered when it goes to a pipe, so without the flush the reading
  // program would get the lines late and in bursts.
  std::fflush(stdout);
}

// The whole text must be digits: "12x" stops at the x and is refused, as are a sign, a leading
// blank and a number beyond 64 bits. After "12x" `seed` already holds 12, so use it only when this
// returns true.
bool ParseSeed(std::string_view text, std::uint64_t& seed) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "kaldo-sample: %s\nTry 'kaldo-sample --help'.\n", message.c_str());
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  kaldo::sample::SampleOptions options;
  bool haveDir = false;
  bool force = false;
  bool progressLines = false;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("kaldo-sample %s\n%s\n", KALDO_SAMPLE_VERSION, KALDO_SAMPLE_LICENCE_NOTICE);
      return 0;
    }
    if (arg == "--force") {
      force = true;
      continue;
    }
    if (arg == "--progress") {
      progressLines = true;
      continue;
    }
    std::string_view seedText;
    bool isSeed = false;
    if (arg == "--seed") {
      if (k + 1 >= argc) return UsageError("--seed needs a number");
      // Takes the next argument whatever it looks like, so "--seed --force" is reported as a bad
      // seed.
      seedText = argv[++k];
      isSeed = true;
    } else if (arg.starts_with("--seed=")) {
      // 7 is the length of "--seed="; with nothing after it the text is empty and ParseSeed
      // refuses it.
      seedText = arg.substr(7);
      isSeed = true;
    }
    if (isSeed) {
      if (!ParseSeed(seedText, options.seed)) {
        return UsageError("the seed must be a whole number from 0 to 18446744073709551615, not '" +
                          std::string(seedText) + "'");
      }
      continue;
    }
    // A lone "-" passes this test and is taken as a folder name.
    if (arg.size() > 1 && arg.front() == '-') return UsageError("unknown option '" + std::string(arg) + "'");
    if (haveDir) return UsageError("only one folder can be given, not also '" + std::string(arg) + "'");
    options.dir = std::filesystem::path(std::string(arg));
    haveDir = true;
  }
  if (!haveDir) {
    options.dir = kaldo::DataHomeCatalogueFolder();
    if (options.dir.empty()) {
      return UsageError("no folder given, and neither XDG_DATA_HOME nor HOME names an absolute folder to put "
                        "the sample in");
    }
  }
  // Tested only after the whole command line is read, so --force also works after DIR.
  if (!force && kaldo::HoldsCatalogue(options.dir)) {
    std::fprintf(stderr,
                 "kaldo-sample: \"%s\" already holds a catalogue (%s); nothing was written. Give --force to "
                 "overwrite it.\n",
                 kaldo::sample::SampleError::FullPath(options.dir).c_str(), kaldo::kPgcFile);
    return 1;
  }

#ifdef __GLIBC__
  // Every picture allocates a few buffers of a few hundred kilobytes; served from fresh mapped
  // pages each time, faulting them in costs a third of the run.
  mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
  // Keeps freed memory at the top of the heap for the next picture instead of returning it to the
  // system.
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
  // The bar needs a terminal; in a redirected log its carriage returns would pile up.
  const bool bar = !progressLines && isatty(STDERR_FILENO) != 0;
  if (progressLines) options.progress = WriteProgressLine;
  if (bar) options.progress = ShowProgress;
  try {
    kaldo::sample::GenerateSample(options);
  } catch (const std::exception& error) {
    // Leaves the unfinished bar line, so that the message starts on its own.
    if (bar) std::fputc('\n', stderr);
    std::fprintf(stderr, "kaldo-sample: %s\n", error.what());
    return 1;
  }
  if (bar) std::fputc('\n', stderr);
  if (!haveDir) std::printf("The sample catalogue is in %s\n", kaldo::sample::SampleError::FullPath(options.dir).c_str());
  return 0;
}
