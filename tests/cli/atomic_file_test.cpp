// Writing an output file: readers see the old file or the complete new one, links and permissions
// stay as they were, and a failure leaves neither a half-written target nor a stray temporary file.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

TEST(WriteOutputFileTest, CreatesTheFileWithTheUsualMode) {
  const fs::path folder = TestFolder();
  const mode_t previous = ::umask(022);
  WriteOutputFile(folder / "out.csv", "a,b\r\n");
  ::umask(previous);

  EXPECT_EQ(ReadFile(folder / "out.csv"), "a,b\r\n");
  // A temporary file starts private to its owner; the export must not stay that way.
  EXPECT_EQ(fs::status(folder / "out.csv").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"out.csv"});
}

TEST(WriteOutputFileTest, ReplacesALongerFileWhole) {
  const fs::path folder = TestFolder();
  WriteFile(folder / "out.json", std::string(10000, 'x'));
  WriteOutputFile(folder / "out.json", "[]\n");
  EXPECT_EQ(ReadFile(folder / "out.json"), "[]\n");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"out.json"});
}

TEST(WriteOutputFileTest, RelativeTargetIsResolvedAgainstTheWorkingDirectory) {
  const fs::path folder = TestFolder();
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  WriteOutputFile("out.csv", "x\r\n");
  fs::current_path(previous);
  EXPECT_EQ(ReadFile(folder / "out.csv"), "x\r\n");
}

// Replacing by rename gives the name a new file: the other names of a hard-linked file keep the
// old content rather than see it half-written.
TEST(WriteOutputFileTest, OtherHardLinksKeepTheOldContent) {
  const fs::path folder = TestFolder();
  WriteFile(folder / "out.csv", "old");
  fs::create_hard_link(folder / "out.csv", folder / "other.csv");
  WriteOutputFile(folder / "out.csv", "new");
  EXPECT_EQ(ReadFile(folder / "out.csv"), "new");
  EXPECT_EQ(ReadFile(folder / "other.csv"), "old");
}

// Links are followed one at a time, as the shell's `>` follows them, down to a file that does not
// exist yet; every link stays a link.
TEST(WriteOutputFileTest, ChainOfLinksAcrossFoldersToAFileStillToBeMade) {
  const fs::path folder = TestFolder();
  fs::create_directory(folder / "real");
  fs::create_directory(folder / "links");
  fs::create_symlink("../real/out.csv", folder / "links" / "second");
  fs::create_symlink(folder / "links" / "second", folder / "first");

  WriteOutputFile(folder / "first", "new");

  EXPECT_TRUE(fs::is_symlink(folder / "first"));
  EXPECT_TRUE(fs::is_symlink(folder / "links" / "second"));
  EXPECT_EQ(ReadFile(folder / "real" / "out.csv"), "new");
  EXPECT_EQ(Names(folder / "real"), std::vector<std::string>{"out.csv"});
}

// Root may write to any file on a writable file system, and the shell's `>` does so; the
// replaced file keeps its mode and its owner.
TEST(WriteOutputFileTest, RootReplacesAnotherUsersReadOnlyFileKeepingOwnerAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may write to another user's read-only file";
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "no user \"nobody\" to own the file";
  const fs::path folder = TestFolder();
  WriteFile(folder / "out.csv", "old");
  ASSERT_EQ(::chown((folder / "out.csv").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  fs::permissions(folder / "out.csv", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  WriteOutputFile(folder / "out.csv", "new");

  struct stat status = {};
  ASSERT_EQ(::stat((folder / "out.csv").c_str(), &status), 0);
  EXPECT_EQ(ReadFile(folder / "out.csv"), "new");
  EXPECT_EQ(status.st_mode & 07777, 0444u);
  EXPECT_EQ(status.st_uid, nobody->pw_uid);
  EXPECT_EQ(status.st_gid, nobody->pw_gid);
}

struct FailureCase {
  const char* name;
  const char* target;  // below the test folder
  const char* reason;
};

class WriteOutputFileFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WriteOutputFileFailureTest, NamesTheFullPathAndLeavesTheFolderAsItWas) {
  const fs::path folder = TestFolder();
  fs::create_directory(folder / "sub");
  WriteFile(folder / "sub" / "keep.txt", "kept");
  fs::create_directory_symlink("sub", folder / "to-sub");
  fs::create_symlink("loop", folder / "loop");
  const std::vector<std::string> before = Names(folder);
  const fs::path target = folder / GetParam().target;

  try {
    WriteOutputFile(target, "content");
    FAIL() << "no OutputError";
  } catch (const OutputError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot write file \"" + target.lexically_normal().string() + "\". " + GetParam().reason);
  }
  EXPECT_EQ(Names(folder), before);
  EXPECT_EQ(Names(folder / "sub"), std::vector<std::string>{"keep.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, WriteOutputFileFailureTest,
    ::testing::Values(FailureCase{"MissingFolder", "missing/out.csv", "No such file or directory"},
                      FailureCase{"TargetIsAFolder", "sub", "Is a directory"},
                      FailureCase{"TargetEndsInASeparator", "sub/", "Is a directory"},
                      FailureCase{"LinkToAFolder", "to-sub", "Is a directory"},
                      FailureCase{"LinkLoop", "loop", "Too many levels of symbolic links"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kaldo::cli
