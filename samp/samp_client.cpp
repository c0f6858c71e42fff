/*
 * Runs a client's exchanges with the hub through a HubSession that a module loaded at run time
 * supplies. The constructor opens the session; Listeners and Send each begin by asking it for the
 * subscribers of an mtype. The session reports failure in an error string, which becomes a
 * SampError here, while a recipient's own bad answer becomes a Delivery marked as failed.
 */
#include "samp_client.h"

#include <algorithm>

#include "hub_session.h"
#include "samp_module.h"

namespace kaldo::samp {

namespace {

// The symbol arrives as a bare address and the cast checks nothing, so the module's function must
// have exactly this type.
OpenHubSessionFunction LoadModule() {
  return reinterpret_cast<OpenHubSessionFunction>(SampModuleSymbol(kOpenHubSessionSymbol));
}

// At least 1, even when the deadline has passed or the time left rounds down to 0: 0.4 ms left
// gives 1, 250 ms gives 250.
long MillisecondsUntil(SampClient::Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SampClient::Clock::now()).count();
  return std::max<long>(1, static_cast<long>(left));
}

// A tool's answer in words, by what it was asked to do.
std::string SuccessWord(const std::string& mtype) {
  if (mtype == "table.load.votable") return "loaded";
  if (mtype == "coord.pointAt.sky") return "pointed there";
  return "done";
}

Delivery DeliveryOf(const std::string& name, const std::string& mtype, const Reply& reply) {
  switch (reply.status) {
    case Reply::Status::kOk:
      return {name, true, SuccessWord(mtype)};
    case Reply::Status::kWarning:
      return {name, true, SuccessWord(mtype) + ", with a warning: " + reply.text};
    case Reply::Status::kError:
      return {name, false, "error: " + reply.text};
    case Reply::Status::kNoAnswer:
      break;
  }
  return {name, false, "no reply (" + reply.text + ")"};
}

}  // namespace

SampClient::SampClient(HubContact hub, const SampOptions& options, Clock::time_point deadline)
    : hub_(std::move(hub)), options_(options) {
  // Comes before the module is loaded or the hub contacted. The parameter hub has been moved from,
  // so the body uses hub_.
  if (!options_.allowRemoteHub) RequireLoopbackHub(hub_);
  const OpenHubSessionFunction open = LoadModule();
  std::string error;
  session_.reset(open(hub_, MillisecondsUntil(deadline), options_, error));
  if (!session_) throw SampError(error);
}

// Defined here because the header only declares HubSession, and unique_ptr needs the full type to
// delete it.
SampClient::~SampClient() = default;

std::vector<std::string> SampClient::Listeners(const std::string& mtype, Clock::time_point deadline) {
  std::string error;
  const std::vector<Recipient> recipients = session_->Subscribers(mtype, MillisecondsUntil(deadline), error);
  if (!error.empty()) throw SampError(error);
  std::vector<std::string> names;
  names.reserve(recipients.size());
  for (const Recipient& recipient : recipients) names.push_back(recipient.name);
  return names;
}

std::vector<Delivery> SampClient::Send(const Message& message, const std::string& to, Clock::time_point deadline) {
  std::string error;
  std::vector<Recipient> recipients = session_->Subscribers(message.mtype, MillisecondsUntil(deadline), error);
  if (!error.empty()) throw SampError(error);
  if (!to.empty()) {
    std::string listening;
    // Gathered before the filter below, so that the error can list who does listen.
    for (const Recipient& recipient : recipients) listening += (listening.empty() ? "" : ", ") + recipient.name;
    std::erase_if(recipients, [&to](const Recipient& recipient) { return recipient.name != to; });
    if (recipients.empty())
      throw SampError("No SAMP client named " + to + " listens for " + message.mtype + " messages" +
                      (listening.empty() ? "" : " (these do: " + listening + ")"));
  }
  std::vector<Delivery> deliveries;
  deliveries.reserve(recipients.size());
  // One recipient at a time, so the waits add up: three silent ones at the default 10 s take about
  // 30 s.
  for (const Recipient& recipient : recipients)
    deliveries.push_back(DeliveryOf(
        recipient.name, message.mtype,
        session_->CallAndWait(recipient.id, message, static_cast<long>(options_.replyTimeout.count()))));
  return deliveries;
}

}  // namespace kaldo::samp
