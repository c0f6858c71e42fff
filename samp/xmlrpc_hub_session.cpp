// The hub sessions of the SAMP client over xmlrpc-c and its curl transport, built as a module of
// its own; see hub_session.h.
#include <xmlrpc-c/client.hpp>
#include <xmlrpc-c/client_transport.hpp>
#include <xmlrpc-c/girerr.hpp>

#include <map>
#include <memory>
#include <type_traits>

#include "hub_session.h"

namespace kaldo::samp {

namespace {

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

xmlrpc_c::value StringMap(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::map<std::string, xmlrpc_c::value> values;
  // A key that occurs twice keeps its first text, because emplace does not replace an existing
  // entry.
  for (const auto& [key, text] : entries) values.emplace(key, xmlrpc_c::value_string(text));
  return xmlrpc_c::value_struct(values);
}

// The string at `key` of an XML-RPC struct; SampError when the answer has another shape.
std::string StringAt(const xmlrpc_c::value& answer, const std::string& key, const std::string& call) {
  // Both conversions, of the answer to a struct and of the field to a string, throw girerr::error
  // on another XML-RPC type, so one handler covers both.
  try {
    const std::map<std::string, xmlrpc_c::value> fields = xmlrpc_c::value_struct(answer);
    const auto found = fields.find(key);
    if (found == fields.end()) throw SampError("The SAMP hub's answer to " + call + " lacks " + key);
    return xmlrpc_c::value_string(found->second);
  } catch (const girerr::error& e) {
    throw SampError("The SAMP hub's answer to " + call + " is not what SAMP prescribes: " + e.what());
  }
}

class XmlRpcHubSession final : public HubSession {
 public:
  XmlRpcHubSession(const HubContact& hub, long timeoutMilliseconds)
      : transport_(xmlrpc_c::clientXmlTransport_curl::constrOpt()
                       .timeout(static_cast<unsigned>(timeoutMilliseconds))
                       .user_agent("KALDO Explorer")),
        client_(&transport_),
        where_(hub.xmlrpcUrl),
        url_(hub.xmlrpcUrl) {
    xmlrpc_c::paramList secret;
    secret.add(xmlrpc_c::value_string(hub.secret));
    const xmlrpc_c::value registration = Call("samp.hub.register", secret);
    // The key must be stored before declareMetadata, which already has to send it.
    privateKey_ = StringAt(registration, "samp.private-key", "samp.hub.register");

    xmlrpc_c::paramList metadata;
    metadata.add(xmlrpc_c::value_string(privateKey_));
    metadata.add(StringMap({kMetadata.begin(), kMetadata.end()}));
    Call("samp.hub.declareMetadata", metadata);
  }

  ~XmlRpcHubSession() override {
    // Nothing may be thrown out of a destructor, or the program terminates, so a failed unregister
    // is dropped here.
    try {
      xmlrpc_c::paramList key;
      key.add(xmlrpc_c::value_string(privateKey_));
      Call("samp.hub.unregister", key);
    } catch (const std::exception&) {
      // The hub may have stopped first; there is nothing left to unregister from.
    }
  }

  // Returns the names of the clients the hub lists as recipients. An empty list has two meanings:
  // on failure `error` is set, while on success `error` is left as it was and the hub simply named
  // nobody.
  std::vector<std::string> NotifyAll(const Message& message, std::string& error) noexcept override {
    try {
      xmlrpc_c::paramList params;
      params.add(xmlrpc_c::value_string(privateKey_));
      std::map<std::string, xmlrpc_c::value> fields{
          {"samp.mtype", xmlrpc_c::value_string(message.mtype)},
          {"samp.params", StringMap(message.params)},
      };
      params.add(xmlrpc_c::value_struct(fields));
      const xmlrpc_c::value answer = Call("samp.hub.notifyAll", params);
      std::vector<std::string> recipients;
      // An inner handler of its own lets a wrongly shaped answer name the call, both when it is no
      // array and when an element is no string.
      try {
        for (const xmlrpc_c::value& id : xmlrpc_c::value_array(answer).vectorValueValue())
          recipients.push_back(xmlrpc_c::value_string(id));
      } catch (const girerr::error& e) {
        throw SampError(std::string("The SAMP hub's answer to samp.hub.notifyAll is not a list of clients: ") +
                        e.what());
      }
      // One more hub call per recipient, made after the message is out. A failed lookup falls back
      // to the id, so it cannot turn a sent message into a reported failure.
      for (std::string& recipient : recipients) recipient = NameOf(recipient);
      return recipients;
    } catch (const std::exception& e) {
      error = e.what();
      return {};
    }
  }

 private:
  // One XML-RPC call; every failure becomes a SampError that says which call and why.
  xmlrpc_c::value Call(const std::string& method, const xmlrpc_c::paramList& params) {
    xmlrpc_c::rpcPtr rpc(method, params);
    try {
      rpc->call(&client_, &where_);
    } catch (const girerr::error& e) {
      throw SampError("The SAMP hub at " + url_ + " did not answer " + method + ": " + e.what());
    }
    // A fault sent by the hub does not make call() throw; it only shows here, and getResult() may
    // be used only after this check.
    if (!rpc->isSuccessful())
      throw SampError("The SAMP hub refused " + method + ": " + rpc->getFault().getDescription());
    return rpc->getResult();
  }

  std::string NameOf(const std::string& clientId) {
    try {
      xmlrpc_c::paramList params;
      params.add(xmlrpc_c::value_string(privateKey_));
      params.add(xmlrpc_c::value_string(clientId));
      return StringAt(Call("samp.hub.getMetadata", params), "samp.name", "samp.hub.getMetadata");
    } catch (const SampError&) {
      // The message went out; a client without a declared name is still named by its id.
      return clientId;
    }
  }

  // The order of these members matters: client_ is given the address of transport_, so the
  // transport must be constructed before it and destroyed after it.
  xmlrpc_c::clientXmlTransport_curl transport_;
  xmlrpc_c::client_xml client_;
  xmlrpc_c::carriageParm_curl0 where_;
  std::string url_;
  std::string privateKey_;
};

}  // namespace

}  // namespace kaldo::samp

// C linkage and default visibility keep the symbol findable by its plain name when the module is
// loaded at run time. The caller owns the returned session; null means failure, with the reason in
// `error`.
extern "C" __attribute__((visibility("default"))) kaldo::samp::HubSession* KaldoOpenHubSession(
    const kaldo::samp::HubContact& hub, long timeoutMilliseconds, std::string& error) noexcept {
  // A lookup by name checks no types, so this stops the build when the signature, noexcept
  // included, drifts from the pointer type callers use.
  static_assert(std::is_same_v<decltype(&KaldoOpenHubSession), kaldo::samp::OpenHubSessionFunction>);
  try {
    return new kaldo::samp::XmlRpcHubSession(hub, timeoutMilliseconds);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}
