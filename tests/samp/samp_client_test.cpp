// Hubs that misbehave: each gives the client a clear SampError, never a crash or a hang.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/canned_hub.h"
#include "samp/samp_client.h"

namespace kaldo::samp {
namespace {

using kaldo::testing::CannedHub;

struct BadHubCase {
  const char* name;
  std::string reply;  // empty: the hub accepts the connection and never answers
  std::string says;
};

class BadHubTest : public ::testing::TestWithParam<BadHubCase> {};

TEST_P(BadHubTest, RegistrationFailsWithAClearMessage) {
  CannedHub hub(GetParam().reply);
  try {
    SampClient client({hub.url(), "secret", "1.3"}, std::chrono::milliseconds(300));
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
        BadHubCase{"AnswersTruncatedXml", CannedHub::XmlReply(kTruncated), "did not answer samp.hub.register"},
        BadHubCase{"AnswersSomethingElse", CannedHub::XmlReply("hello"), "did not answer samp.hub.register"},
        BadHubCase{"AnswersWithoutAPrivateKey", CannedHub::XmlReply(kNoPrivateKey), "lacks samp.private-key"},
        BadHubCase{"AnswersAListInsteadOfAMap", CannedHub::XmlReply(kArrayAnswer), "not what SAMP prescribes"},
        BadHubCase{"AnswersWithAServerError", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n",
                   "did not answer samp.hub.register"},
        BadHubCase{"NeverAnswers", "", "did not answer samp.hub.register"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SampClient, NobodyListeningOnTheHubsPortIsAClearFailure) {
  std::string url;
  {
    CannedHub gone("");
    url = gone.url();
  }
  try {
    SampClient client({url, "secret", "1.3"});
    FAIL() << "registered with nobody";
  } catch (const SampError& e) {
    EXPECT_NE(std::string(e.what()).find("The SAMP hub at " + url + " did not answer"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kaldo::samp
