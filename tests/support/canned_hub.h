// A stand-in for a SAMP hub on the loopback interface that answers every HTTP request with one
// canned reply, or never answers at all: the misbehaving hubs the client must survive. It can
// also leave each answer to a function of the request, for hubs that play along.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace kaldo::testing {

class CannedHub {
 public:
  // `reply` is sent whole (status line, headers and body) after each request's headers arrive;
  // an empty reply means the connection is accepted and left unanswered.
  explicit CannedHub(const std::string& reply);
  // The reply to each request comes from `respond`, given the request's body, on the hub's own
  // thread; none leaves that connection unanswered.
  using Responder = std::function<std::optional<std::string>(const std::string& body)>;
  explicit CannedHub(Responder respond);
  ~CannedHub();
  CannedHub(const CannedHub&) = delete;
  CannedHub& operator=(const CannedHub&) = delete;

  // http://127.0.0.1:PORT/xmlrpc
  std::string url() const;

  // How many connections it has accepted so far: a client counted here has read the lock file
  // and is waiting for this hub.
  int connections() const noexcept { return connections_; }

  // An HTTP 200 reply carrying `xml` as an XML-RPC response body.
  static std::string XmlReply(const std::string& xml);

 private:
  void Serve();

  Responder respond_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

}  // namespace kaldo::testing
