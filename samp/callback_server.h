// The seam between the callable client and the HTTP server it answers the hub on, which lives in
// the XML-RPC module (hub_session.h) with the rest of the HTTP stack.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kaldo::samp {

// An HTTP server on the loopback address, on a port the system chose, answering POSTs to /xmlrpc
// on threads of its own. The handler gets each request's body and returns the XML to answer
// with; it runs on those threads. Destroying the server stops it: no handler runs after that.
class CallbackServer {
 public:
  virtual ~CallbackServer() = default;
  // http://127.0.0.1:PORT/xmlrpc
  virtual std::string url() const = 0;
};

using CallbackHandler = std::function<std::string(const std::string& body)>;

// Bodies over `maxBody` bytes are refused (HTTP 413) unread. Null with `error` set when no port
// can be had.
using StartCallbackServerFunction = CallbackServer* (*)(CallbackHandler handler, std::size_t maxBody,
                                                        std::string& error) noexcept;

inline constexpr const char* kStartCallbackServerSymbol = "KaldoStartCallbackServer";

}  // namespace kaldo::samp
