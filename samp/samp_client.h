// A SAMP client of the Standard Profile: registers with the hub, declares who it is, calls every
// subscribed client (or one) and collects their replies, and unregisters. XML-RPC over HTTP with
// a bound on every wait, so that a hub that does not answer never holds the caller for long;
// the XML-RPC side is a module loaded at the first registration (hub_session.h).
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hub_location.h"

namespace kaldo::samp {

class HubSession;

// A SAMP message: its mtype and its parameters, every value a string as SAMP encodes them.
struct Message {
  std::string mtype;
  std::vector<std::pair<std::string, std::string>> params;
};

// The answer to a message received: samp.ok, samp.warning or samp.error, with the reason for the
// last two.
struct Response {
  enum class Status { kOk, kWarning, kError };
  Status status = Status::kOk;
  std::string errorText;
};

// How long each wait may last, and who may cut it short.
struct SampOptions {
  // Everything asked of the hub in one exchange (registering, finding the recipients) together:
  // a hub that has gone silent is reported after this long.
  std::chrono::milliseconds hubTimeout{3000};
  // Each recipient's reply: the time a tool may take to load a table, which is not the hub's.
  std::chrono::milliseconds replyTimeout{10000};
  // The unregistration at the end, also when the program is quitting.
  std::chrono::milliseconds quitTimeout{500};
  // A hub that is not on the loopback address is refused unless this is set.
  bool allowRemoteHub = false;
  // When it turns true (from any thread), the call under way gives up within a tenth of a second
  // and so does every later one but the unregistration. Must outlive the client.
  const std::atomic<bool>* abandon = nullptr;
  // Declared with the client's name and description: samp.icon.url and samp.documentation.url
  // of a client that others call.
  std::vector<std::pair<std::string, std::string>> moreMetadata;
};

// What one recipient made of a message: its name and, in words, its answer ("loaded",
// "error: Duplicate table-id ...").
struct Delivery {
  std::string recipient;
  bool succeeded = false;
  std::string outcome;
};

class SampClient {
 public:
  using Clock = std::chrono::steady_clock;

  // Registers with the hub at `hub` and declares the metadata (samp.name "KALDO Explorer", a
  // description, no icon), by `deadline`. Throws SampError when the XML-RPC module cannot be
  // loaded, for a hub that is not on the loopback address (unless allowed), and when the hub
  // cannot be reached, refuses or answers with anything but what the profile says.
  SampClient(HubContact hub, const SampOptions& options, Clock::time_point deadline);
  // Unregisters; a hub that has gone away meanwhile is no failure at this point.
  ~SampClient();
  SampClient(const SampClient&) = delete;
  SampClient& operator=(const SampClient&) = delete;

  // The names of the other clients that listen for `mtype`, by `deadline`. Throws SampError.
  std::vector<std::string> Listeners(const std::string& mtype, Clock::time_point deadline);

  // Calls every client subscribed to the message's mtype, or only those named `to` when it is
  // not empty, and returns each one's answer, empty when nobody listens. Finding the recipients
  // must be done by `deadline`; each reply then has the reply timeout. Throws SampError when the
  // hub fails, and when `to` names no client that listens.
  std::vector<Delivery> Send(const Message& message, const std::string& to, Clock::time_point deadline);

  const HubContact& hub() const noexcept { return hub_; }

 private:
  HubContact hub_;
  SampOptions options_;
  std::unique_ptr<HubSession> session_;
};

}  // namespace kaldo::samp
