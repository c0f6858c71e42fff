// Hubs that misbehave: each gives the client a clear SampError, never a crash or a hang; and a
// hub that plays along, whose tools answer as real ones do: each answer reaches the sender.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "samp/samp_client.h"
#include "samp/samp_messages.h"
#include "support/canned_hub.h"
#include "support/fake_samp_hub.h"

namespace kaldo::samp {
namespace {

using kaldo::testing::CannedHub;
using kaldo::testing::FakeSampHub;
using kaldo::testing::FakeTool;
using std::chrono::milliseconds;

// Short waits where the hub keeps silent, so that no test waits out the bounds a user gets;
// ample ones where it answers, so that a slow run (under a sanitizer) is no failure.
SampOptions QuickOptions() {
  SampOptions options;
  options.hubTimeout = milliseconds(300);
  options.quitTimeout = milliseconds(300);
  return options;
}
SampOptions AmpleOptions() {
  SampOptions options;
  options.hubTimeout = std::chrono::seconds(30);
  options.replyTimeout = std::chrono::seconds(30);
  return options;
}

SampClient::Clock::time_point Soon(const SampOptions& options) { return SampClient::Clock::now() + options.hubTimeout; }

// Registered by an ample deadline, whatever the options say of the later exchanges.
SampClient Registered(const FakeSampHub& hub, const SampOptions& options = AmpleOptions()) {
  return SampClient({hub.url(), "secret", "1.3", ""}, options, Soon(AmpleOptions()));
}

struct BadHubCase {
  const char* name;
  std::string reply;  // empty: the hub accepts the connection and never answers
  std::string says;
};

class BadHubTest : public ::testing::TestWithParam<BadHubCase> {};

TEST_P(BadHubTest, RegistrationFailsWithAClearMessage) {
  CannedHub hub(GetParam().reply);
  try {
    // Only the hub that never answers is waited out; the others answer at once.
    const SampOptions options = GetParam().reply.empty() ? QuickOptions() : AmpleOptions();
    SampClient client({hub.url(), "secret", "1.3", ""}, options, Soon(options));
    FAIL() << "registered with a hub that " << GetParam().name;
  } catch (const SampError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
  }
}

const std::string kFault =
    "<?xml version=\"1.0\"?><methodResponse><fault><value><struct>"
    "<member><name>faultCode</name><value><int>1</int></value></member>"
    "<member><name>faultString</name><value><string>Bad password</string></value></member>"
    "</struct></value></fault></methodResponse>";
const std::string kTruncated = "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>";
const std::string kNoPrivateKey =
    "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
    "<member><name>samp.hub-id</name><value><string>hub</string></value></member>"
    "</struct></value></param></params></methodResponse>";
const std::string kArrayAnswer =
    "<?xml version=\"1.0\"?><methodResponse><params><param><value><array><data>"
    "<value><string>key</string></value></data></array></value></param></params></methodResponse>";

INSTANTIATE_TEST_SUITE_P(
    Replies, BadHubTest,
    ::testing::Values(
        BadHubCase{"RefusesRegistration", CannedHub::XmlReply(kFault), "refused samp.hub.register: Bad password"},
        BadHubCase{"AnswersTruncatedXml", CannedHub::XmlReply(kTruncated),
                   "answered samp.hub.register with something other than an XML-RPC response"},
        BadHubCase{"AnswersSomethingElse", CannedHub::XmlReply("hello"),
                   "answered samp.hub.register with something other than an XML-RPC response"},
        BadHubCase{"AnswersWithoutAPrivateKey", CannedHub::XmlReply(kNoPrivateKey), "lacks samp.private-key"},
        BadHubCase{"AnswersAListInsteadOfAMap", CannedHub::XmlReply(kArrayAnswer), "not what SAMP prescribes"},
        BadHubCase{"AnswersWithAServerError", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n",
                   "answered samp.hub.register with HTTP status 500"},
        BadHubCase{"NeverAnswers", "", "did not answer within 0.3 s"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SampClient, NobodyListeningOnTheHubsPortMakesTheLockFileStale) {
  std::string url;
  {
    CannedHub gone("");
    url = gone.url();
  }
  try {
    SampClient client({url, "secret", "1.3", "/home/u/.samp"}, QuickOptions(), Soon(QuickOptions()));
    FAIL() << "registered with nobody";
  } catch (const SampError& e) {
    EXPECT_EQ(std::string(e.what()), "The SAMP lock file /home/u/.samp is stale: no hub answers at " + url);
  }
}

TEST(SampClient, AHubOffTheLoopbackAddressIsRefusedUnlessAllowed) {
  CannedHub hub("");
  // Nothing listens at this address; a client that tried it would fail otherwise, and later.
  const HubContact remote{"http://10.1.2.3:1234/", "secret", "1.3", "/tmp/lock"};
  try {
    SampClient client(remote, QuickOptions(), Soon(QuickOptions()));
    FAIL() << "registered with a hub on another machine";
  } catch (const SampError& e) {
    EXPECT_NE(std::string(e.what()).find("is not on this machine's loopback address"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("/tmp/lock"), std::string::npos) << e.what();
  }
}

TEST(SampSend, EachToolsOwnAnswerIsReported) {
  FakeSampHub hub({{"TOPCAT", FakeTool::Answer::kTakesAll}, {"Aladin", FakeTool::Answer::kAnswersAnError}});
  SampClient client = Registered(hub);
  const Message message = LoadVotable("/tmp/t.vot", "kaldo-Stage_b-1", "KALDO Stage b (383 galaxies)");
  const std::vector<Delivery> deliveries = client.Send(message, "", Soon(AmpleOptions()));
  EXPECT_FALSE(AllSucceeded(deliveries));
  EXPECT_EQ(DeliveryText("KALDO Stage b (383 galaxies)", message, deliveries),
            "Sent KALDO Stage b (383 galaxies) to TOPCAT: loaded; Aladin: error: Cannot read the table.");
  EXPECT_TRUE(AllSucceeded(client.Send(message, "TOPCAT", Soon(AmpleOptions()))));
}

TEST(SampSend, ARepeatedTableIdIsRefusedAsTopcatDoes) {
  // The fake is only worth its word if it refuses what TOPCAT refuses: the sender must then make
  // each id fresh (the subset table tests show that it does).
  FakeSampHub hub({{"TOPCAT", FakeTool::Answer::kRefusesADuplicateTableId}});
  SampClient client = Registered(hub);
  const Message first = LoadVotable("/tmp/a.vot", "kaldo-Stage_b-1", "KALDO Stage b (383 galaxies)");
  EXPECT_TRUE(AllSucceeded(client.Send(first, "", Soon(AmpleOptions()))));
  const std::vector<Delivery> again = client.Send(first, "", Soon(AmpleOptions()));
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].outcome, "error: Duplicate table-id: table 'kaldo-Stage_b-1' has already been received");
  EXPECT_TRUE(AllSucceeded(client.Send(LoadVotable("/tmp/b.vot", "kaldo-Stage_b-2", "x"), "", Soon(AmpleOptions()))));
  EXPECT_EQ(hub.tablesTaken("TOPCAT"), (std::vector<std::string>{"kaldo-Stage_b-1", "kaldo-Stage_b-2"}));
}

TEST(SampSend, ARecipientNamedThatDoesNotListenIsAClearFailure) {
  FakeSampHub hub({{"TOPCAT"}, {"Aladin"}, {"DS9", FakeTool::Answer::kTakesAll, {"image.load.fits"}}});
  SampClient client = Registered(hub);
  try {
    client.Send(PointAtSky(10, 20), "DS9", Soon(AmpleOptions()));
    FAIL() << "sent to a client that does not listen";
  } catch (const SampError& e) {
    EXPECT_EQ(std::string(e.what()),
              "No SAMP client named DS9 listens for coord.pointAt.sky messages (these do: TOPCAT, Aladin)");
  }
  EXPECT_EQ(client.Listeners("image.load.fits", Soon(AmpleOptions())), std::vector<std::string>{"DS9"});
}

TEST(SampSilentHub, AfterRegistrationTheSendFailsInTimeAndTheClientLeavesNoTrace) {
  FakeSampHub hub({{"TOPCAT"}}, FakeSampHub::Silence::kAfterMetadata);
  {
    SampClient client = Registered(hub, QuickOptions());
    EXPECT_EQ(hub.registeredNames(), std::vector<std::string>{"KALDO Explorer"});
    try {
      client.Send(PointAtSky(10, 20), "", Soon(QuickOptions()));
      FAIL() << "a silent hub took the message";
    } catch (const SampError& e) {
      EXPECT_EQ(std::string(e.what()), "The SAMP hub at " + hub.url() + " did not answer within 0.3 s");
    }
  }
  // The unregistration went out although nothing answered it.
  EXPECT_EQ(hub.methods().back(), "samp.hub.unregister");
  EXPECT_TRUE(hub.registeredNames().empty());
}

TEST(SampSilentHub, ARegistrationWhoseMetadataFailsIsWithdrawn) {
  FakeSampHub hub({{"TOPCAT"}}, FakeSampHub::Silence::kAfterRegister);
  // The registration is answered and the metadata is not: the one deadline must outlast the first.
  SampOptions options = QuickOptions();
  options.hubTimeout = std::chrono::seconds(2);
  EXPECT_THROW(SampClient({hub.url(), "secret", "1.3", ""}, options, Soon(options)), SampError);
  EXPECT_EQ(hub.methods(), (std::vector<std::string>{"samp.hub.register", "samp.hub.declareMetadata",
                                                      "samp.hub.unregister"}));
  EXPECT_TRUE(hub.registeredNames().empty());
}

TEST(SampSilentHub, AnAbandonedSendGivesUpAtOnceAndStillUnregisters) {
  FakeSampHub hub({{"TOPCAT"}}, FakeSampHub::Silence::kAfterMetadata);
  std::atomic<bool> abandon{false};
  SampOptions options = AmpleOptions();
  // Far longer than any test runs: only the abandonment can end the wait.
  options.hubTimeout = std::chrono::hours(1);
  options.quitTimeout = milliseconds(300);
  options.abandon = &abandon;
  std::string failure;
  {
    SampClient client = Registered(hub, options);
    std::thread sender([&] {
      try {
        client.Send(PointAtSky(10, 20), "", Soon(options));
      } catch (const SampError& e) {
        failure = e.what();
      }
    });
    const auto asked = [&hub] {
      const std::vector<std::string> methods = hub.methods();
      return std::count(methods.begin(), methods.end(), "samp.hub.getSubscribedClients") > 0;
    };
    while (!asked()) std::this_thread::yield();
    abandon = true;
    sender.join();
  }
  EXPECT_EQ(failure, "The exchange with the SAMP hub at " + hub.url() + " was given up");
  EXPECT_EQ(hub.methods().back(), "samp.hub.unregister");
  EXPECT_TRUE(hub.registeredNames().empty());
}

}  // namespace
}  // namespace kaldo::samp
