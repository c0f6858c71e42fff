// The seam between the SAMP client and the module that speaks XML-RPC to the hub. The module is
// loaded at the first exchange, so a program that sends nothing never loads the HTTP stack.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "hub_location.h"
#include "samp_client.h"

namespace kaldo::samp {

// A client of the hub that listens for an mtype: its id and its samp.name (the id where it
// declared none).
struct Recipient {
  std::string id;
  std::string name;
};

// What a recipient answered to a call: samp.ok, samp.warning or samp.error with its
// samp.errortxt, or no answer at all, with the reason in `text`.
struct Reply {
  enum class Status { kOk, kWarning, kError, kNoAnswer };
  Status status = Status::kNoAnswer;
  std::string text;
};

// One registration with the hub. Nothing throws across the seam: failures come back as text.
// Every call waits at most the milliseconds it is given, and gives up within a fraction of a
// second once `abandon` (given at opening) turns true.
class HubSession {
 public:
  // Unregisters, waiting at most the quit timeout given at opening; a hub that has gone away
  // meanwhile is no failure at this point.
  virtual ~HubSession() = default;
  // The other clients subscribed to `mtype`; on failure, empty with `error` set.
  virtual std::vector<Recipient> Subscribers(const std::string& mtype, long timeoutMilliseconds,
                                             std::string& error) noexcept = 0;
  // samp.hub.callAndWait: sends `message` to one client and waits for its reply.
  virtual Reply CallAndWait(const std::string& recipientId, const Message& message,
                            long timeoutMilliseconds) noexcept = 0;

  // How a call to the hub for a client that others call went: kGone when the hub did not answer
  // at all (it may have stopped), kRefused when it answered with a fault.
  enum class Outcome { kDone, kRefused, kGone };
  // samp.hub.setXmlrpcCallback, then samp.hub.declareSubscriptions with each of `mtypes`.
  virtual Outcome Listen(const std::string& callbackUrl, const std::vector<std::string>& mtypes,
                         long timeoutMilliseconds, std::string& error) noexcept = 0;
  // samp.hub.reply to the message `msgId`.
  virtual Outcome SendReply(const std::string& msgId, const Response& response, long timeoutMilliseconds,
                            std::string& error) noexcept = 0;
  // Every other client registered, with its samp.name (its id when it declared none); on
  // failure, empty with `error` set.
  virtual std::vector<Recipient> Clients(long timeoutMilliseconds, std::string& error) noexcept = 0;
  // The key that the hub's calls to this client carry.
  virtual const std::string& PrivateKey() const noexcept = 0;
  // Gives up the registration without telling the hub, which has gone or has thrown it out.
  virtual void Forget() noexcept = 0;
};

// Registers at `hub` and declares the metadata within `timeoutMilliseconds`, unregistering again
// when the metadata cannot be declared; null with `error` set when that fails. A hub that keeps
// silent is said not to have answered within `options.hubTimeout`, the bound on the exchange
// that each call's timeout is a part of.
using OpenHubSessionFunction = HubSession* (*)(const HubContact& hub, long timeoutMilliseconds,
                                               const SampOptions& options, std::string& error) noexcept;

// Installed in a folder of the program's own, found relative to the running program.
inline constexpr const char* kHubSessionModule = "kaldo-samp-xmlrpc.so";
inline constexpr const char* kOpenHubSessionSymbol = "KaldoOpenHubSession";

}  // namespace kaldo::samp
