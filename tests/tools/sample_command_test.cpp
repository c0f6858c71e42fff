// The kaldo-sample command itself: real runs over the whole catalogue, its options, and
// its failures, which must name the path at fault and end with a non-zero status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/temp_folder.h"
#include "tools/data_file_writer.h"
#include "tools/galaxy_painter.h"
#include "tools/picture_writer.h"
#include "tools/sample_catalogue.h"

namespace kaldo::sample {
namespace {

using test_support::ReadBytes;
using test_support::TempFolder;

// The status stays -1 unless the wait status tells of a normal exit, so it cannot pass for one of
// the exit codes the tests expect.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Within single quotes the shell treats only the quote itself as special. Each one in the text
// closes the string, adds an escaped quote and opens the string again: a'b becomes 'a'\''b'.
std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the command with its output streams in files (never a terminal, so no progress bar);
// `environment` holds env(1) arguments that change its environment.
RunResult RunCommand(const std::string& arguments, const std::string& environment = "") {
  TempFolder capture;
  const auto out = capture.path() / "out";
  const auto err = capture.path() / "err";
  // Arguments and environment enter the shell line as they stand, so callers must put paths
  // through Quoted first. Reading from /dev/null means the command can never wait for input.
  const std::string command = "env " + environment + " " + Quoted(KALDO_SAMPLE_EXE) + " " + arguments + " >" +
                              Quoted(out.string()) + " 2>" + Quoted(err.string()) + " </dev/null";
  const int raw = std::system(command.c_str());
  RunResult result;
  // system() returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512 and
  // has to be unpacked.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = ReadBytes(out);
  result.err = ReadBytes(err);
  return result;
}

// The default run into a folder not there yet, which the command creates. Under ctest that is
// the shared sample's run (tests/support/make_shared_sample.sh, which fails on a non-zero status);
// run alone, the test makes its own.
struct WholeRun {
  std::filesystem::path dir;
  RunResult run;
};

// With the variable set, the folder argument goes unused and the saved stdout and stderr take the
// place of a fresh capture.
WholeRun RunWholeSample(const TempFolder& folder) {
  if (const char* shared = std::getenv("KALDO_SHARED_SAMPLE")) {
    const std::filesystem::path root(shared);
    return {root / "catalogue", {0, ReadBytes(root / "stdout"), ReadBytes(root / "stderr")}};
  }
  const auto dir = folder.path() / "sample";
  return {dir, RunCommand(Quoted(dir.string()))};
}

TEST(SampleCommand, WritesTheWholeSampleSilentlyAndAsTheLibraryDoes) {
  TempFolder folder;
  const auto [dir, run] = RunWholeSample(folder);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "") << "nothing but errors when the output is not a terminal";

  const std::vector<SampleGalaxy> galaxies = MakeSampleCatalogue(kDefaultSeed);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole data files, as EXPECT_EQ
  // would.
  EXPECT_TRUE(ReadBytes(dir / "data" / "KALDO_PGC.txt") == PgcFileText(galaxies, kDefaultSeed));
  EXPECT_TRUE(ReadBytes(dir / "data" / "KALDO_coord_redshift.txt") == CoordFileText(galaxies, kDefaultSeed));
  EXPECT_TRUE(ReadBytes(dir / "data" / "KALDO_HyperLeda.txt") == HyperLedaFileText(galaxies, kDefaultSeed));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "data"), {}), 3);

  std::uintmax_t pictureBytes = 0;
  for (const SampleGalaxy& g : galaxies) {
    for (bool enhanced : {true, false}) {
      const auto file = dir / "images" / PictureFileName(g, enhanced);
      std::error_code ec;
      // With an error_code a missing picture does not throw; the assertion below names the file
      // and stops at the first one.
      const std::uintmax_t size = std::filesystem::file_size(file, ec);
      ASSERT_FALSE(ec) << file << " is missing";
      pictureBytes += size;
    }
  }
  // Every expected name was found above, so the exact count rules out extra files. It would also
  // fall short if two pictures shared a name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "images"), {}), 2 * kSampleSize);
  // Spread over 8916 pictures, the limit allows about 15.7 kB for each on average.
  EXPECT_LT(pictureBytes, 140u * 1000 * 1000) << "the sample must stay small on disk";

  // The command's pictures, drawn on every core, are the library's, drawn one at a time.
  for (std::size_t k : {0ul, 1000ul, 4457ul}) {
    // The indices count from 0, so these are the first, the 1001st and the last galaxy.
    const GalaxyPictures pictures = PaintGalaxy(galaxies[k]);
    const QByteArray enhanced = EncodeJpeg(pictures.enhanced);
    const QByteArray original = EncodeJpeg(pictures.original);
    EXPECT_TRUE(ReadBytes(dir / "images" / PictureFileName(galaxies[k], true)) ==
                std::string(enhanced.constData(), static_cast<std::size_t>(enhanced.size())));
    EXPECT_TRUE(ReadBytes(dir / "images" / PictureFileName(galaxies[k], false)) ==
                std::string(original.constData(), static_cast<std::size_t>(original.size())));
  }
}

