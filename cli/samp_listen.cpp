#include "samp_listen.h"

#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <mutex>

#include "exit_status.h"
#include "samp/callable_client.h"
#include "samp/samp_module.h"
#include "terminal_text.h"

namespace kaldo::cli {

namespace {

// SIGINT and SIGTERM blocked in this thread, and so in every thread it starts, while it lives: the
// command takes them from the pending set when it is ready to, and no thread of the client is
// interrupted by them.
class BlockedStopSignals {
 public:
  BlockedStopSignals() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGINT);
    sigaddset(&set_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set_, &before_);
  }
  ~BlockedStopSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  BlockedStopSignals(const BlockedStopSignals&) = delete;
  BlockedStopSignals& operator=(const BlockedStopSignals&) = delete;

  // Whether one of them came within a tenth of a second.
  bool Arrived() const {
    const timespec tenth{0, 100'000'000};
    return sigtimedwait(&set_, nullptr, &tenth) > 0;
  }

 private:
  sigset_t set_;
  sigset_t before_;
};

// The lines printed, the state they tell of, and the client to reply through while it lives.
struct Listener {
  std::mutex mutex;
  std::ostream* out = nullptr;
  samp::CallableClient* client = nullptr;
  bool stay = false;
  bool everConnected = false;
  bool ended = false;
  std::string failure;  // why the first registration failed

  void Take(const samp::ReceivedMessage& message) {
    const std::lock_guard lock(mutex);
    const auto* notConnected = std::get_if<samp::NotConnected>(&message.content);
    if (notConnected != nullptr && !everConnected) {
      failure = notConnected->reason;
      ended = true;
      return;
    }
    *out << EscapeControls(samp::MessageLine(message)) << std::endl;
    if (std::holds_alternative<samp::Connected>(message.content)) everConnected = true;
    if (!stay && (std::holds_alternative<samp::HubShutdown>(message.content) ||
                  std::holds_alternative<samp::Disconnected>(message.content)))
      ended = true;
    // A call that was read is answered as taken; the client answers pings and refusals itself.
    const bool answered =
        std::holds_alternative<samp::Ping>(message.content) || std::holds_alternative<samp::Refused>(message.content);
    if (!message.msgId.empty() && !answered && client != nullptr) client->Reply(message.msgId, {});
  }

  bool Ended() {
    const std::lock_guard lock(mutex);
    return ended;
  }
};

}  // namespace

int ListenForSamp(bool allowRemoteHub, bool stay, std::ostream& out, std::ostream& err) {
  const BlockedStopSignals signals;
  Listener listener;
  listener.out = &out;
  listener.stay = stay;
  try {
    samp::CallableOptions options;
    options.samp.allowRemoteHub = allowRemoteHub;
    options.samp.moreMetadata = samp::InstalledMetadata();
    // A hub that is not there at the start is a failure to say at once, not one to wait for.
    samp::FindHub();
    samp::CallableClient client(options, [&listener](const samp::ReceivedMessage& message) { listener.Take(message); });
    {
      const std::lock_guard lock(listener.mutex);
      listener.client = &client;
    }
    while (!listener.Ended() && !signals.Arrived()) {
    }
    const std::lock_guard lock(listener.mutex);
    listener.client = nullptr;
  } catch (const samp::SampError& e) {
    err << "kaldo: " << EscapeControls(e.what()) << '\n';
    return kExitSampFailed;
  }
  if (!listener.failure.empty()) {
    err << "kaldo: " << EscapeControls(listener.failure) << '\n';
    return kExitSampFailed;
  }
  return kExitOk;
}

}  // namespace kaldo::cli
