// The hub sessions of the SAMP client, built as a module of its own (see hub_session.h): xmlrpc-c
// writes and reads the XML, libcurl carries it, each exchange bounded by its own timeout.
#include <curl/curl.h>
#include <unistd.h>
#include <xmlrpc-c/base.hpp>
#include <xmlrpc-c/girerr.hpp>
#include <xmlrpc-c/xml.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <type_traits>

#include "hub_session.h"
#include "loopback_request.h"

namespace kaldo::samp {

namespace {

using Clock = std::chrono::steady_clock;

// Holds one registration with a SAMP hub over XML-RPC and sends notifications through it. The
// exported function at the end constructs a session: its constructor registers, keeps the private
// key from the answer and declares the metadata below. Every later request puts that key first,
// and the destructor ends the registration with it. All requests pass through one helper that
// turns transport errors and hub faults into SampError. Callers of the exported function and of
// the notification method get the error as text instead of an exception.
const std::map<std::string, std::string> kMetadata{
    {"samp.name", "KALDO Explorer"},
    {"samp.description.text",
     "Browse the KALDO catalogue of 4458 nearby galaxies with detailed morphology, one galaxy at a time"},
    {"kaldo-explorer.version", KALDO_VERSION},
};

// Declared by every registration of this process, so that it can tell its own others apart.
constexpr const char* kProcessKey = "kaldo-explorer.process";

const std::string& ProcessToken() {
  static const std::string token = [] {
    std::random_device random;
    return std::to_string(::getpid()) + "-" + std::to_string(random()) + std::to_string(random());
  }();
  return token;
}

// "3 s", "0.25 s": a timeout as a user reads it.
std::string SecondsText(long milliseconds) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(milliseconds) / 1000.0);
  return std::string(buffer, ec == std::errc() ? end : buffer) + " s";
}

long MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return std::max<long>(1, static_cast<long>(left));
}

xmlrpc_c::value StringMap(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::map<std::string, xmlrpc_c::value> values;
  // A key that occurs twice keeps its first text, because emplace does not replace an existing
  // entry.
  for (const auto& [key, text] : entries) values.emplace(key, xmlrpc_c::value_string(text));
  return xmlrpc_c::value_struct(values);
}

// The fields of an XML-RPC struct; SampError when the answer has another shape.
std::map<std::string, xmlrpc_c::value> StructOf(const xmlrpc_c::value& answer, const std::string& call) {
  try {
    return xmlrpc_c::value_struct(answer);
  } catch (const girerr::error& e) {
    throw SampError("The SAMP hub's answer to " + call + " is not what SAMP prescribes: " + e.what());
  }
}

// The string at `key` of an XML-RPC struct, empty when absent; SampError when it is no string.
std::string StringAt(const std::map<std::string, xmlrpc_c::value>& fields, const std::string& key,
                     const std::string& call) {
  const auto found = fields.find(key);
  if (found == fields.end()) return {};
  try {
    return xmlrpc_c::value_string(found->second);
  } catch (const girerr::error& e) {
    throw SampError("The SAMP hub's answer to " + call + " is not what SAMP prescribes: " + e.what());
  }
}

// The hub did not answer at all, as opposed to answering with a fault.
class HubGoneError : public SampError {
 public:
  using SampError::SampError;
};

// HTTP POSTs to the hub. The transfer runs in slices of a few tens of milliseconds so that an
// abandonment is seen at once, and libcurl itself enforces each timeout to the millisecond.
class HttpPoster {
 public:
  enum class Outcome { kAnswered, kTimedOut, kNobodyListens, kAbandoned, kFailed };

