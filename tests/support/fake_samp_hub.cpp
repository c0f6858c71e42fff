/*
 * Plays a SAMP hub with a fixed set of tools, over the HTTP server of CannedHub. Respond parses
 * each XML-RPC call, records it, updates the registered callers or the tables taken, and returns a
 * result, a fault or silence. It runs on the server's thread while tests read the records from
 * theirs, so both sides take the same mutex and the accessors return copies.
 */
#include "fake_samp_hub.h"

#include <xmlrpc-c/base.hpp>
#include <xmlrpc-c/girerr.hpp>
#include <xmlrpc-c/xml.hpp>

#include <algorithm>

namespace kaldo::testing {

namespace {

using Fields = std::map<std::string, xmlrpc_c::value>;

// Faults travel this way too, inside an HTTP 200 reply, as XML-RPC has it.
std::string Reply(const xmlrpc_c::rpcOutcome& outcome) {
  std::string xml;
  xmlrpc_c::xml::generateResponse(outcome, &xml);
  return CannedHub::XmlReply(xml);
}

xmlrpc_c::value Text(const std::string& text) { return xmlrpc_c::value_string(text); }

// The SAMP-level answer of a tool. A tool's refusal is a successful XML-RPC call whose status is
// samp.error, not a fault.
xmlrpc_c::value Response(const std::string& status, const std::string& error) {
  Fields fields{{"samp.status", Text(status)}, {"samp.result", xmlrpc_c::value_struct(Fields{})}};
  if (!error.empty()) fields.emplace("samp.error", xmlrpc_c::value_struct(Fields{{"samp.errortxt", Text(error)}}));
  return xmlrpc_c::value_struct(fields);
}

}  // namespace

// `server_` starts its thread while being constructed, and that thread calls Respond, so the
// members Respond uses must be declared ahead of it.
FakeSampHub::FakeSampHub(std::vector<FakeTool> tools, Silence silence)
    : tools_(std::move(tools)),
      silence_(silence),
      server_([this](const std::string& body) { return Respond(body); }) {}

std::vector<std::string> FakeSampHub::registeredNames() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  // A caller that has registered but not yet declared metadata appears with an empty name.
  for (const auto& [key, caller] : callers_) names.push_back(caller.name);
  return names;
}

std::vector<std::string> FakeSampHub::methods() const {
  const std::lock_guard lock(mutex_);
  return methods_;
}

std::vector<std::string> FakeSampHub::tablesTaken(const std::string& tool) const {
  const std::lock_guard lock(mutex_);
  const auto found = taken_.find(tool);
  return found == taken_.end() ? std::vector<std::string>() : found->second;
}

std::vector<std::string> FakeSampHub::tableUrlsTaken(const std::string& tool) const {
  const std::lock_guard lock(mutex_);
  const auto found = urls_.find(tool);
  return found == urls_.end() ? std::vector<std::string>() : found->second;
}

std::vector<FakeSampHub::Caller> FakeSampHub::callers() const {
  const std::lock_guard lock(mutex_);
  std::vector<Caller> callers;
  for (const auto& [key, caller] : callers_) callers.push_back(caller);
  return callers;
}

std::vector<FakeSampHub::ReplyMade> FakeSampHub::replies() const {
  const std::lock_guard lock(mutex_);
  return replies_;
}

