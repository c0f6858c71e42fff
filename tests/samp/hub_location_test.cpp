// Finding the hub: which lock file SAMP_HUB and HOME name, and what a lock file must hold.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "samp/hub_location.h"

namespace kaldo::samp {
namespace {

struct LockPathCase {
  const char* name;
  std::optional<std::string> sampHub;
  std::optional<std::string> home;
  std::string path;  // empty: SampError
};

class LockFilePathTest : public ::testing::TestWithParam<LockPathCase> {};

TEST_P(LockFilePathTest, FollowsSampHubThenHome) {
  const LockPathCase& c = GetParam();
  const auto view = [](const std::optional<std::string>& s) {
    return s ? std::optional<std::string_view>(*s) : std::nullopt;
  };
  if (c.path.empty()) {
    EXPECT_THROW(LockFilePath(view(c.sampHub), view(c.home)), SampError);
  } else {
    EXPECT_EQ(LockFilePath(view(c.sampHub), view(c.home)), c.path);
  }
}

// SAMP_HUB's form is "std-lockurl:" and a URL (Standard Profile 1.3, section 3.3).
INSTANTIATE_TEST_SUITE_P(
    Environment, LockFilePathTest,
    ::testing::Values(
        LockPathCase{"HomeWithoutSampHub", std::nullopt, "/home/ann", "/home/ann/.samp"},
        LockPathCase{"EmptySampHubMeansHome", "", "/home/ann", "/home/ann/.samp"},
        LockPathCase{"FileUrlWithoutHost", "std-lockurl:file:///tmp/hub/lock", "/home/ann", "/tmp/hub/lock"},
        LockPathCase{"FileUrlOnLocalhost", "std-lockurl:file://localhost/tmp/lock", std::nullopt, "/tmp/lock"},
        LockPathCase{"PercentEncodedPath", "std-lockurl:file:///tmp/my%20hub/lock", std::nullopt, "/tmp/my hub/lock"},
        LockPathCase{"FileUrlOnAnotherHost", "std-lockurl:file://elsewhere/tmp/lock", "/home/ann", ""},
        LockPathCase{"HttpLockUrl", "std-lockurl:http://127.0.0.1:8000/lock", "/home/ann", ""},
        LockPathCase{"AnotherProfile", "web-hub:", "/home/ann", ""},
        LockPathCase{"EncodedNulRefused", "std-lockurl:file:///tmp/a%00b", std::nullopt, ""},
        LockPathCase{"NeitherSet", std::nullopt, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A lock file as JSAMP's hub writes it.
constexpr const char* kJsampLockFile =
    "# SAMP Standard Profile lockfile written Fri Dec 18 00:20:52 UTC 2026\n"
    "# Note contact URL hostname may be configured using jsamp.localhost property\n"
    "samp.secret=a8696200e42c8f0\n"
    "samp.hub.xmlrpc.url=http://127.0.0.1:42389/xmlrpc\n"
    "samp.profile.version=1.3\n"
    "hub.impl=org.astrogrid.samp.hub.Hub$1\n";

TEST(ParseLockFile, ReadsTheContactOfARealHub) {
  const HubContact hub = ParseLockFile(kJsampLockFile, "lock");
  EXPECT_EQ(hub.secret, "a8696200e42c8f0");
  EXPECT_EQ(hub.xmlrpcUrl, "http://127.0.0.1:42389/xmlrpc");
  EXPECT_EQ(hub.profileVersion, "1.3");
}

TEST(ParseLockFile, ToleratesCarriageReturnsBlankLinesAndLinesOfOtherForms) {
  const HubContact hub = ParseLockFile(
      "\r\nnot an assignment\r\n=orphan value\r\nsamp.secret=s=with=equals\r\n"
      "samp.hub.xmlrpc.url=http://localhost:1/\r\nsamp.profile.version=1.3",
      "lock");
  EXPECT_EQ(hub.secret, "s=with=equals");
  EXPECT_EQ(hub.xmlrpcUrl, "http://localhost:1/");
}

struct BadLockCase {
  const char* name;
  std::string text;
  std::string says;
};

class BadLockFileTest : public ::testing::TestWithParam<BadLockCase> {};

TEST_P(BadLockFileTest, NamesTheFileAndWhatIsWrong) {
  try {
    ParseLockFile(GetParam().text, "/home/ann/.samp");
    FAIL() << "no error";
  } catch (const SampError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("/home/ann/.samp"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Contents, BadLockFileTest,
    ::testing::Values(
        BadLockCase{"Empty", "", "has no samp.hub.xmlrpc.url"},
        BadLockCase{"NoSecret", "samp.hub.xmlrpc.url=http://h/\nsamp.profile.version=1.3\n", "has no samp.secret"},
        BadLockCase{"EmptySecret", "samp.secret=\nsamp.hub.xmlrpc.url=http://h/\nsamp.profile.version=1.3\n",
                    "has no samp.secret"},
        BadLockCase{"FileScheme", "samp.secret=s\nsamp.hub.xmlrpc.url=file:///etc/passwd\nsamp.profile.version=1.3\n",
                    "not http://"},
        BadLockCase{"HttpsScheme", "samp.secret=s\nsamp.hub.xmlrpc.url=https://h/\nsamp.profile.version=1.3\n",
                    "not http://"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HubLocation, OnlyLoopbackAddressesCountAsThisMachine) {
  for (const char* url : {"http://127.0.0.1:1234/xmlrpc", "http://127.1.2.3:9/", "http://localhost:80/x",
                          "http://[::1]:5000/", "http://127.0.0.1/"})
    EXPECT_TRUE(IsLoopbackUrl(url)) << url;
  for (const char* url : {"http://10.1.2.3:1234/", "http://127.0.0.1.evil.example/", "http://user@127.0.0.1@10.0.0.1/",
                          "http://localhost.example:80/", "http://[::2]:5000/", "http://128.0.0.1/", "http://127.0.0/",
                          "http://127.0.0.999/", "https://127.0.0.1/", "http://0x7f.0.0.1/"})
    EXPECT_FALSE(IsLoopbackUrl(url)) << url;
}

}  // namespace
}  // namespace kaldo::samp
