// Which table URLs are read, and reading them: files by their size, loopback http: through a
// local server that records every request, so that a URL refused is shown never to be asked for.
#include "samp/table_fetch.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "samp/http_get.h"
#include "samp/samp_module.h"
#include "samp/table_errors.h"
#include "samp/votable_pgc.h"
#include "support/catalogue_fixture.h"

// POSIX leaves it to the program to declare this. It goes to posix_spawnp so that the server runs
// with the environment of the test.
extern char** environ;

namespace kaldo::samp {
namespace {

struct UrlCase {
  const char* name;
  std::string url;
  std::string path;  // the file or URL read; empty: refused
  // Compared for accepted URLs alone, so the refused cases leave it at its default.
  TableSource::Kind kind = TableSource::Kind::kFile;
};

class TableUrlTest : public ::testing::TestWithParam<UrlCase> {};

// A refusal has to quote the URL, so that the user can see which table was meant. For the empty
// URL that check holds for any text, and the type of the exception is what counts.
TEST_P(TableUrlTest, ReadsOnlyThisMachinesFilesAndLoopbackHttp) {
  const UrlCase& c = GetParam();
  if (c.path.empty()) {
    try {
      ReadableTableSource(c.url);
      ADD_FAILURE() << "accepted " << c.url;
    } catch (const TableUrlError& e) {
      EXPECT_NE(std::string(e.what()).find(c.url), std::string::npos) << e.what();
    }
    return;
  }
  const TableSource source = ReadableTableSource(c.url);
  EXPECT_EQ(source.kind, c.kind);
  EXPECT_EQ(source.location, c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, TableUrlTest,
    ::testing::Values(
        UrlCase{"FileOnLocalhost", "file://localhost/tmp/a%20b.vot", "/tmp/a b.vot"},
        UrlCase{"FileWithoutHost", "file:///tmp/t.vot", "/tmp/t.vot"},
        UrlCase{"FileAsJavaWritesIt", "file:/tmp/t.vot", "/tmp/t.vot"},
        UrlCase{"FileSchemeInCapitals", "FILE:///tmp/t.vot", "/tmp/t.vot"},
        UrlCase{"FileOnAnotherHost", "file://archive.example.org/tmp/t.vot", ""},
        UrlCase{"FileRelative", "file:t.vot", ""},
        UrlCase{"BarePath", "/tmp/t.vot", ""},
        UrlCase{"RelativePath", "tables/t.vot", ""},
        UrlCase{"HttpLoopbackV4", "http://127.0.0.1:8000/t.vot", "http://127.0.0.1:8000/t.vot", TableSource::Kind::kHttp},
        UrlCase{"HttpLoopbackV6", "http://[::1]:8000/t.vot", "http://[::1]:8000/t.vot", TableSource::Kind::kHttp},
        UrlCase{"HttpLocalhost", "HTTP://localhost/t.vot", "http://localhost/t.vot", TableSource::Kind::kHttp},
        UrlCase{"HttpThisMachinesOtherAddress", "http://192.0.2.2:8000/t.vot", ""},
        UrlCase{"HttpLoopbackLookalike", "http://127.0.0.1.example.org/t.vot", ""},
        UrlCase{"HttpCredentialsBeforeHost", "http://127.0.0.1@example.org/t.vot", ""},
        UrlCase{"Https", "https://127.0.0.1/t.vot", ""},
        UrlCase{"Ftp", "ftp://127.0.0.1/t.vot", ""},
        UrlCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is inclusive: ten bytes pass a limit of 10 and fail a limit of 9. A missing file is a
// read error, not a size error, so the sender learns which of the two went wrong.
TEST(FetchTableTest, ReadsAFileAndRefusesOneOverTheSizeLimitByItsSize) {
  const std::filesystem::path folder = testing::FreshFolder("fetch-file");
  std::ofstream(folder / "t.vot") << "0123456789";
  const std::string url = "file://" + (folder / "t.vot").string();
  TableLimits limits;
  limits.maxBytes = 10;
  EXPECT_EQ(FetchTable(url, limits), "0123456789");
  limits.maxBytes = 9;
  EXPECT_THROW(FetchTable(url, limits), TableSizeError);
  EXPECT_THROW(FetchTable("file://" + (folder / "none.vot").string(), limits), TableReadError);
  // A pipe in place of the file would hold the reader until somebody writes to it.
  ASSERT_EQ(::mkfifo((folder / "pipe.vot").c_str(), 0600), 0);
  EXPECT_THROW(FetchTable("file://" + (folder / "pipe.vot").string(), limits), TableReadError);
}

// This machine's first IPv4 address that is not a loopback one; empty when it has none.
std::string OtherAddress() {
  // getifaddrs allocates the list, which is why the one exit after it succeeds comes after
  // freeifaddrs. The address is copied into a string before that.
  ifaddrs* all = nullptr;
  if (::getifaddrs(&all) != 0) return {};
  std::string found;
  for (const ifaddrs* a = all; a != nullptr && found.empty(); a = a->ifa_next) {
    // An interface without an address has a null ifa_addr, which must be tested before its family
    // is read.
    if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN];
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
    if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr && std::string(text).rfind("127.", 0) != 0)
      found = text;
  }
  ::freeifaddrs(all);
  return found;
}

// table_server.py, on every address of this machine, for the tests of this suite.
class TableServerTest : public ::testing::Test {
 protected:
  // Handed to the server as the size of its /large answer, so that the tests can set a limit
  // exactly at that size and one byte below it.
  static constexpr std::uint64_t kLargeBytes = 4096;

  // Runs once, before the first test of the suite. A failed ASSERT leaves only this function, with
  // port_ still 0, which SetUp takes as a server that did not start.
  static void SetUpTestSuite() {
    folder_ = new std::filesystem::path(testing::FreshFolder("table-server"));
    std::ofstream(*folder_ / "table.vot") << "<VOTABLE/>";
    // Of each pipe, end 0 is read and end 1 is written. The server gets the read end of the first
    // as its stdin and the write end of the second as its stdout.
    int toServer[2];
    int fromServer[2];
    ASSERT_EQ(::pipe(toServer), 0);
    ASSERT_EQ(::pipe(fromServer), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toServer[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromServer[1], 1);
    // The child must not keep our ends. With a copy of the write end of its own stdin, it would
    // never see end of file there when the suite closes stdin_.
    posix_spawn_file_actions_addclose(&actions, toServer[1]);
    posix_spawn_file_actions_addclose(&actions, fromServer[0]);
    const std::string script = KALDO_TABLE_SERVER;
    const std::string log = (*folder_ / "requests.log").string();
    const std::string votable = (*folder_ / "table.vot").string();
    const std::string large = std::to_string(kLargeBytes);
    // argv holds pointers into the strings above, so these must live until the spawn returns. The
    // null pointer marks the end of the list.
    std::vector<char*> argv{const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                            const_cast<char*>(log.c_str()), const_cast<char*>(votable.c_str()),
                            const_cast<char*>(large.c_str()), nullptr};
    const int spawned = ::posix_spawnp(&server_, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toServer[0]);
    ::close(fromServer[1]);
    // Stored before the spawn is checked, so that TearDownTestSuite closes this end even when the
    // server could not be started.
    stdin_ = toServer[1];
    ASSERT_EQ(spawned, 0);
    // The server prints its port once it listens.
    FILE* out = ::fdopen(fromServer[0], "r");
    // Blocks until the port arrives. Since our copy of the write end is closed by now, a server
    // that dies first gives end of file here, and the assertion fails instead of waiting for ever.
    ASSERT_EQ(std::fscanf(out, "%d", &port_), 1);
    std::fclose(out);
  }

  static void TearDownTestSuite() {
    // Closing its stdin is the one sign to stop that the server gets, so it must come before
    // waitpid, which blocks until the process has ended.
    if (stdin_ >= 0) ::close(stdin_);
    // Without a server there is nothing to wait for, and waitpid with 0 would wait for any child
    // in the process group.
    if (server_ > 0) {
      int status = 0;
      ::waitpid(server_, &status, 0);
    }
    delete folder_;
  }

  void SetUp() override {
    if (port_ == 0) GTEST_SKIP() << "the table server did not start";
    // The log grows over the whole suite, so each test notes its length at the start and later
    // looks past that many lines.
    seen_ = AllRequests().size();
  }

  static std::string At(const std::string& host, const std::string& path) {
    return "http://" + host + ":" + std::to_string(port_) + path;
  }

  // Every path asked for since the test began, but those with a query (a request cut short,
  // which may or may not have reached the server).
  std::vector<std::string> Requests() const {
    std::vector<std::string> paths = AllRequests();
    // The old lines go first: seen_ counts lines with a query too, so filtering before this would
    // cut off paths that belong to the current test.
    paths.erase(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(seen_));
    std::erase_if(paths, [](const std::string& path) { return path.find('?') != std::string::npos; });
    return paths;
  }

 private:
  // The sentinel request is answered only after those before it were answered, each logged
  // before its answer, so the log is whole when this reads it.
  static std::vector<std::string> AllRequests() {
    FetchTable(At("127.0.0.1", "/table.vot?sentinel"), TableLimits{});
    std::ifstream log(*folder_ / "requests.log");
    std::vector<std::string> paths;
    for (std::string line; std::getline(log, line);) paths.push_back(line);
    return paths;
  }

  // Static because the suite shares one server, while seen_ belongs to a single test. The starting
  // values mean "not started", and the teardown and SetUp test for them.
  static inline std::filesystem::path* folder_ = nullptr;
  static inline pid_t server_ = 0;
  static inline int stdin_ = -1;
  static inline int port_ = 0;
  std::size_t seen_ = 0;
};

TEST_F(TableServerTest, FetchesFromTheLoopbackAddressWithinTheLimits) {
  EXPECT_EQ(FetchTable(At("127.0.0.1", "/table.vot"), TableLimits{}), "<VOTABLE/>");
  EXPECT_EQ(FetchTable(At("localhost", "/table.vot"), TableLimits{}), "<VOTABLE/>");

  TableLimits limits;
  limits.maxBytes = kLargeBytes;
  // The size may equal the limit of 4096; at 4095 the same answer is refused.
  EXPECT_EQ(FetchTable(At("127.0.0.1", "/large"), limits).size(), kLargeBytes);
  limits.maxBytes = kLargeBytes - 1;
  EXPECT_THROW(FetchTable(At("127.0.0.1", "/large"), limits), TableSizeError);
  // Without a Content-Length the transfer is cut off as it passes the limit.
  EXPECT_THROW(FetchTable(At("127.0.0.1", "/stream"), limits), TableSizeError);

  // The 200 ms must appear in the message as 0.2 s. The query in the path keeps this request out
  // of the list compared at the end.
  limits.timeout = std::chrono::milliseconds(200);
  try {
    FetchTable(At("127.0.0.1", "/slow?timeout"), limits);
    ADD_FAILURE() << "a table that never comes was read";
  } catch (const TableReadError& e) {
    EXPECT_NE(std::string(e.what()).find("within 0.2 s"), std::string::npos) << e.what();
  }
  // Already set when the fetch begins. The limits hold its address, so it must outlive the call.
  const std::atomic<bool> abandon{true};
  limits.abandon = &abandon;
  EXPECT_THROW(FetchTable(At("127.0.0.1", "/slow?abandoned"), limits), TableReadError);

  // Each error names the URL asked for and the HTTP status, and the list below has one request for
  // each path: neither answer led to a further one.
  for (const char* path : {"/moved", "/nothing"}) {
    try {
      FetchTable(At("127.0.0.1", path), TableLimits{});
      ADD_FAILURE() << path << " was read";
    } catch (const TableReadError& e) {
      EXPECT_NE(std::string(e.what()).find(At("127.0.0.1", path)), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("HTTP status"), std::string::npos) << e.what();
    }
  }
  // In the order of the calls: /table.vot by address and by name, /large at its limit and one
  // below. The two /slow requests carry a query and are left out.
  EXPECT_EQ(Requests(), (std::vector<std::string>{"/table.vot", "/table.vot", "/large", "/large", "/stream", "/moved",
                                                  "/nothing"}));
}

TEST_F(TableServerTest, NeverAsksForATableItRefuses) {
  const std::string other = OtherAddress();
  const std::string onLoopback = At("127.0.0.1", "").substr(std::string("http").size());
  std::vector<std::string> refused{"https" + onLoopback + "/https", "ftp" + onLoopback + "/ftp"};
  // The server listens at this address too, so a request sent there would show in the log.
  if (!other.empty()) refused.push_back(At(other, "/other-address"));
  for (const std::string& url : refused) EXPECT_THROW(FetchTable(url, TableLimits{}), TableUrlError) << url;
  EXPECT_EQ(Requests(), std::vector<std::string>{});
}

// Behind the check of the URL, the HTTP module itself sends nothing to an address that is not a
// loopback one, whatever name led there.
TEST_F(TableServerTest, TheHttpModuleSendsNothingOffTheLoopbackAddress) {
  const std::string other = OtherAddress();
  if (other.empty()) GTEST_SKIP() << "this machine has no address but the loopback one";
  // The symbol is looked up by name, so the compiler cannot check that its signature is that of
  // HttpGetFunction; the two must be changed together.
  const auto get = reinterpret_cast<HttpGetFunction>(SampModuleSymbol(kHttpGetSymbol));
  std::string body;
  std::string error;
  EXPECT_EQ(get(At(other, "/table.vot"), 1000, 10000, nullptr, body, error), HttpGetOutcome::kFailed);
  EXPECT_EQ(error, "its host is not this machine's loopback address");
  // The same call to the loopback address succeeds, which shows that the address was the reason
  // for the refusal above. The log then holds this one path.
  EXPECT_EQ(get(At("127.0.0.1", "/table.vot"), 1000, 10000, nullptr, body, error), HttpGetOutcome::kOk);
  EXPECT_EQ(Requests(), std::vector<std::string>{"/table.vot"});
}

TEST_F(TableServerTest, FetchesNothingADocumentPointsAt) {
  const std::string server = At("127.0.0.1", "");
  // Five ways to point at the server: an external DTD, a general and a parameter entity, a schema
  // location and a LINK. Each has its own path, so that the log would tell which one was followed.
  std::string document = "<?xml version=\"1.0\"?>\n"
                         "<!DOCTYPE VOTABLE SYSTEM \"" + server + "/dtd\" [\n"
                         "  <!ENTITY remote SYSTEM \"" + server + "/entity\">\n"
                         "  <!ENTITY % parameter SYSTEM \"" + server + "/parameter\"> %parameter;\n"
                         "]>\n"
                         "<VOTABLE xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xsi:schemaLocation=\"http://www.ivoa.net/xml/VOTable/v1.3 " + server + "/schema\">"
                         "<RESOURCE><TABLE><FIELD name=\"pgc\" datatype=\"int\"/><LINK href=\"" + server + "/link\"/>"
                         "<DATA><TABLEDATA><TR><TD>&remote;</TD></TR><TR><TD>2557</TD></TR></TABLEDATA></DATA>"
                         "</TABLE></RESOURCE></VOTABLE>";
  const VOTablePgc read = ReadVOTablePgc(document, "entities.vot", 10);
  // The entity is not filled in, so its cell names no number and its row stays as an empty entry.
  // The table is still read, and 2557 keeps its place as the second row.
  EXPECT_EQ(read.pgc, (std::vector<std::optional<std::int64_t>>{std::nullopt, 2557}));
  // Here the rows themselves lie behind the href. Without fetching them there is nothing to read,
  // so the table fails as a whole instead of coming back empty.
  std::string elsewhere = "<VOTABLE><RESOURCE><TABLE><FIELD name=\"pgc\" datatype=\"int\"/><DATA><BINARY2>"
                          "<STREAM href=\"" + server + "/stream\" encoding=\"base64\"/>"
                          "</BINARY2></DATA></TABLE></RESOURCE></VOTABLE>";
  EXPECT_THROW(ReadVOTablePgc(elsewhere, "elsewhere.vot", 10), TableReadError);
  EXPECT_EQ(Requests(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kaldo::samp
