// The HTTP GET of a table from a loopback address, in the SAMP module with the rest of the code
// that needs libcurl (see http_get.h).
#include <curl/curl.h>

#include <charconv>
#include <mutex>
#include <string_view>
#include <type_traits>

#include "http_get.h"
#include "loopback_request.h"

namespace kaldo::samp {

namespace {

// What libcurl's callbacks share with Get: Collect and CheckPeer can only stop the transfer, so
// they leave the reason here for Get to read afterwards.
struct Transfer {
  std::string* body;
  std::uint64_t maxBytes;
  bool tooLarge = false;
  bool offLoopback = false;
};

// Returning fewer bytes than were offered makes libcurl end the transfer. With a limit of 10 and 8
// bytes held, a piece of 3 is refused whole, while a piece of 2 still fits.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* into) {
  auto& transfer = *static_cast<Transfer*>(into);
  if (transfer.body->size() + size * count > transfer.maxBytes) {
    transfer.tooLarge = true;
    return 0;
  }
  transfer.body->append(data, size * count);
  return size * count;
}

// The last word before the request leaves: the address the name was resolved to and connected to
// must be this machine's loopback one, whatever the URL's host looked like.
int CheckPeer(void* into, char* primaryIp, char*, int, int) {
  const std::string_view ip(primaryIp);
  const bool loopback = ip.starts_with("127.") || ip == "::1";
  if (!loopback) static_cast<Transfer*>(into)->offLoopback = true;
  return loopback ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

// Gives the shortest form of the number: 1500 becomes "1.5 s" and 2000 becomes "2 s".
std::string SecondsText(long milliseconds) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(milliseconds) / 1000.0);
  return std::string(buffer, ec == std::errc() ? end : buffer) + " s";
}

// Ends the transfer whatever way it leaves.
class Handles {
 public:
  Handles() : easy(curl_easy_init()), multi(curl_multi_init()) {}
  ~Handles() {
    // The easy handle has to leave the multi handle before either is freed.
    if (multi != nullptr && easy != nullptr) curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    curl_easy_cleanup(easy);
  }
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
  CURL* easy;
  CURLM* multi;
};

HttpGetOutcome Get(const std::string& url, std::uint64_t maxBytes, long timeoutMilliseconds,
                   const std::atomic<bool>* abandon, std::string& body, std::string& error) {
  // Transfers may start on several threads; libcurl's global set-up runs once, and the others wait
  // for it.
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  body.clear();
  Handles handles;
  if (handles.easy == nullptr || handles.multi == nullptr) {
    error = "the HTTP client could not start";
    return HttpGetOutcome::kFailed;
  }
  CURL* easy = handles.easy;
  Transfer transfer{&body, maxBytes};
  SetLoopbackRequestOptions(easy, url, timeoutMilliseconds);
  curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &CheckPeer);
  curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);
  // Stops a transfer whose declared length is already over the limit; Collect counts the bytes of
  // one that declares none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);

  curl_multi_add_handle(handles.multi, easy);
  int running = 1;
  for (;;) {
    curl_multi_perform(handles.multi, &running);
    if (running == 0) break;
    // Tested after each step that leaves the transfer running; the poll below waits 50 ms at most,
    // so a silent server does not delay giving up.
    if (abandon != nullptr && abandon->load()) {
      error = "the transfer was given up";
      return HttpGetOutcome::kFailed;
    }
    curl_multi_poll(handles.multi, nullptr, 0, 50, nullptr);
  }
  CURLcode result = CURLE_OK;
  int left = 0;
  // curl_multi_perform tells only that the transfer ended; how it ended is in this message.
  while (const CURLMsg* done = curl_multi_info_read(handles.multi, &left))
    if (done->msg == CURLMSG_DONE) result = done->data.result;

  // Comes before the switch because Collect's refusal arrives as a write error, which would
  // otherwise be reported as a plain failure.
  if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    return HttpGetOutcome::kTooLarge;
  }
  switch (result) {
    case CURLE_OK: {
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      // Redirects are not followed, so a 302 ends up here as an error with its status.
      if (status == 200) return HttpGetOutcome::kOk;
      error = "the server answered with HTTP status " + std::to_string(status);
      break;
    }
    case CURLE_OPERATION_TIMEDOUT:
      error = "it did not arrive within " + SecondsText(timeoutMilliseconds);
      break;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
      error = "nothing answers there";
      break;
    case CURLE_ABORTED_BY_CALLBACK:
      if (transfer.offLoopback) {
        error = "its host is not this machine's loopback address";
        break;
      }
      [[fallthrough]];
    default:
      error = curl_easy_strerror(result);
      break;
  }
  // What arrived before the failure, such as the page of a 404, must not be taken for a table.
  body.clear();
  return HttpGetOutcome::kFailed;
}

}  // namespace

}  // namespace kaldo::samp

extern "C" __attribute__((visibility("default"))) kaldo::samp::HttpGetOutcome KaldoHttpGet(
    const std::string& url, std::uint64_t maxBytes, long timeoutMilliseconds, const std::atomic<bool>* abandon,
    std::string& body, std::string& error) noexcept {
  // A signature that drifts from the type in http_get.h fails to compile here; a lookup by symbol
  // name could not notice it.
  static_assert(std::is_same_v<decltype(&KaldoHttpGet), kaldo::samp::HttpGetFunction>);
  try {
    return kaldo::samp::Get(url, maxBytes, timeoutMilliseconds, abandon, body, error);
  } catch (const std::exception& e) {
    body.clear();
    error = e.what();
    return kaldo::samp::HttpGetOutcome::kFailed;
  }
}
