// A SAMP client of the Standard Profile: registers with the hub, declares who it is, sends
// notifications to every subscribed client and unregisters. XML-RPC over HTTP with a short
// timeout on every call, so a hub that does not answer never holds the caller for long; the
// XML-RPC side is a module loaded at the first registration (hub_session.h).
#pragma once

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

class SampClient {
 public:
  // The transport checks its clock about every three seconds, so a silent hub is given up on
  // after at most that long whatever the timeout.
  static constexpr std::chrono::milliseconds kCallTimeout{2000};

  // Registers with the hub at `hub` and declares the metadata (samp.name "KALDO Explorer", a
  // description, no icon). Throws SampError when the XML-RPC module cannot be loaded, and when
  // the hub cannot be reached, refuses or answers with anything but what the profile says.
  explicit SampClient(HubContact hub, std::chrono::milliseconds timeout = kCallTimeout);
  // Unregisters; a hub that has gone away meanwhile is no failure at this point.
  ~SampClient();
  SampClient(const SampClient&) = delete;
  SampClient& operator=(const SampClient&) = delete;

  // Sends `message` to every client subscribed to its mtype; returns their names (samp.name, or
  // the client id where one declared none), empty when nobody listens. Throws SampError.
  std::vector<std::string> NotifyAll(const Message& message);

  const HubContact& hub() const noexcept { return hub_; }

 private:
  HubContact hub_;
  std::unique_ptr<HubSession> session_;
};

}  // namespace kaldo::samp
