// The seam between the table reader and the HTTP GET in the SAMP module (see hub_session.h for why
// a module): libcurl fetches a table from a loopback address within a size and a time limit.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace kaldo::samp {

enum class HttpGetOutcome { kOk, kTooLarge, kFailed };

// Fetches `url` into `body`. kOk only for a whole answer with HTTP status 200; kTooLarge when it
// is longer than `maxBytes`; kFailed otherwise, with `error` saying why in a user's words
// ("nothing answers there").
// Connects to loopback addresses only; gives up after `timeoutMilliseconds`, or within a tenth
// of a second once `abandon` (may be null) turns true.
using HttpGetFunction = HttpGetOutcome (*)(const std::string& url, std::uint64_t maxBytes, long timeoutMilliseconds,
                                           const std::atomic<bool>* abandon, std::string& body,
                                           std::string& error) noexcept;

inline constexpr const char* kHttpGetSymbol = "KaldoHttpGet";

}  // namespace kaldo::samp
