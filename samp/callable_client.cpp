/*
 * Keeps a registration with a SAMP hub going and passes what arrives to one handler. The callback
 * server calls OnRequest with each request body, while the thread in Run polls for a hub,
 * registers, sends replies and drops the session. OnRequest leaves the session alone: it puts
 * replies and a drop order under mutex_ and wakes Run. The session and its hub are used only on
 * Run's thread and need no lock; mutex_ is released around calls to the hub, so requests can be
 * answered meanwhile.
 */
#include "callable_client.h"

#include "callback_request.h"
#include "callback_server.h"
#include "hub_session.h"
#include "samp_module.h"

namespace kaldo::samp {

namespace {

// Far more than any SAMP message needs; a bigger body is refused unread.
constexpr std::size_t kMaxRequestBody = 1024 * 1024;

// The secret counts too: a hub back at the same address with a new secret is another hub.
bool SameHub(const HubContact& a, const HubContact& b) { return a.xmlrpcUrl == b.xmlrpcUrl && a.secret == b.secret; }

std::optional<HubContact> HubFromLockFile(std::string& why) {
  try {
    return FindHub();
  } catch (const SampError& e) {
    why = e.what();
    return std::nullopt;
  }
}

}  // namespace

CallableClient::CallableClient(CallableOptions options, Handler handler)
    : options_(std::move(options)), handler_(std::move(handler)) {
  // The options point into this object, so the destructor's abandon_ = true is visible to whatever
  // was given options_.samp.
  options_.samp.abandon = &abandon_;
  if (!options_.findHub) options_.findHub = HubFromLockFile;
  std::string error;
  const auto start = reinterpret_cast<StartCallbackServerFunction>(SampModuleSymbol(kStartCallbackServerSymbol));
  server_.reset(start([this](const std::string& body) { return OnRequest(body); }, kMaxRequestBody, error));
  if (!server_) throw SampError(error);
  // Started last, because Run uses the options and the server's URL.
  thread_ = std::thread([this] { Run(); });
}

CallableClient::~CallableClient() {
  {
    // Set under the lock, or Run could test its wait condition just before the change, miss the
    // wake and sleep on until the next poll.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  abandon_ = true;
  wake_.notify_all();
  // The server stops while the registering thread unregisters: the two waits overlap.
  server_.reset();
  thread_.join();
}

void CallableClient::Reply(const std::string& msgId, const Response& response) {
  {
    const std::lock_guard lock(mutex_);
    replies_.push_back({msgId, response});
  }
  wake_.notify_all();
}

std::string CallableClient::hubUrl() const {
  const std::lock_guard lock(mutex_);
  return hubUrl_;
}

std::string CallableClient::OnRequest(const std::string& body) {
  std::string key;
  std::uint64_t generation = 0;
  {
    // Key and generation are copied together, so a shutdown message is tied to the registration
    // whose key it was checked against.
    const std::lock_guard lock(mutex_);
    key = privateKey_;
    generation = generation_;
  }
  CallbackOutcome outcome = HandleCallback(body, key, options_.maxRows);
  if (!outcome.message) return outcome.response;
  ReceivedMessage& message = *outcome.message;
  {
    const std::lock_guard lock(mutex_);
    if (const auto* changed = std::get_if<ClientsChanged>(&message.content)) {
      if (message.mtype == "samp.hub.event.unregister") names_.erase(changed->clientId);
      if (!changed->name.empty()) names_[changed->clientId] = changed->name;
    }
    if (const auto name = names_.find(message.senderId); name != names_.end()) message.senderName = name->second;
  }
  if (!message.msgId.empty()) {
    if (std::holds_alternative<Ping>(message.content)) Reply(message.msgId, {});
    if (const auto* refused = std::get_if<Refused>(&message.content))
      Reply(message.msgId, {Response::Status::kError, refused->reason});
  }
  if (std::holds_alternative<HubShutdown>(message.content) || std::holds_alternative<Disconnected>(message.content)) {
    {
      const std::lock_guard lock(mutex_);
      dropGeneration_ = generation;
    }
    wake_.notify_all();
  }
  // Called without mutex_ held, so the handler may call Reply. Tell calls the same handler from
  // Run's thread.
  handler_(message);
  return outcome.response;
}

void CallableClient::Run() {
  auto nextPoll = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (dropGeneration_) {
      // An order from an older registration is void: one noted at generation 3 does nothing once
      // Register has made it 4. One that arrives while Register is still at work waits here until
      // session_ is set.
      const bool current = *dropGeneration_ == generation_;
      dropGeneration_.reset();
      if (current && session_) {
        lock.unlock();
        Drop("the SAMP hub ended the registration", true);
        lock.lock();
      }
    }
    while (!replies_.empty() && !stopping_) {
      const PendingReply reply = std::move(replies_.front());
      replies_.pop_front();
      // With no session the reply is discarded, not kept for the next hub.
      if (!session_) continue;
      lock.unlock();
      std::string error;
      const auto outcome =
          session_->SendReply(reply.msgId, reply.response, static_cast<long>(options_.samp.hubTimeout.count()), error);
      lock.lock();
      // A reply given up because the client is stopping says nothing of the hub.
      if (outcome == HubSession::Outcome::kGone && !stopping_) {
        lock.unlock();
        Drop(error, true);
        lock.lock();
      }
    }
    if (stopping_) break;
    if (std::chrono::steady_clock::now() >= nextPoll) {
      lock.unlock();
      Poll();
      lock.lock();
      nextPoll = std::chrono::steady_clock::now() + options_.pollInterval;
      continue;
    }
    wake_.wait_until(lock, nextPoll, [this] { return stopping_ || dropGeneration_ || !replies_.empty(); });
  }
  lock.unlock();
  // Unregisters, within the quit timeout.
  session_.reset();
}

// While the lock file still names the session's hub, nothing is sent. If the file is gone, Drop
// reports why and the Tell below repeats the same status, which Tell suppresses. If another hub is
// named, the old session is dropped and the new hub tried in the same poll.
void CallableClient::Poll() {
  std::string why = "no SAMP hub is running";
  const std::optional<HubContact> hub = options_.findHub(why);
  if (session_) {
    if (hub && SameHub(*hub, *sessionHub_)) return;
    Drop(hub ? "another SAMP hub took over" : why, false);
  }
  if (!hub) {
    Tell(NotConnected{why});
    return;
  }
  // A hub that refused or ended a registration is not tried again until its address or secret
  // changes.
  if (deadHub_ && SameHub(*hub, *deadHub_)) return;
  Register(*hub);
}

void CallableClient::Register(const HubContact& hub) {
  const long timeout = static_cast<long>(options_.samp.hubTimeout.count());
  // Declared outside the try block so that the catch block can still end a half-made registration.
  std::unique_ptr<HubSession> session;
  try {
    if (!options_.samp.allowRemoteHub) RequireLoopbackHub(hub);
    std::string error;
    const auto open = reinterpret_cast<OpenHubSessionFunction>(SampModuleSymbol(kOpenHubSessionSymbol));
    session.reset(open(hub, timeout, options_.samp, error));
    if (!session) throw SampError(error);
    // The hub may call as soon as the subscriptions are declared: the key opens the door first.
    {
      const std::lock_guard lock(mutex_);
      privateKey_ = session->PrivateKey();
      ++generation_;
    }
    if (session->Listen(server_->url(), SubscribedMtypes(), timeout, error) != HubSession::Outcome::kDone)
      throw SampError(error);
  } catch (const SampError& e) {
    {
      const std::lock_guard lock(mutex_);
      privateKey_.clear();
    }
    // Unregisters a registration that got no further.
    session.reset();
    deadHub_ = hub;
    Tell(NotConnected{e.what()});
    return;
  }
  // The names of the tools there already; those that come later declare theirs in events.
  std::string ignored;
  std::map<std::string, std::string> names;
  for (Recipient& client : session->Clients(timeout, ignored))
    names.emplace(std::move(client.id), std::move(client.name));
  session_ = std::move(session);
  sessionHub_ = hub;
  deadHub_.reset();
  {
    const std::lock_guard lock(mutex_);
    // merge keeps entries already present, so a name declared by an event while Clients ran wins
    // over the list's.
    names_.merge(names);
    hubUrl_ = hub.xmlrpcUrl;
  }
  Tell(Connected{hub.xmlrpcUrl});
}

// Needs a session when hubKnowsAlready is true. That case also marks the hub dead, so Poll leaves
// it alone; otherwise the same hub is registered with again when it reappears, as after its lock
// file was missing for one poll.
void CallableClient::Drop(const std::string& reason, bool hubKnowsAlready) {
  {
    const std::lock_guard lock(mutex_);
    privateKey_.clear();
    hubUrl_.clear();
  }
  if (hubKnowsAlready) {
    session_->Forget();
    deadHub_ = sessionHub_;
  }
  session_.reset();
  sessionHub_.reset();
  Tell(NotConnected{reason});
}

// Compares the status as text with the last one told, so ten polls in a row without a hub reach
// the handler once. lastStatus_ has no lock because only Run's thread gets here.
void CallableClient::Tell(const MessageContent& content) {
  const std::string status = MessageLine({"", "", "", content});
  if (status == lastStatus_) return;
  lastStatus_ = status;
  handler_({"", "", "", content});
}

}  // namespace kaldo::samp
