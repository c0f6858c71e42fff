// `kaldo samp` against a hub that plays along: what each tool answered is what the command prints,
// it exits 6 unless every one took the message, --to picks one tool, a hub off the loopback
// address is refused, a failed send takes its table away, and a temporary folder that is not
// there is said in words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process_runner.h"
#include "support/catalogue_fixture.h"
#include "support/fake_samp_hub.h"

namespace kaldo::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder with a two-galaxy catalogue and an empty folder for the tables.
// The hub and the temporary folder are set in the test's own environment, from which the command
// inherits them.
class SampCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = FreshFolder(std::string("samp-") + info->name());
    catalogue_ = folder_ / "catalogue";
    // This makes galaxy 2 the one member of Class_E, hence the "1 galaxy" in the expected
    // messages.
    GalaxyRow elliptical;
    elliptical.type = ".E.....";
    WriteCatalogue(catalogue_, {GalaxyRow(), elliptical});
    tables_ = folder_ / "tmp";
    fs::create_directories(tables_);
    ::setenv("TMPDIR", tables_.c_str(), 1);
  }
  // Without this, later tests in the same process would inherit this test's hub and temporary
  // folder.
  void TearDown() override {
    ::unsetenv("SAMP_HUB");
    ::unsetenv("TMPDIR");
  }

  // Writes a lock file for the given hub and points SAMP_HUB at it. The stream is a temporary, so
  // the file is closed and complete before the command runs.
  void UseHub(const std::string& url) {
    const fs::path lock = folder_ / "lock";
    std::ofstream(lock) << "samp.secret=s\nsamp.profile.version=1.3\nsamp.hub.xmlrpc.url=" << url << "\n";
    ::setenv("SAMP_HUB", ("std-lockurl:file://" + lock.string()).c_str(), 1);
  }
  ProcessResult Kaldo(std::vector<std::string> args) {
    args.insert(args.begin(), {"--dir", catalogue_.string(), "samp"});
    return RunProcess(KaldoExecutable(), args);
  }
  // Counts what the command left in the folder named by TMPDIR, which SetUp creates empty.
  std::size_t TablesLeft() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(tables_), fs::directory_iterator()));
  }

  fs::path folder_;
  fs::path catalogue_;
  fs::path tables_;
};

// The tool refuses an id it has seen, so two "loaded" answers show that each send gave its table a
// new one.
TEST_F(SampCommandTest, TwoSendsOfTheSameSubsetAreBothTakenByAToolThatRefusesARepeatedId) {
  FakeSampHub hub({{"TOPCAT", FakeTool::Answer::kRefusesADuplicateTableId}});
  UseHub(hub.url());
  for (int k = 0; k < 2; ++k) {
    const ProcessResult sent = Kaldo({"send-table", "--subset", "Class_E"});
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, "Sent KALDO Class Ellipticals (1 galaxy) to TOPCAT: loaded.\n");
  }
  EXPECT_EQ(hub.tablesTaken("TOPCAT").size(), 2u);
  // A table that was taken stays on disk after the command ends, one file per send.
  EXPECT_EQ(TablesLeft(), 2u);
}

// One error among the answers decides the status, although TOPCAT loaded the table. The full
// report then goes to standard error, and the file is removed for both tools.
TEST_F(SampCommandTest, AToolsErrorIsPrintedExitsWith6AndTakesTheTableAway) {
  FakeSampHub hub({{"TOPCAT"}, {"Aladin", FakeTool::Answer::kAnswersAnError}});
  UseHub(hub.url());
  const ProcessResult sent = Kaldo({"send-table", "--subset", "Class_E"});
  EXPECT_EQ(sent.status, 6);
  EXPECT_EQ(sent.err,
            "kaldo: Sent KALDO Class Ellipticals (1 galaxy) to TOPCAT: loaded; Aladin: error: Cannot read the table.\n");
  EXPECT_EQ(TablesLeft(), 0u);
  // The command must also have signed off from the hub on this failing path.
  EXPECT_TRUE(hub.registeredNames().empty());
}

TEST_F(SampCommandTest, AMissingTemporaryFolderIsSaidInWordsAndNothingIsSent) {
  FakeSampHub hub({{"TOPCAT"}});
  UseHub(hub.url());
  const fs::path gone = folder_ / "no-such-folder";
  ::setenv("TMPDIR", gone.c_str(), 1);
  const ProcessResult sent = Kaldo({"send-table", "--subset", "Class_E"});
  EXPECT_EQ(sent.status, 5);
  // Finding the text at position 0 makes this a prefix check, which leaves the reason after the
  // colon open.
  EXPECT_EQ(sent.err.rfind("kaldo: there is no temporary folder to write the table into (TMPDIR names \"" +
                               gone.string() + "\": ",
                           0),
            0u)
      << sent.err;
  EXPECT_TRUE(hub.tablesTaken("TOPCAT").empty());
}

TEST_F(SampCommandTest, ToSendsToThatToolAlone) {
  // Aladin would answer with an error, so status 0 below shows that it was not asked.
  FakeSampHub hub({{"TOPCAT"}, {"Aladin", FakeTool::Answer::kAnswersAnError}});
  UseHub(hub.url());
  const ProcessResult sent = Kaldo({"send-position", "1", "--to", "TOPCAT"});
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_EQ(sent.out, "Sent the position of PGC 001 to TOPCAT: pointed there.\n");
  // A name no listening tool bears is a failed send too, and the message lists the tools that
  // could be named instead.
  const ProcessResult nobody = Kaldo({"send-position", "1", "--to", "DS9"});
  EXPECT_EQ(nobody.status, 6);
  EXPECT_EQ(nobody.err,
            "kaldo: No SAMP client named DS9 listens for coord.pointAt.sky messages (these do: TOPCAT, Aladin)\n");
}

TEST_F(SampCommandTest, AHubOffTheLoopbackAddressIsRefusedUnlessAllowed) {
  // No fake hub is started here: the command has to object to the address itself, and its message
  // must name the option that lifts the refusal.
  UseHub("http://10.1.2.3:9/");
  const ProcessResult refused = Kaldo({"send-position", "1"});
  EXPECT_EQ(refused.status, 6);
  EXPECT_NE(refused.err.find("is not on this machine's loopback address"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("--allow-remote-hub"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace kaldo::testing
