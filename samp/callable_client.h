// A SAMP client that other tools can call: it answers the hub on an HTTP server of its own (on the
// loopback address), stays registered while it runs (registering when a hub appears, again when
// the hub it had went and another came), reads what it is sent into ReceivedMessages for its
// owner, and carries its owner's replies back to the hub.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "callback_server.h"
#include "hub_location.h"
#include "received_message.h"
#include "samp_client.h"

namespace kaldo::samp {

class HubSession;

struct CallableOptions {
  // The bounds on each exchange with the hub, whether another host's hub may be used, and the
  // metadata beyond the name and description; `abandon` is the client's own.
  SampOptions samp;
  // How often the lock file is read for a hub that came or went.
  std::chrono::milliseconds pollInterval{1000};
  // A row at or beyond this in a table.highlight.row or table.select.rowList is refused.
  std::int64_t maxRows = 1'000'000;
  // The hub to register with now, or none with the reason; the lock file (FindHub) when unset.
  std::function<std::optional<HubContact>(std::string& why)> findHub;
};

class CallableClient {
 public:
  // Gets every message received, and Connected/NotConnected when the registration changes. It
  // runs on the client's threads, several at once: it must be quick and thread-safe, and must
  // not destroy the client. A call to reply to (msgId not empty) is for the owner to answer with
  // Reply, except ping and Refused, which the client answers itself.
  using Handler = std::function<void(const ReceivedMessage&)>;

  // Starts the server and the thread that registers. Throws SampError when the XML-RPC module
  // cannot be loaded or the server cannot start.
  CallableClient(CallableOptions options, Handler handler);
  // Stops the server, gives up any exchange under way and unregisters, in about a second at most
  // whatever the hub does; no handler runs after it.
  ~CallableClient();
  CallableClient(const CallableClient&) = delete;
  CallableClient& operator=(const CallableClient&) = delete;

  // Sends the answer to the call `msgId` to the hub, from the client's own thread; from any thread.
  void Reply(const std::string& msgId, const Response& response);

  // The hub registered with, empty when none.
  std::string hubUrl() const;

 private:
  struct PendingReply {
    std::string msgId;
    Response response;
  };

  std::string OnRequest(const std::string& body);
  void Run();
  void Poll();
  void Register(const HubContact& hub);
  void Drop(const std::string& reason, bool hubKnowsAlready);
  void Tell(const MessageContent& content);

  CallableOptions options_;
  Handler handler_;
  std::atomic<bool> abandon_{false};

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;                        // guarded by mutex_
  std::string privateKey_;                       // guarded by mutex_; empty when not registered
  std::string hubUrl_;                           // guarded by mutex_
  std::uint64_t generation_ = 0;                 // guarded by mutex_; counts registrations
  std::optional<std::uint64_t> dropGeneration_;  // guarded by mutex_: the hub ended that registration
  std::deque<PendingReply> replies_;             // guarded by mutex_
  std::map<std::string, std::string> names_;     // guarded by mutex_: samp.name by client id

  // Only the registering thread touches these.
  std::unique_ptr<HubSession> session_;
  std::optional<HubContact> sessionHub_;
  std::optional<HubContact> deadHub_;  // went, refused or threw this client out: wait for another
  std::string lastStatus_;

  std::unique_ptr<CallbackServer> server_;
  std::thread thread_;  // last: started once everything it reads exists
};

}  // namespace kaldo::samp
