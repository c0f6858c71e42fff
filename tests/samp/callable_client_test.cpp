// The client that other tools call, against a hub that plays along: it registers and declares who
// it is, hands over what it is sent and carries the replies back, refuses hostile callers, follows
// the hub when one goes and another comes, and stops at once whatever the hub does.
#include "samp/callable_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "support/fake_samp_hub.h"
#include "support/http_post.h"

namespace kaldo::samp {
namespace {

using kaldo::testing::FakeSampHub;
constexpr auto Call = &kaldo::testing::SampCallBody;
constexpr auto Param = &kaldo::testing::SampParam;
constexpr auto Post = &kaldo::testing::HttpPost;
using std::chrono::milliseconds;

// What the handler got, and a wait for what a test expects of it. The waits are bounded only so
// that a fault fails the test instead of hanging it.
class Inbox {
 public:
  void Add(const ReceivedMessage& message) {
    {
      const std::lock_guard lock(mutex_);
      lines_.push_back(MessageLine(message));
    }
    changed_.notify_all();
  }
  // Waits for a line holding `text`; false if none came.
  bool WaitFor(const std::string& text) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(60), [&] {
      return std::any_of(lines_.begin(), lines_.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
    });
  }
  std::vector<std::string> lines() const {
    const std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
};

// A hub to register with that the test can swap or take away.
class HubChoice {
 public:
  void Set(std::optional<HubContact> hub) {
    const std::lock_guard lock(mutex_);
    hub_ = std::move(hub);
  }
  std::optional<HubContact> operator()(std::string& why) {
    const std::lock_guard lock(mutex_);
    if (!hub_) why = "no hub for now";
    return hub_;
  }

 private:
  std::mutex mutex_;
  std::optional<HubContact> hub_;
};

CallableOptions Options(HubChoice& hubs) {
  CallableOptions options;
  options.samp.hubTimeout = std::chrono::seconds(30);
  options.samp.quitTimeout = milliseconds(300);
  options.samp.moreMetadata = {{"samp.icon.url", "file:///usr/share/icons/kaldo.png"}};
  options.pollInterval = milliseconds(20);
  options.findHub = [&hubs](std::string& why) { return hubs(why); };
  return options;
}

// Waits until the client has declared its subscriptions at `hub`, and returns it as the hub sees it.
FakeSampHub::Caller Subscribed(const FakeSampHub& hub, Inbox& inbox) {
  EXPECT_TRUE(inbox.WaitFor("registered with the SAMP hub at " + hub.url()));
  const std::vector<FakeSampHub::Caller> callers = hub.callers();
  EXPECT_EQ(callers.size(), 1u);
  return callers.empty() ? FakeSampHub::Caller{} : callers.front();
}

bool HasReply(const FakeSampHub& hub, const std::string& msgId, const std::string& status, const std::string& text) {
  const auto replies = hub.replies();
  return std::any_of(replies.begin(), replies.end(), [&](const FakeSampHub::ReplyMade& reply) {
    return reply.msgId == msgId && reply.status == status && reply.errorText == text;
  });
}

// A client whose owner answers every position with an error, as one with no galaxy there would.
class CallableClientTest : public ::testing::Test {
 protected:
  // Starts the client with `hub` as the one running, and waits for it to be registered there.
  FakeSampHub::Caller Start(const FakeSampHub& hub, CallableOptions options) {
    hubs.Set(HubContact{hub.url(), hub.url(), "1.3", ""});
    client = std::make_unique<CallableClient>(std::move(options), [this](const ReceivedMessage& message) {
      inbox.Add(message);
      if (std::holds_alternative<PointAt>(message.content))
        client->Reply(message.msgId, {Response::Status::kError, "no galaxy there"});
    });
    return Subscribed(hub, inbox);
  }

