// The libcurl options every HTTP request of the SAMP module sets, to the hub or for a table: one
// place for what keeps a request where its URL says and within its time.
#pragma once

#include <curl/curl.h>

#include <string>

namespace kaldo::samp {

// The URL, a bound on the whole exchange, and neither proxy nor redirection nor any protocol but
// plain http: hub secrets, private keys and table requests go where the URL says and nowhere else.
inline void SetLoopbackRequestOptions(CURL* easy, const std::string& url, long timeoutMilliseconds) {
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "KALDO Explorer");
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMilliseconds);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMilliseconds);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http");
}

}  // namespace kaldo::samp
