// A caller of the SAMP client's own server, as a hub or a hostile program would call it: one HTTP
// POST on the loopback interface, its status and its answer.
#pragma once

#include <string>
#include <utility>

namespace kaldo::testing {

// The HTTP status (0 when nothing answered) and the body of the answer.
std::pair<long, std::string> HttpPost(const std::string& url, const std::string& body);

// The XML-RPC call the hub makes to a client: samp.client.receiveCall (with `msgId`) or
// samp.client.receiveNotification (without), from "tool-0", carrying `key`; `params` are the
// message's samp.params members as XML (SampParam).
std::string SampCallBody(const std::string& key, const std::string& msgId, const std::string& mtype,
                         const std::string& params);

// A samp.params member whose value is the string `text`.
std::string SampParam(const std::string& name, const std::string& text);

}  // namespace kaldo::testing
