// What this client does with one HTTP request from the hub: the XML-RPC call read, its private key
// checked, its message read into a ReceivedMessage, and the text to answer the hub with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "received_message.h"

namespace kaldo::samp {

struct CallbackOutcome {
  // The XML-RPC response or fault to send back at once.
  std::string response;
  // The message to act on; none when the call was refused with a fault, or told nothing.
  std::optional<ReceivedMessage> message;
};

// `privateKey` is the key the hub gave this client; a call that does not carry it (and every
// call while it is empty) gets a fault and no message.
CallbackOutcome HandleCallback(std::string_view body, const std::string& privateKey, std::int64_t maxRows);

}  // namespace kaldo::samp
