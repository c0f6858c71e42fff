/*
 * Accepts connections on a loopback port and serves them one after another on its own thread,
 * which the constructor starts once the socket is listening. A fixed reply is wrapped as a
 * responder, so both constructors lead to the same loop: read a request, pass its body on, send
 * the result or stay silent.
 */
#include "canned_hub.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace kaldo::testing {

CannedHub::CannedHub(const std::string& reply)
    : CannedHub(reply.empty() ? Responder([](const std::string&) { return std::optional<std::string>(); })
                              : Responder([reply](const std::string&) { return std::optional<std::string>(reply); })) {}

CannedHub::CannedHub(Responder respond) : respond_(std::move(respond)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so the system picks a free one and getsockname reads it back for url().
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot listen on the loopback interface");
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

CannedHub::~CannedHub() {
  // The flag must precede the join, or Serve would never end; the listener closes last because
  // Serve still polls it.
  stopping_ = true;
  thread_.join();
  ::close(listener_);
}

std::string CannedHub::url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/xmlrpc"; }

std::string CannedHub::XmlReply(const std::string& xml) {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(xml.size()) +
         "\r\nConnection: close\r\n\r\n" + xml;
}

void CannedHub::Serve() {
  std::vector<int> open;
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 20 ms timeout lets an idle loop notice `stopping_`.
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    open.push_back(connection);
    ++connections_;
    // The request's headers and body, read until the client has sent it all (it then waits).
    std::string request;
    char buffer[4096];
    pollfd reading{connection, POLLIN, 0};
    while (::poll(&reading, 1, 200) > 0) {
      const ssize_t got = ::read(connection, buffer, sizeof buffer);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
      const std::size_t headersEnd = request.find("\r\n\r\n");
      const std::size_t lengthAt = request.find("Content-Length: ");
      // With headers ending at 120 and a length of 50, the request is complete at 174 bytes.
      if (headersEnd != std::string::npos && lengthAt != std::string::npos &&
          request.size() >= headersEnd + 4 + std::stoul(request.substr(lengthAt + 16)))
        break;
    }
    const std::size_t headersEnd = request.find("\r\n\r\n");
    const std::optional<std::string> reply =
        respond_(headersEnd == std::string::npos ? std::string() : request.substr(headersEnd + 4));
    // The unanswered connection stays in `open`, so the client meets silence, not a close.
    if (!reply) continue;
    (void)!::send(connection, reply->data(), reply->size(), MSG_NOSIGNAL);
    ::shutdown(connection, SHUT_WR);
  }
  for (const int connection : open) ::close(connection);
}

}  // namespace kaldo::testing
