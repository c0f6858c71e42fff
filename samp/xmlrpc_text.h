// The XML-RPC of the calls the hub makes to this client: a call's text read into values, and the
// response or fault written back. pugixml reads it; a document with a DTD is refused outright, so
// no entity is ever declared, expanded or fetched.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kaldo::samp {

// A call that is not XML-RPC, or not a shape SAMP uses; what() says what is wrong with it.
class XmlRpcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The values SAMP passes: strings (every scalar is read as its text), arrays and structs.
struct XmlRpcValue {
  enum class Kind { kString, kArray, kStruct };
  Kind kind = Kind::kString;
  std::string text;
  std::vector<XmlRpcValue> items;
  std::map<std::string, XmlRpcValue> members;
};

struct XmlRpcCall {
  std::string method;
  std::vector<XmlRpcValue> params;
};

// Throws XmlRpcError for anything but a methodCall, for a DTD, and for values nested deeper than
// any SAMP message goes.
XmlRpcCall ParseXmlRpcCall(std::string_view body);

// A methodResponse carrying `value`.
std::string XmlRpcResponseText(const XmlRpcValue& value);

// A methodResponse carrying a fault with `code` and `text`.
std::string XmlRpcFaultText(int code, const std::string& text);

}  // namespace kaldo::samp
