/*
 * Sends one POST through libcurl and gathers the answer, and builds by plain string joining the
 * XML-RPC body such a POST carries. SampParam makes the members that SampCallBody wraps as the
 * message's parameters.
 */
#include "http_post.h"

#include <curl/curl.h>

namespace kaldo::testing {

namespace {

// The text goes in unescaped, so any markup in it becomes part of the XML.
std::string Value(const std::string& text) { return "<value><string>" + text + "</string></value>"; }

// libcurl may hand over the body in several pieces, hence the append; returning another count than
// it gave aborts the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* into) {
  static_cast<std::string*>(into)->append(data, size * count);
  return size * count;
}

}  // namespace

std::pair<long, std::string> HttpPost(const std::string& url, const std::string& body) {
  CURL* curl = curl_easy_init();
  std::string answer;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  // libcurl does not copy the body, which must outlive the transfer; the explicit size lets it
  // hold zero bytes.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  long status = 0;
  // A failed transfer leaves status at 0.
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  return {status, answer};
}

std::string SampCallBody(const std::string& key, const std::string& msgId, const std::string& mtype,
                         const std::string& params) {
  return "<?xml version=\"1.0\"?><methodCall><methodName>samp.client.receive" +
         std::string(msgId.empty() ? "Notification" : "Call") + "</methodName><params><param>" + Value(key) +
         "</param><param>" + Value("tool-0") + "</param>" +
         (msgId.empty() ? "" : "<param>" + Value(msgId) + "</param>") +
         "<param><value><struct><member><name>samp.mtype</name>" + Value(mtype) +
         "</member><member><name>samp.params</name><value><struct>" + params +
         "</struct></value></member></struct></value></param></params></methodCall>";
}

std::string SampParam(const std::string& name, const std::string& text) {
  return "<member><name>" + name + "</name>" + Value(text) + "</member>";
}

}  // namespace kaldo::testing
