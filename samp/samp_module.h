// The XML-RPC module (hub_session.h, callback_server.h), loaded at its first use and kept to the
// end of the process.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "callback_server.h"
#include "hub_session.h"

namespace kaldo::samp {

struct SampModule {
  OpenHubSessionFunction openHubSession = nullptr;
  StartCallbackServerFunction startCallbackServer = nullptr;
};

// Throws SampError, saying to reinstall, when the module cannot be loaded.
const SampModule& LoadSampModule();

// samp.icon.url and samp.documentation.url: file URLs of the installed icon and documentation
// folder, found relative to the running program as the module is.
std::vector<std::pair<std::string, std::string>> InstalledMetadata();

}  // namespace kaldo::samp