  explicit HttpPoster(const std::atomic<bool>* abandon) : abandon_(abandon) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    easy_ = curl_easy_init();
    multi_ = curl_multi_init();
    headers_ = curl_slist_append(nullptr, "Content-Type: text/xml");
    if (easy_ == nullptr || multi_ == nullptr || headers_ == nullptr)
      throw SampError("The SAMP support of KALDO Explorer could not start its HTTP client");
  }
  ~HttpPoster() {
    curl_multi_cleanup(multi_);
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
  }
  HttpPoster(const HttpPoster&) = delete;
  HttpPoster& operator=(const HttpPoster&) = delete;

  // `answer` gets the body and `status` the HTTP status when the outcome is kAnswered.
  Outcome Post(const std::string& url, const std::string& body, long timeoutMilliseconds, bool heedAbandon,
               std::string& answer, long& status) {
    answer.clear();
    curl_easy_reset(easy_);
    SetLoopbackRequestOptions(easy_, url, timeoutMilliseconds);
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpPoster::Collect);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &answer);

    curl_multi_add_handle(multi_, easy_);
    CURLcode result = CURLE_OK;
    int running = 1;
    for (;;) {
      curl_multi_perform(multi_, &running);
      if (running == 0) break;
      if (heedAbandon && abandon_ != nullptr && abandon_->load()) {
        curl_multi_remove_handle(multi_, easy_);
        return Outcome::kAbandoned;
      }
      curl_multi_poll(multi_, nullptr, 0, 50, nullptr);
    }
    int left = 0;
    while (const CURLMsg* done = curl_multi_info_read(multi_, &left))
      if (done->msg == CURLMSG_DONE) result = done->data.result;
    curl_multi_remove_handle(multi_, easy_);
    switch (result) {
      case CURLE_OK:
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        return Outcome::kAnswered;
      case CURLE_OPERATION_TIMEDOUT:
        return Outcome::kTimedOut;
      case CURLE_COULDNT_CONNECT:
        return Outcome::kNobodyListens;
      default:
        return Outcome::kFailed;
    }
  }

 private:
  // An answer bigger than any a hub gives is cut off, and the exchange fails.
  static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* into) {
    constexpr std::size_t kMaxAnswer = 16 * 1024 * 1024;
    auto& answer = *static_cast<std::string*>(into);
    if (answer.size() + size * count > kMaxAnswer) return 0;
    answer.append(data, size * count);
    return size * count;
  }

  const std::atomic<bool>* abandon_;
  CURL* easy_ = nullptr;
  CURLM* multi_ = nullptr;
  curl_slist* headers_ = nullptr;
};

class XmlRpcHubSession final : public HubSession {
 public:
  XmlRpcHubSession(const HubContact& hub, long timeoutMilliseconds, const SampOptions& options)
      : hub_(hub),
        hubTimeout_(static_cast<long>(options.hubTimeout.count())),
        quitTimeout_(static_cast<long>(options.quitTimeout.count())),
        http_(options.abandon) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    xmlrpc_c::paramList secret;
    secret.add(xmlrpc_c::value_string(hub.secret));
    const auto registration =
        StructOf(Call("samp.hub.register", secret, MillisecondsLeft(deadline)), "samp.hub.register");
    privateKey_ = StringAt(registration, "samp.private-key", "samp.hub.register");
    selfId_ = StringAt(registration, "samp.self-id", "samp.hub.register");
    if (privateKey_.empty()) throw SampError("The SAMP hub's answer to samp.hub.register lacks samp.private-key");