std::optional<std::string> FakeSampHub::Respond(const std::string& body) {
  std::string method;
  xmlrpc_c::paramList params;
  try {
    xmlrpc_c::xml::parseCall(body, &method, &params);
  } catch (const girerr::error& e) {
    // Returns before the call is recorded, so unparsable requests do not show up in methods().
    return Reply(xmlrpc_c::rpcOutcome(xmlrpc_c::fault(e.what(), xmlrpc_c::fault::CODE_PARSE)));
  }
  const std::lock_guard lock(mutex_);
  methods_.push_back(method);
  const auto fault = [](const std::string& why) { return Reply(xmlrpc_c::rpcOutcome(xmlrpc_c::fault(why))); };
  // Decides on silence after the handler has done its work, so an unanswered call still leaves its
  // records. Faults do not pass through here and are sent whatever the silence.
  const auto answer = [this, &method](const xmlrpc_c::value& result) -> std::optional<std::string> {
    const bool registered = std::count(methods_.begin(), methods_.end(), "samp.hub.register") > 0;
    const bool declared = std::count(methods_.begin(), methods_.end(), "samp.hub.declareMetadata") > 0;
    const bool subscribed = std::count(methods_.begin(), methods_.end(), "samp.hub.declareSubscriptions") > 0;
    // A client that others call asks for the names of the clients there as it registers.
    const bool registering = method == "samp.hub.declareSubscriptions" || method == "samp.hub.getRegisteredClients" ||
                             method == "samp.hub.getMetadata";
    // The current method is already in `methods_`, so the call that triggers the silence needs its
    // own exemption to be answered. The history covers all callers: under kAfterSubscriptions, a
    // second client's register gets no answer once the first has subscribed.
    if ((silence_ == Silence::kAfterSubscriptions && subscribed && !registering) ||
        (silence_ == Silence::kAfterRegister && registered && method != "samp.hub.register") ||
        (silence_ == Silence::kAfterMetadata && declared && method != "samp.hub.declareMetadata" &&
         method != "samp.hub.register"))
      return std::nullopt;
    return Reply(xmlrpc_c::rpcOutcome(result));
  };
  try {
    if (method == "samp.hub.register") {
      // The count only goes up, so a key is not handed out again after its owner unregisters.
      const std::string number = std::to_string(++registrations_);
      callers_["key-" + number] = {"key-" + number, "caller-" + number, "", {}, "", {}};
      return answer(xmlrpc_c::value_struct(Fields{{"samp.private-key", Text("key-" + number)},
                                                  {"samp.self-id", Text("caller-" + number)},
                                                  {"samp.hub-id", Text("hub")}}));
    }
    // Whatever follows registration must carry the private key first; after unregister the key is
    // gone and gives a fault.
    const auto caller = callers_.find(params.getString(0));
    if (caller == callers_.end()) return fault("unknown private key");
    if (method == "samp.hub.declareMetadata") {
      const Fields metadata = params.getStruct(1);
      if (const auto name = metadata.find("samp.name"); name != metadata.end())
        caller->second.name = xmlrpc_c::value_string(name->second);
      // Merges into what was declared before: keys not sent again keep their values, whereas
      // declareSubscriptions replaces its whole list.
      for (const auto& [key, value] : metadata) caller->second.metadata[key] = xmlrpc_c::value_string(value);
      return answer(Text(""));
    }
    if (method == "samp.hub.setXmlrpcCallback") {
      caller->second.callbackUrl = params.getString(1);
      return answer(Text(""));
    }
    if (method == "samp.hub.declareSubscriptions") {
      caller->second.subscriptions.clear();
      for (const auto& [mtype, ignored] : params.getStruct(1)) caller->second.subscriptions.push_back(mtype);
      return answer(Text(""));
    }
    if (method == "samp.hub.reply") {
      const Fields response = params.getStruct(2);
      // A response without samp.status makes at() throw, which becomes a fault below, and no reply
      // is recorded.
      ReplyMade reply{params.getString(1), xmlrpc_c::value_string(response.at("samp.status")), ""};
      if (const auto error = response.find("samp.error"); error != response.end())
        reply.errorText = xmlrpc_c::value_string(Fields(xmlrpc_c::value_struct(error->second)).at("samp.errortxt"));
      replies_.push_back(reply);
      return answer(Text(""));
    }
    if (method == "samp.hub.unregister") {
      callers_.erase(caller);
      return answer(Text(""));
    }
    if (method == "samp.hub.getRegisteredClients") {
      std::vector<xmlrpc_c::value> ids;
      // Ids come from positions in `tools_`: the first is "tool-0". Registered callers are not
      // listed.
      for (std::size_t k = 0; k < tools_.size(); ++k) ids.push_back(Text("tool-" + std::to_string(k)));
      return answer(xmlrpc_c::value_array(ids));
    }
    if (method == "samp.hub.getSubscribedClients") {
      const std::string mtype = params.getString(1);
      Fields subscribed;
      for (std::size_t k = 0; k < tools_.size(); ++k)
        if (std::count(tools_[k].mtypes.begin(), tools_[k].mtypes.end(), mtype) > 0)
          subscribed.emplace("tool-" + std::to_string(k), xmlrpc_c::value_struct(Fields{}));
      return answer(xmlrpc_c::value_struct(subscribed));
    }
    // The remaining methods name a client in their second parameter. It is looked up before the
    // method is checked, so an unknown method with an unknown id reports the client.
    const auto tool = [this, &params]() -> FakeTool* {
      const std::string id = params.getString(1);
      for (std::size_t k = 0; k < tools_.size(); ++k)
        if (id == "tool-" + std::to_string(k)) return &tools_[k];
      return nullptr;
    }();
    if (tool == nullptr) return fault("no such client");
    if (method == "samp.hub.getMetadata") return answer(xmlrpc_c::value_struct(Fields{{"samp.name", Text(tool->name)}}));
    if (method == "samp.hub.callAndWait") {
      const Fields message = params.getStruct(2);
      const Fields sent = xmlrpc_c::value_struct(message.at("samp.params"));
      std::string tableId;
      if (const auto id = sent.find("table-id"); id != sent.end()) tableId = xmlrpc_c::value_string(id->second);
      std::vector<std::string>& taken = taken_[tool->name];
      if (tool->answer == FakeTool::Answer::kAnswersAnError)
        return answer(Response("samp.error", "Cannot read the table"));
      // Looks at tables taken earlier: the first "t1" is accepted and listed, a second gets
      // samp.error and is not. Other accepting tools list it twice.
      if (tool->answer == FakeTool::Answer::kRefusesADuplicateTableId &&
          std::count(taken.begin(), taken.end(), tableId) > 0)
        return answer(Response("samp.error", "Duplicate table-id: table '" + tableId + "' has already been received"));
      // A message without a table-id is still answered samp.ok, but leaves no record. The URL is
      // noted, not fetched.
      if (!tableId.empty()) {
        taken.push_back(tableId);
        urls_[tool->name].push_back(xmlrpc_c::value_string(sent.at("url")));
      }
      return answer(Response("samp.ok", ""));
    }
    return fault("no such method: " + method);
  } catch (const girerr::error& e) {
    // Parameters that are missing or of the wrong type end up here, so a bad call gets a fault and
    // the server's thread lives on.
    return fault(e.what());
  } catch (const std::out_of_range& e) {
    return fault(e.what());
  }
}

}  // namespace kaldo::testing
