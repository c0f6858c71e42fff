#include "samp_client.h"

#include <xmlrpc-c/client.hpp>
#include <xmlrpc-c/client_transport.hpp>
#include <xmlrpc-c/girerr.hpp>

#include <map>

namespace kaldo::samp {

namespace {

const std::map<std::string, std::string> kMetadata{
    {"samp.name", "KALDO Explorer"},
    {"samp.description.text",
     "Browse the KALDO catalogue of 4458 nearby galaxies with detailed morphology, one galaxy at a time"},
    {"kaldo-explorer.version", KALDO_VERSION},
};

xmlrpc_c::value StringMap(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::map<std::string, xmlrpc_c::value> values;
  for (const auto& [key, text] : entries) values.emplace(key, xmlrpc_c::value_string(text));
  return xmlrpc_c::value_struct(values);
}

// The string at `key` of an XML-RPC struct; SampError when the answer has another shape.
std::string StringAt(const xmlrpc_c::value& answer, const std::string& key, const std::string& call) {
  try {
    const std::map<std::string, xmlrpc_c::value> fields = xmlrpc_c::value_struct(answer);
    const auto found = fields.find(key);
    if (found == fields.end()) throw SampError("The SAMP hub's answer to " + call + " lacks " + key);
    return xmlrpc_c::value_string(found->second);
  } catch (const girerr::error& e) {
    throw SampError("The SAMP hub's answer to " + call + " is not what SAMP prescribes: " + e.what());
  }
}

}  // namespace

struct SampClient::Connection {
  explicit Connection(const HubContact& hub, std::chrono::milliseconds timeout)
      : transport(xmlrpc_c::clientXmlTransport_curl::constrOpt()
                      .timeout(static_cast<unsigned>(timeout.count()))
                      .user_agent("KALDO Explorer")),
        client(&transport),
        where(hub.xmlrpcUrl),
        url(hub.xmlrpcUrl) {}

  // One XML-RPC call; every failure becomes a SampError that says which call and why.
  xmlrpc_c::value Call(const std::string& method, const xmlrpc_c::paramList& params) {
    xmlrpc_c::rpcPtr rpc(method, params);
    try {
      rpc->call(&client, &where);
    } catch (const girerr::error& e) {
      throw SampError("The SAMP hub at " + url + " did not answer " + method + ": " + e.what());
    }
    if (!rpc->isSuccessful())
      throw SampError("The SAMP hub refused " + method + ": " + rpc->getFault().getDescription());
    return rpc->getResult();
  }

  xmlrpc_c::clientXmlTransport_curl transport;
  xmlrpc_c::client_xml client;
  xmlrpc_c::carriageParm_curl0 where;
  std::string url;
};

SampClient::SampClient(HubContact hub, std::chrono::milliseconds timeout)
    : hub_(std::move(hub)), connection_(std::make_unique<Connection>(hub_, timeout)) {
  xmlrpc_c::paramList secret;
  secret.add(xmlrpc_c::value_string(hub_.secret));
  const xmlrpc_c::value registration = connection_->Call("samp.hub.register", secret);
  privateKey_ = StringAt(registration, "samp.private-key", "samp.hub.register");

  xmlrpc_c::paramList metadata;
  metadata.add(xmlrpc_c::value_string(privateKey_));
  metadata.add(StringMap({kMetadata.begin(), kMetadata.end()}));
  connection_->Call("samp.hub.declareMetadata", metadata);
}

SampClient::~SampClient() {
  if (privateKey_.empty()) return;
  try {
    xmlrpc_c::paramList key;
    key.add(xmlrpc_c::value_string(privateKey_));
    connection_->Call("samp.hub.unregister", key);
  } catch (const SampError&) {
    // The hub may have stopped first; there is nothing left to unregister from.
  }
}

std::vector<std::string> SampClient::NotifyAll(const Message& message) {
  xmlrpc_c::paramList params;
  params.add(xmlrpc_c::value_string(privateKey_));
  std::map<std::string, xmlrpc_c::value> fields{
      {"samp.mtype", xmlrpc_c::value_string(message.mtype)},
      {"samp.params", StringMap(message.params)},
  };
  params.add(xmlrpc_c::value_struct(fields));
  const xmlrpc_c::value answer = connection_->Call("samp.hub.notifyAll", params);
  std::vector<std::string> recipients;
  try {
    for (const xmlrpc_c::value& id : xmlrpc_c::value_array(answer).vectorValueValue())
      recipients.push_back(xmlrpc_c::value_string(id));
  } catch (const girerr::error& e) {
    throw SampError(std::string("The SAMP hub's answer to samp.hub.notifyAll is not a list of clients: ") + e.what());
  }
  for (std::string& recipient : recipients) recipient = NameOf(recipient);
  return recipients;
}

std::string SampClient::NameOf(const std::string& clientId) {
  try {
    xmlrpc_c::paramList params;
    params.add(xmlrpc_c::value_string(privateKey_));
    params.add(xmlrpc_c::value_string(clientId));
    return StringAt(connection_->Call("samp.hub.getMetadata", params), "samp.name", "samp.hub.getMetadata");
  } catch (const SampError&) {
    // The message went out; a client without a declared name is still named by its id.
    return clientId;
  }
}

}  // namespace kaldo::samp
