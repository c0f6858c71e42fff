/*
 * Turns one XML-RPC request body into the text to answer with and, when it carries something to
 * act on, a ReceivedMessage. HandleCallback parses the body, checks the key, then the method and
 * its parameters, and leaves reading the message itself to ReadMessage. The first check that fails
 * ends the work with a Fault, which has no message.
 */
#include "callback_request.h"

namespace kaldo::samp {

namespace {

// The codes are this client's own; SAMP gives faults no meaning beyond their text.
constexpr int kFaultNotXmlRpc = 1;
constexpr int kFaultWrongKey = 2;
constexpr int kFaultBadCall = 3;

// Takes as long for every key of a length, so that the time of a refusal says nothing of the key.
bool SameKey(const std::string& given, const std::string& key) {
  // Two empty strings would compare equal, so without this test a call with an empty key would
  // pass while the client has none.
  if (key.empty() || given.size() != key.size()) return false;
  unsigned char differs = 0;
  for (std::size_t k = 0; k < key.size(); ++k) differs |= static_cast<unsigned char>(given[k] ^ key[k]);
  return differs == 0;
}

// The pointer leads into `call` and lasts no longer than it; null stands for a parameter that is
// missing or no string.
const std::string* StringParam(const XmlRpcCall& call, std::size_t index) {
  if (index >= call.params.size() || call.params[index].kind != XmlRpcValue::Kind::kString) return nullptr;
  return &call.params[index].text;
}

CallbackOutcome Fault(int code, const std::string& text) { return {XmlRpcFaultText(code, text), std::nullopt}; }

}  // namespace

CallbackOutcome HandleCallback(std::string_view body, const std::string& privateKey, std::int64_t maxRows) {
  XmlRpcCall call;
  try {
    call = ParseXmlRpcCall(body);
  } catch (const XmlRpcError& e) {
    return Fault(kFaultNotXmlRpc, std::string("The request is not an XML-RPC call: ") + e.what());
  }
  const std::string* key = StringParam(call, 0);
  if (key == nullptr || !SameKey(*key, privateKey))
    return Fault(kFaultWrongKey, "The call does not carry this client's private key");

  const bool isCall = call.method == "samp.client.receiveCall";
  if (call.method == "samp.client.receiveResponse") return {XmlRpcResponseText({}), std::nullopt};
  if (!isCall && call.method != "samp.client.receiveNotification")
    return Fault(kFaultBadCall, "This client has no method " + call.method);
  // A call has key, sender, message id and message, so its struct is at index 3 of 4 parameters; a
  // notification has no id, hence index 2 of 3.
  const std::size_t messageAt = isCall ? 3 : 2;
  const std::string* sender = StringParam(call, 1);
  const std::string* msgId = isCall ? StringParam(call, 2) : nullptr;
  // An empty id is refused because an empty msgId marks a notification further on. The size is
  // tested before the last index is used.
  if (sender == nullptr || (isCall && (msgId == nullptr || msgId->empty())) || call.params.size() != messageAt + 1 ||
      call.params[messageAt].kind != XmlRpcValue::Kind::kStruct)
    return Fault(kFaultBadCall, call.method + " takes a private key, a sender id, " + (isCall ? "a message id, " : "") +
                                    "and a message struct");
  const XmlRpcValue& message = call.params[messageAt];
  const auto mtype = message.members.find("samp.mtype");
  if (mtype == message.members.end() || mtype->second.kind != XmlRpcValue::Kind::kString || mtype->second.text.empty())
    return Fault(kFaultBadCall, "The message has no samp.mtype");
  const auto params = message.members.find("samp.params");
  // Absent samp.params are read as an empty struct.
  XmlRpcValue noParams;
  noParams.kind = XmlRpcValue::Kind::kStruct;
  ReceivedMessage received{
      mtype->second.text, *sender, isCall ? *msgId : "",
      ReadMessage(mtype->second.text, params == message.members.end() ? noParams : params->second, maxRows)};
  return {XmlRpcResponseText({}), std::move(received)};
}

}  // namespace kaldo::samp
