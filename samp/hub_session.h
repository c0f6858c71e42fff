// The seam between the SAMP client and the module that speaks XML-RPC to the hub. The module is
// loaded at the first exchange, so a program that sends nothing never loads the HTTP stack.
#pragma once

#include <string>
#include <vector>

#include "hub_location.h"
#include "samp_client.h"

namespace kaldo::samp {

// One registration with the hub. Nothing throws across the seam: failures come back as text.
class HubSession {
 public:
  // Unregisters; a hub that has gone away meanwhile is no failure at this point.
  virtual ~HubSession() = default;
  // The names of the clients that got `message` (samp.name, or the client id where one declared
  // none); on failure, empty with `error` saying which call failed and why.
  virtual std::vector<std::string> NotifyAll(const Message& message, std::string& error) noexcept = 0;
};

// Registers at `hub` and declares the metadata; null with `error` set when that fails.
using OpenHubSessionFunction = HubSession* (*)(const HubContact& hub, long timeoutMilliseconds,
                                               std::string& error) noexcept;

// Installed in a folder of the program's own, found relative to the running program.
inline constexpr const char* kHubSessionModule = "kaldo-samp-xmlrpc.so";
inline constexpr const char* kOpenHubSessionSymbol = "KaldoOpenHubSession";

}  // namespace kaldo::samp