struct FailureCase {
  // It also becomes the suffix of the test's name, so it must be unique and hold only letters,
  // digits or underscores.
  const char* name;
  // Prepares the folder and returns the arguments; `expectInError` gets the text the error must hold.
  std::string (*arrange)(const std::filesystem::path& root, std::string& expectInError);
  // In the cases below, 1 stands for a folder that cannot be used and 2 for a wrong command line.
  int status;
};

// Names the case in test listings and failure messages.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class SampleCommandFailure : public ::testing::TestWithParam<FailureCase> {};

// The arrange step runs before the command because it may put a file in the way. Each case must
// set the expected text: an empty one would be found in any output and check nothing.
TEST_P(SampleCommandFailure, EndsWithAMessageAndNonZeroStatus) {
  TempFolder folder;
  std::string expected;
  const std::string arguments = GetParam().arrange(folder.path(), expected);
  const RunResult run = RunCommand(arguments);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_NE(run.err.find("kaldo-sample: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// FailureCase; they get all they need through their two parameters.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleCommandFailure,
    ::testing::Values(
        FailureCase{"FolderInsideAFile",
                    [](const std::filesystem::path& root, std::string& expected) {
                      // No folder can be created below a regular file, whatever the user's
                      // permissions, so this fails for root too. The message must name the data
                      // folder wanted, not the file that blocks it.
                      std::ofstream(root / "plain-file") << "x";
                      expected = "\"" + (root / "plain-file" / "sample" / "data").string() + "\"";
                      return Quoted((root / "plain-file" / "sample").string());
                    },
                    1},
        FailureCase{"DataIsAFile",
                    [](const std::filesystem::path& root, std::string& expected) {
                      // Here the sample folder itself exists, and only the name of its data
                      // subfolder is taken.
                      std::ofstream(root / "data") << "x";
                      expected = "\"" + (root / "data").string() + "\"";
                      return Quoted(root.string());
                    },
                    1},
        FailureCase{"SeedNotANumber",
                    [](const std::filesystem::path& root, std::string& expected) {
                      // The value starts with valid digits, so a parser that stopped at the first
                      // other character would wrongly accept it as 12.
                      expected = "'12x'";
                      return Quoted(root.string()) + " --seed 12x";
                    },
                    2},
        FailureCase{"NegativeSeed",
                    [](const std::filesystem::path& root, std::string& expected) {
                      // The equals sign ties -1 to the option; as a word of its own it could be
                      // read as another option.
                      expected = "'-1'";
                      return Quoted(root.string()) + " --seed=-1";
                    },
                    2},
        FailureCase{"UnknownOption",
                    [](const std::filesystem::path& root, std::string& expected) {
                      expected = "'--colour'";
                      return Quoted(root.string()) + " --colour";
                    },
                    2},
        FailureCase{"TwoFolders",
                    [](const std::filesystem::path& root, std::string& expected) {
                      expected = "only one folder";
                      return Quoted((root / "a").string()) + " " + Quoted((root / "b").string());
                    },
                    2}),
    [](const auto& info) { return std::string(info.param.name); });

// A stale catalogue folder: only a first data file, whose text no sample ever has.
void WriteStaleCatalogue(const std::filesystem::path& dir) {
  // The stream below does not create missing folders, so they must exist first. The fixed text
  // shows afterwards whether the command replaced the file or left it alone.
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data" / "KALDO_PGC.txt") << "stale";
}

// The stale file makes --force necessary here, and --progress asks for lines although stdout is a
// file. The command has to find the folder through XDG_DATA_HOME alone.
TEST(SampleCommand, WithoutAFolderWritesIntoTheDataHomeAndReportsProgress) {
  TempFolder folder;
  const auto dir = folder.path() / "share" / "kaldo-explorer" / "catalogue";
  WriteStaleCatalogue(dir);
  const RunResult run =
      RunCommand("--force --progress", "XDG_DATA_HOME=" + Quoted((folder.path() / "share").string()));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<SampleGalaxy> galaxies = MakeSampleCatalogue(kDefaultSeed);
  EXPECT_TRUE(ReadBytes(dir / "data" / "KALDO_PGC.txt") == PgcFileText(galaxies, kDefaultSeed));

  // Lines "WRITTEN/TOTAL" that never go back, ending with all 8916 pictures; then where it went.
  std::istringstream lines(run.out);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  // One progress line and the closing line are the least there can be. Without this check, the
  // second back() below could run on an empty vector.
  ASSERT_GE(all.size(), 2u) << run.out;
  EXPECT_EQ(all.back(), "The sample catalogue is in " + dir.string());
  all.pop_back();
  EXPECT_EQ(all.back(), std::to_string(2 * kSampleSize) + "/" + std::to_string(2 * kSampleSize));
  // Repeated counts are allowed and only a drop fails: 100 after 100 passes, 99 after 100 does
  // not.
  int previous = 0;
  for (const std::string& progress : all) {
    const std::size_t slash = progress.find('/');
    ASSERT_NE(slash, std::string::npos) << progress;
    const int written = std::stoi(progress.substr(0, slash));
    EXPECT_GE(written, previous) << progress;
    EXPECT_EQ(progress.substr(slash + 1), std::to_string(2 * kSampleSize));
    previous = written;
  }
}

struct RefusalCase {
  const char* name;
  bool namedFolder;  // the folder on the command line, or found through XDG_DATA_HOME
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class SampleCommandRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Both cases lead to the same folder and must meet the same refusal. It has to come before
// anything is written: the stale text survives and no images folder appears.
TEST_P(SampleCommandRefusal, LeavesACatalogueAloneWithoutForce) {
  TempFolder folder;
  const auto dir = folder.path() / "share" / "kaldo-explorer" / "catalogue";
  WriteStaleCatalogue(dir);
  const RunResult run = RunCommand(GetParam().namedFolder ? Quoted(dir.string()) : "",
                                   "XDG_DATA_HOME=" + Quoted((folder.path() / "share").string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("\"" + dir.string() + "\" already holds a catalogue"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--force"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(dir / "data" / "KALDO_PGC.txt"), "stale");
  EXPECT_FALSE(std::filesystem::exists(dir / "images"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleCommandRefusal,
                         ::testing::Values(RefusalCase{"NamedFolder", true}, RefusalCase{"DataHome", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SampleCommand, WithoutAFolderOrAnAbsoluteHomeItAsksForOne) {
  // env takes its options before its assignments, so -u comes first. With XDG_DATA_HOME gone, only
  // a relative HOME is left, which must not be used as a base. The valid --seed shows that its
  // value 3 is not taken for a folder.
  const RunResult run = RunCommand("--seed 3", "-u XDG_DATA_HOME HOME=relative/home");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no folder given"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(SampleCommand, HelpAndVersion) {
  const RunResult help = RunCommand("--help");
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can only match at the very start, so this tests for a prefix and lets
  // any further help text follow.
  EXPECT_EQ(help.out.rfind("Usage: kaldo-sample [DIR] [--seed N] [--force] [--progress]\n", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  const RunResult version = RunCommand("--version");
  EXPECT_EQ(version.status, 0);
  // Starting from a std::string makes each + join text.
  EXPECT_EQ(version.out.rfind(std::string("kaldo-sample ") + KALDO_SAMPLE_VERSION + "\nLicence GPL-3.0-or-later: ", 0), 0u)
      << version.out;
}

}  // namespace
}  // namespace kaldo::sample
