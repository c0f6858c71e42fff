// The XML-RPC module (hub_session.h, callback_server.h), loaded at its first use and kept to the
// end of the process.
#pragma once

#include "callback_server.h"
#include "hub_session.h"

namespace kaldo::samp {

struct SampModule {
  OpenHubSessionFunction openHubSession = nullptr;
  StartCallbackServerFunction startCallbackServer = nullptr;
};

// Throws SampError, saying to reinstall, when the module cannot be loaded.
const SampModule& LoadSampModule();

}  // namespace kaldo::samp
