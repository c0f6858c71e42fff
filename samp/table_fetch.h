// Reading a table that another SAMP tool names by URL: which addresses are read at all (files of
// this machine, http: on the loopback address, as TOPCAT serves its tables) and the bounds on
// reading them, so that a caller cannot have this program fetch from elsewhere or read without end.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kaldo::samp {

struct TableLimits {
  std::uint64_t maxBytes = std::uint64_t{256} << 20;
  std::size_t maxRows = 1'000'000;
  // The whole of an http: transfer, connection included.
  std::chrono::milliseconds timeout{10000};
  // When it turns true (from any thread), a transfer under way gives up within a tenth of a
  // second. Must outlive the call.
  const std::atomic<bool>* abandon = nullptr;
};

struct TableSource {
  enum class Kind { kFile, kHttp };
  Kind kind = Kind::kFile;
  std::string location;  // the absolute path of a file, or the http: URL
};

// The full path of the file a file: URL of this machine names, in any of the forms
// ReadableTableSource takes; none for any other URL.
std::optional<std::string> FileUrlPath(std::string_view url);

// Where the table at `url` is read from: a file: URL of this machine ("file:/p", "file:///p",
// "file://localhost/p", percent-decoded) or an http: URL whose host is 127.0.0.0/8, [::1] or
// localhost. Throws TableUrlError, naming the URL, for anything else (another host, https:,
// ftp:, a relative path).
TableSource ReadableTableSource(std::string_view url);

// The bytes of the table at `url`, refused as ReadableTableSource says. A file is refused by its
// size before it is read; an http: transfer is cut off at the size limit or the timeout, follows
// no redirection and uses no proxy. Throws TableUrlError, TableSizeError (over maxBytes) or
// TableReadError (cannot be read, HTTP status other than 200, timeout), each naming the URL.
// Loads the HTTP module at the first http: URL.
std::string FetchTable(std::string_view url, const TableLimits& limits);

}  // namespace kaldo::samp
