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

#include "tools/sample_error.h"
#include "tools/sample_generator.h"

namespace {

constexpr const char* kUsage =
    "Usage: kaldo-sample DIR [--seed N]\n"
    "\n"
    "Writes a synthetic sample of the KALDO catalogue of 4458 galaxies into DIR:\n"
    "DIR/data/KALDO_PGC.txt, DIR/data/KALDO_coord_redshift.txt and DIR/data/KALDO_HyperLeda.txt\n"
    "in the layout of the real data files, and two JPEG pictures per galaxy in DIR/images/.\n"
    "The galaxies are invented; the same seed always gives the same files. Files already in\n"
    "DIR are overwritten. Then run the viewer from DIR.\n"
    "\n"
    "Options:\n"
    "  --seed N     seed for the random choices, 0 to 18446744073709551615 (default 4458)\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n";

constexpr int kUsageError = 2;

void ShowProgress(int written, int total) {
  constexpr int kWidth = 30;
  const int filled = total > 0 ? written * kWidth / total : kWidth;
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.resize(kWidth, ' ');
  std::fprintf(stderr, "\r[%s] %d/%d pictures", bar.c_str(), written, total);
  std::fflush(stderr);
}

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
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("kaldo-sample %s\n", KALDO_SAMPLE_VERSION);
      return 0;
    }
    std::string_view seedText;
    bool isSeed = false;
    if (arg == "--seed") {
      if (k + 1 >= argc) return UsageError("--seed needs a number");
      seedText = argv[++k];
      isSeed = true;
    } else if (arg.starts_with("--seed=")) {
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
    if (arg.size() > 1 && arg.front() == '-') return UsageError("unknown option '" + std::string(arg) + "'");
    if (haveDir) return UsageError("only one folder can be given, not also '" + std::string(arg) + "'");
    options.dir = std::filesystem::path(std::string(arg));
    haveDir = true;
  }
  if (!haveDir) return UsageError("the folder to write the sample into is missing");

#ifdef __GLIBC__
  // Every picture allocates a few buffers of a few hundred kilobytes; served from fresh mapped
  // pages each time, faulting them in costs a third of the run.
  mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
  const bool terminal = isatty(STDERR_FILENO) != 0;
  if (terminal) options.progress = ShowProgress;
  try {
    kaldo::sample::GenerateSample(options);
  } catch (const std::exception& error) {
    if (terminal) std::fputc('\n', stderr);
    std::fprintf(stderr, "kaldo-sample: %s\n", error.what());
    return 1;
  }
  if (terminal) std::fputc('\n', stderr);
  return 0;
}