    // A registration without a name would sit in the hub's list of clients as an anonymous one.
    try {
      xmlrpc_c::paramList metadata;
      metadata.add(xmlrpc_c::value_string(privateKey_));
      std::vector<std::pair<std::string, std::string>> declared(kMetadata.begin(), kMetadata.end());
      declared.emplace_back(kProcessKey, ProcessToken());
      declared.insert(declared.end(), options.moreMetadata.begin(), options.moreMetadata.end());
      metadata.add(StringMap(declared));
      Call("samp.hub.declareMetadata", metadata, MillisecondsLeft(deadline));
    } catch (const SampError&) {
      Unregister();
      throw;
    }
  }

  ~XmlRpcHubSession() override {
    if (!forgotten_) Unregister();
  }

  Outcome Listen(const std::string& callbackUrl, const std::vector<std::string>& mtypes, long timeoutMilliseconds,
                 std::string& error) noexcept override {
    return Try(error, [&] {
      const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
      xmlrpc_c::paramList callback;
      callback.add(xmlrpc_c::value_string(privateKey_));
      callback.add(xmlrpc_c::value_string(callbackUrl));
      Call("samp.hub.setXmlrpcCallback", callback, MillisecondsLeft(deadline));
      std::map<std::string, xmlrpc_c::value> subscriptions;
      for (const std::string& mtype : mtypes)
        subscriptions.emplace(mtype, xmlrpc_c::value_struct(std::map<std::string, xmlrpc_c::value>{}));
      xmlrpc_c::paramList declared;
      declared.add(xmlrpc_c::value_string(privateKey_));
      declared.add(xmlrpc_c::value_struct(subscriptions));
      Call("samp.hub.declareSubscriptions", declared, MillisecondsLeft(deadline));
    });
  }

  Outcome SendReply(const std::string& msgId, const Response& response, long timeoutMilliseconds,
                    std::string& error) noexcept override {
    return Try(error, [&] {
      static const std::map<Response::Status, std::string> kStatus{{Response::Status::kOk, "samp.ok"},
                                                                   {Response::Status::kWarning, "samp.warning"},
                                                                   {Response::Status::kError, "samp.error"}};
      std::map<std::string, xmlrpc_c::value> fields{
          {"samp.status", xmlrpc_c::value_string(kStatus.at(response.status))},
          {"samp.result", xmlrpc_c::value_struct(std::map<std::string, xmlrpc_c::value>{})}};
      if (response.status != Response::Status::kOk)
        fields.emplace("samp.error", StringMap({{"samp.errortxt", response.errorText}}));
      xmlrpc_c::paramList params;
      params.add(xmlrpc_c::value_string(privateKey_));
      params.add(xmlrpc_c::value_string(msgId));
      params.add(xmlrpc_c::value_struct(fields));
      Call("samp.hub.reply", params, timeoutMilliseconds);
    });
  }

  std::vector<Recipient> Clients(long timeoutMilliseconds, std::string& error) noexcept override {
    try {
      const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
      xmlrpc_c::paramList params;
      params.add(xmlrpc_c::value_string(privateKey_));
      const xmlrpc_c::value answer = Call("samp.hub.getRegisteredClients", params, MillisecondsLeft(deadline));
      std::vector<Recipient> clients;
      for (const xmlrpc_c::value& id : xmlrpc_c::value_array(answer).vectorValueValue())
        if (std::optional<std::string> name = NameOf(xmlrpc_c::value_string(id), deadline))
          clients.push_back({xmlrpc_c::value_string(id), std::move(*name)});
      return clients;
    } catch (const std::exception& e) {
      error = e.what();
      return {};
    }
  }

  const std::string& PrivateKey() const noexcept override { return privateKey_; }

  void Forget() noexcept override { forgotten_ = true; }

  std::vector<Recipient> Subscribers(const std::string& mtype, long timeoutMilliseconds,
                                     std::string& error) noexcept override {
    try {
      const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
      xmlrpc_c::paramList params;
      params.add(xmlrpc_c::value_string(privateKey_));
      params.add(xmlrpc_c::value_string(mtype));
      std::vector<Recipient> recipients;
      for (const auto& [id, subscription] :
           StructOf(Call("samp.hub.getSubscribedClients", params, MillisecondsLeft(deadline)),
                    "samp.hub.getSubscribedClients"))
        if (id != selfId_)
          if (std::optional<std::string> name = NameOf(id, deadline)) recipients.push_back({id, std::move(*name)});
      return recipients;
    } catch (const std::exception& e) {
      error = e.what();
      return {};
    }
  }

  Reply CallAndWait(const std::string& recipientId, const Message& message, long timeoutMilliseconds) noexcept override {
    try {
      xmlrpc_c::paramList params;
      params.add(xmlrpc_c::value_string(privateKey_));
      params.add(xmlrpc_c::value_string(recipientId));
      params.add(xmlrpc_c::value_struct(std::map<std::string, xmlrpc_c::value>{
          {"samp.mtype", xmlrpc_c::value_string(message.mtype)},
          {"samp.params", StringMap(message.params)},
      }));
      // The hub counts whole seconds; the HTTP exchange is given a little longer, so that the
      // hub's own word on a recipient that keeps silent comes first.
      params.add(xmlrpc_c::value_string(std::to_string((timeoutMilliseconds + 999) / 1000)));
      const auto response = StructOf(Call("samp.hub.callAndWait", params, timeoutMilliseconds + 500, timeoutMilliseconds),
                                     "samp.hub.callAndWait");
      const std::string status = StringAt(response, "samp.status", "samp.hub.callAndWait");
      std::string text;
      if (const auto error = response.find("samp.error"); error != response.end())
        text = StringAt(StructOf(error->second, "samp.hub.callAndWait"), "samp.errortxt", "samp.hub.callAndWait");
      if (status == "samp.ok") return {Reply::Status::kOk, text};
      if (status == "samp.warning") return {Reply::Status::kWarning, text};
      return {Reply::Status::kError, text.empty() ? "no reason given" : text};
    } catch (const std::exception& e) {
      return {Reply::Status::kNoAnswer, e.what()};
    }
  }

 private:
  // One XML-RPC call; every failure becomes a SampError that a user can read, where a timeout is
  // told as the bound it is part of (`boundMilliseconds`, the hub timeout when none is given).
  xmlrpc_c::value Call(const std::string& method, const xmlrpc_c::paramList& params, long timeoutMilliseconds,
                       long boundMilliseconds = 0, bool heedAbandon = true) {
    std::string request;
    xmlrpc_c::xml::generateCall(method, params, &request);
    std::string answer;
    long status = 0;
    switch (http_.Post(hub_.xmlrpcUrl, request, timeoutMilliseconds, heedAbandon, answer, status)) {
      case HttpPoster::Outcome::kAnswered:
        break;
      case HttpPoster::Outcome::kTimedOut:
        throw HubGoneError("The SAMP hub at " + hub_.xmlrpcUrl + " did not answer within " +
                        SecondsText(boundMilliseconds > 0 ? boundMilliseconds : hubTimeout_));
      case HttpPoster::Outcome::kNobodyListens:
        if (hub_.lockFile.empty()) throw HubGoneError("No SAMP hub answers at " + hub_.xmlrpcUrl);
        throw HubGoneError("The SAMP lock file " + hub_.lockFile + " is stale: no hub answers at " + hub_.xmlrpcUrl);
      case HttpPoster::Outcome::kAbandoned:
        throw HubGoneError("The exchange with the SAMP hub at " + hub_.xmlrpcUrl + " was given up");
      case HttpPoster::Outcome::kFailed:
        throw HubGoneError("The connection to the SAMP hub at " + hub_.xmlrpcUrl + " failed during " + method);
    }
    if (status != 200)
      throw SampError("The SAMP hub at " + hub_.xmlrpcUrl + " answered " + method + " with HTTP status " +
                      std::to_string(status));
    xmlrpc_c::rpcOutcome outcome;
    try {
      xmlrpc_c::xml::parseResponse(answer, &outcome);
    } catch (const girerr::error&) {
      throw SampError("The SAMP hub at " + hub_.xmlrpcUrl + " answered " + method +
                      " with something other than an XML-RPC response");
    }
    if (!outcome.succeeded()) throw SampError("The SAMP hub refused " + method + ": " + outcome.getFault().getDescription());
    return outcome.getResult();
  }

  // The client's samp.name; none for another registration of this very process (the viewer's
  // sends and the client others call are two), which is no recipient.
  std::optional<std::string> NameOf(const std::string& clientId, Clock::time_point deadline) {
    try {
      xmlrpc_c::paramList params;
      params.add(xmlrpc_c::value_string(privateKey_));
      params.add(xmlrpc_c::value_string(clientId));
      const auto metadata =
          StructOf(Call("samp.hub.getMetadata", params, MillisecondsLeft(deadline)), "samp.hub.getMetadata");
      if (StringAt(metadata, kProcessKey, "samp.hub.getMetadata") == ProcessToken()) return std::nullopt;
      const std::string name = StringAt(metadata, "samp.name", "samp.hub.getMetadata");
      return name.empty() ? clientId : name;
    } catch (const SampError&) {
      // A client without a declared name is still named by its id.
      return clientId;
    }
  }

  // Runs one exchange or more with the hub, telling a hub that has gone from one that refused.
  template <typename Exchange>
  Outcome Try(std::string& error, Exchange exchange) noexcept {
    try {
      exchange();
      return Outcome::kDone;
    } catch (const HubGoneError& e) {
      error = e.what();
      return Outcome::kGone;
    } catch (const std::exception& e) {
      error = e.what();
      return Outcome::kRefused;
    }
  }

  // Also when the program is ending: the registration must not outlive it, so this call is not
  // abandoned but has a short timeout of its own.
  void Unregister() noexcept {
    try {
      xmlrpc_c::paramList key;
      key.add(xmlrpc_c::value_string(privateKey_));
      Call("samp.hub.unregister", key, quitTimeout_, quitTimeout_, false);
    } catch (const std::exception&) {
      // The hub may have stopped first; there is nothing left to unregister from.
    }
  }

  HubContact hub_;
  long hubTimeout_;
  long quitTimeout_;
  HttpPoster http_;
  std::string privateKey_;
  std::string selfId_;
  bool forgotten_ = false;
};

}  // namespace

}  // namespace kaldo::samp

extern "C" __attribute__((visibility("default"))) kaldo::samp::HubSession* KaldoOpenHubSession(
    const kaldo::samp::HubContact& hub, long timeoutMilliseconds, const kaldo::samp::SampOptions& options,
    std::string& error) noexcept {
  static_assert(std::is_same_v<decltype(&KaldoOpenHubSession), kaldo::samp::OpenHubSessionFunction>);
  try {
    return new kaldo::samp::XmlRpcHubSession(hub, timeoutMilliseconds, options);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}