  HubChoice hubs;
  Inbox inbox;
  std::unique_ptr<CallableClient> client;
};

TEST_F(CallableClientTest, RegistersTakesMessagesAndCarriesRepliesBack) {
  FakeSampHub hub({});
  const FakeSampHub::Caller self = Start(hub, Options(hubs));
  EXPECT_EQ(self.name, "KALDO Explorer");
  EXPECT_EQ(self.metadata.at("samp.icon.url"), "file:///usr/share/icons/kaldo.png");
  EXPECT_EQ(self.callbackUrl.rfind("http://127.0.0.1:", 0), 0u) << self.callbackUrl;
  for (const char* mtype : {"coord.pointAt.sky", "table.highlight.row", "table.select.rowList", "table.load.votable",
                            "samp.app.ping", "samp.hub.event.shutdown", "samp.hub.event.register"})
    EXPECT_NE(std::count(self.subscriptions.begin(), self.subscriptions.end(), mtype), 0) << mtype;

  EXPECT_EQ(
      Post(self.callbackUrl, Call(self.key, "m1", "coord.pointAt.sky", Param("ra", "10") + Param("dec", "20"))).first,
      200);
  ASSERT_TRUE(inbox.WaitFor("coord.pointAt.sky from tool-0: ra 10 dec 20"));
  Post(self.callbackUrl, Call(self.key, "m2", "samp.app.ping", ""));
  Post(self.callbackUrl, Call(self.key, "m3", "table.highlight.row", Param("table-id", "t") + Param("row", "-1")));
  while (hub.replies().size() < 3) std::this_thread::yield();
  client.reset();
  // The owner's answer, the client's own to a ping and to a malformed param, each went to the hub.
  EXPECT_TRUE(HasReply(hub, "m1", "samp.error", "no galaxy there"));
  EXPECT_TRUE(HasReply(hub, "m2", "samp.ok", ""));
  EXPECT_TRUE(HasReply(hub, "m3", "samp.error", "param row is outside 0 to 999999: -1"));
  EXPECT_TRUE(hub.registeredNames().empty());
}

TEST_F(CallableClientTest, HostileCallersAreRefusedAndTheClientCarriesOn) {
  FakeSampHub hub({});
  const FakeSampHub::Caller self = Start(hub, Options(hubs));

  const auto [wrongKeyStatus, wrongKey] = Post(self.callbackUrl, Call(self.key + "x", "", "samp.app.ping", ""));
  EXPECT_EQ(wrongKeyStatus, 200);
  EXPECT_NE(wrongKey.find("does not carry this client's private key"), std::string::npos) << wrongKey;
  const std::string big = Call(self.key, "", "table.load.votable", Param("url", std::string(2 * 1024 * 1024, 'a')));
  EXPECT_EQ(Post(self.callbackUrl, big).first, 413);
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>" +
      Call(self.key, "", "table.load.votable", Param("url", "&b;")).substr(21);
  EXPECT_NE(Post(self.callbackUrl, laughs).second.find("document type declaration"), std::string::npos);
  EXPECT_EQ(
      Post(self.callbackUrl.substr(0, self.callbackUrl.rfind('/')) + "/other", Call(self.key, "", "samp.app.ping", ""))
          .first,
      404);

  Post(self.callbackUrl, Call(self.key, "", "table.load.votable", Param("url", "file:///t.vot")));
  ASSERT_TRUE(inbox.WaitFor("table.load.votable from tool-0: url file:///t.vot"));
  // Only the registration and the one message in order got through.
  EXPECT_EQ(inbox.lines().size(), 2u);
}

TEST_F(CallableClientTest, FollowsTheHubWhenOneGoesAndAnotherComes) {
  FakeSampHub first({});
  FakeSampHub second({});
  const FakeSampHub::Caller self = Start(first, Options(hubs));

  // The hub says it is going, and its lock file stays a while: the client waits for another.
  Post(self.callbackUrl, Call(self.key, "", "samp.hub.event.shutdown", ""));
  ASSERT_TRUE(inbox.WaitFor("not registered: the SAMP hub ended the registration"));
  EXPECT_EQ(client->hubUrl(), "");
  hubs.Set(std::nullopt);
  ASSERT_TRUE(inbox.WaitFor("not registered: no hub for now"));
  hubs.Set(HubContact{second.url(), second.url(), "1.3", ""});
  const FakeSampHub::Caller again = Subscribed(second, inbox);
  EXPECT_EQ(client->hubUrl(), second.url());
  EXPECT_EQ(again.name, "KALDO Explorer");
  // It never unregistered from the hub that had gone.
  const std::vector<std::string> methods = first.methods();
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "samp.hub.unregister"), 0);
}

TEST_F(CallableClientTest, StopsAtOnceWhileTheHubKeepsSilent) {
  FakeSampHub hub({}, FakeSampHub::Silence::kAfterSubscriptions);
  CallableOptions options = Options(hubs);
  // Only giving up can end a wait for the hub's answer within the test's time.
  options.samp.hubTimeout = std::chrono::hours(1);
  const FakeSampHub::Caller self = Start(hub, options);
  // The reply to the ping waits on the silent hub when the client is told to stop.
  Post(self.callbackUrl, Call(self.key, "m1", "samp.app.ping", ""));
  ASSERT_TRUE(inbox.WaitFor("samp.app.ping"));
  const auto replied = [&hub] {
    const std::vector<std::string> methods = hub.methods();
    return std::count(methods.begin(), methods.end(), "samp.hub.reply") > 0;
  };
  while (!replied()) std::this_thread::yield();
  client.reset();
  EXPECT_EQ(hub.methods().back(), "samp.hub.unregister");
}

}  // namespace
}  // namespace kaldo::samp
