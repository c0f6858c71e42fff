// Replacing an output file whole: readers see the old file or the complete new one, and a
// failure leaves neither a half-written target nor a stray temporary file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/atomic_file.h"
#include "support/catalogue_fixture.h"

namespace kaldo::cli {
namespace {

namespace fs = std::filesystem;

// The suite and test names, which include the case name for parameterized tests, give each test a
// folder of its own, so leftovers of one cannot disturb another.
std::filesystem::path TestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return testing::FreshFolder(std::string("atomic-") + info->test_suite_name() + "-" + info->name());
}

// Binary mode keeps CR LF as written. A file that cannot be opened reads as an empty string, not
// as an error.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& file, const std::string& content) {
  // The temporary stream is closed at the end of this statement, so the content is on file before
  // the function returns.
  std::ofstream(file, std::ios::binary) << content;
}

// Directory iteration has no fixed order, hence the sort. Comparing the whole listing is what
// reveals a temporary file left behind.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplaceFileAtomicallyTest, CreatesTheFileWithTheUsualMode) {
  const fs::path folder = TestFolder();
  // The umask belongs to the whole process, so it is fixed for the expected mode and then put
  // back. With 022, the usual 0666 becomes 0644, the permissions checked below.
  const mode_t previous = ::umask(022);
  ReplaceFileAtomically(folder / "out.csv", "a,b\r\n");
  ::umask(previous);

  EXPECT_EQ(ReadFile(folder / "out.csv"), "a,b\r\n");
  // A temporary file starts private to its owner; the export must not stay that way.
  EXPECT_EQ(fs::status(folder / "out.csv").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"out.csv"});
}

TEST(ReplaceFileAtomicallyTest, ReplacesALongerFileWhole) {
  const fs::path folder = TestFolder();
  // Writing three bytes over the old content without truncating would leave 9997 x's behind.
  WriteFile(folder / "out.json", std::string(10000, 'x'));
  ReplaceFileAtomically(folder / "out.json", "[]\n");
  EXPECT_EQ(ReadFile(folder / "out.json"), "[]\n");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"out.json"});
}

TEST(ReplaceFileAtomicallyTest, RelativeTargetIsResolvedAgainstTheWorkingDirectory) {
  const fs::path folder = TestFolder();
  const fs::path previous = fs::current_path();
  // The working directory is also process-wide, so it is restored before the result is read
  // through the absolute folder path.
  fs::current_path(folder);
  ReplaceFileAtomically("out.csv", "x\r\n");
  fs::current_path(previous);
  EXPECT_EQ(ReadFile(folder / "out.csv"), "x\r\n");
}

struct FailureCase {
  const char* name;
  const char* target;  // below the test folder
  const char* reason;
};

class ReplaceFileFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReplaceFileFailureTest, NamesTheFullPathAndLeavesTheFolderAsItWas) {
  const fs::path folder = TestFolder();
  fs::create_directory(folder / "sub");
  WriteFile(folder / "sub" / "keep.txt", "kept");
  // Taken after sub was created, so the listing holds just that folder, and anything added by the
  // failed call shows up as a difference.
  const std::vector<std::string> before = Names(folder);
  // Joining "sub/" keeps its trailing separator, and lexically_normal keeps it as well, so the
  // expected message ends in one too.
  const fs::path target = folder / GetParam().target;

  try {
    ReplaceFileAtomically(target, "content");
    FAIL() << "no OutputError";
  } catch (const OutputError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot write file \"" + target.lexically_normal().string() + "\". " + GetParam().reason);
  }
  EXPECT_EQ(Names(folder), before);
  EXPECT_EQ(Names(folder / "sub"), std::vector<std::string>{"keep.txt"});
}

// "missing" is never created, while "sub" exists as a folder with a file in it. The reasons are
// the system's texts for those two errors.
INSTANTIATE_TEST_SUITE_P(
    Outputs, ReplaceFileFailureTest,
    ::testing::Values(FailureCase{"MissingFolder", "missing/out.csv", "No such file or directory"},
                      FailureCase{"TargetIsAFolder", "sub", "Is a directory"},
                      FailureCase{"TargetEndsInASeparator", "sub/", "Is a directory"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kaldo::cli
