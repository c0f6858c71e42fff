// The callable client's HTTP server, built into the XML-RPC module (callback_server.h):
// cpp-httplib on the loopback address, one request per connection.
#include <httplib.h>

#include <atomic>
#include <thread>
#include <type_traits>

#include "callback_server.h"

namespace kaldo::samp {

namespace {

class HttplibCallbackServer final : public CallbackServer {
 public:
  HttplibCallbackServer(CallbackHandler handler, std::size_t maxBody) : handler_(std::move(handler)) {
    // The hub's calls are few and each one is answered at once: two threads are plenty.
    server_.new_task_queue = [] { return new httplib::ThreadPool(2); };
    server_.set_payload_max_length(maxBody);
    // A caller that connects and then keeps silent holds a thread, and the stopping of the server,
    // for a second at most.
    server_.set_keep_alive_max_count(1);
    server_.set_keep_alive_timeout(1);
    server_.set_read_timeout(1, 0);
    server_.set_write_timeout(1, 0);
    server_.Post("/xmlrpc", [this](const httplib::Request& request, httplib::Response& response) {
      response.set_content(handler_(request.body), "text/xml");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("no port on the loopback address is free");
    thread_ = std::thread([this] {
      server_.listen_after_bind();
      listened_ = true;
    });
  }

  ~HttplibCallbackServer() override {
    // A stop before the server runs would be lost, and the thread would listen on for ever.
    while (!server_.is_running() && !listened_) std::this_thread::yield();
    server_.stop();
    thread_.join();
  }

  std::string url() const override { return "http://127.0.0.1:" + std::to_string(port_) + "/xmlrpc"; }

 private:
  CallbackHandler handler_;
  httplib::Server server_;
  int port_ = 0;
  std::atomic<bool> listened_{false};
  std::thread thread_;
};

}  // namespace

}  // namespace kaldo::samp

extern "C" __attribute__((visibility("default"))) kaldo::samp::CallbackServer* KaldoStartCallbackServer(
    kaldo::samp::CallbackHandler handler, std::size_t maxBody, std::string& error) noexcept {
  static_assert(std::is_same_v<decltype(&KaldoStartCallbackServer), kaldo::samp::StartCallbackServerFunction>);
  try {
    return new kaldo::samp::HttplibCallbackServer(std::move(handler), maxBody);
  } catch (const std::exception& e) {
    error = std::string("The SAMP client cannot listen for the hub's calls: ") + e.what();
    return nullptr;
  }
}
