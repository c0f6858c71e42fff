/*
 * Turns the URL of a table into its bytes. FetchTable first has ReadableTableSource sort the URL
 * into a local path or a loopback http: address; anything else throws there, before the table is
 * opened or the HTTP module is looked up. A path then goes to ReadFile and a URL to a function
 * taken from the SAMP module, both under the same byte limit. Error texts quote the URL as the
 * caller gave it, not the form with its scheme lowered.
 */
#include "table_fetch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

#include "catalogue/errors.h"
#include "catalogue/file_open.h"
#include "http_get.h"
#include "hub_location.h"
#include "samp_module.h"
#include "table_errors.h"

namespace kaldo::samp {

namespace {

std::string Quoted(std::string_view url) { return "\"" + QuotableText(url) + "\""; }

std::string TooLarge(std::string_view url, std::uint64_t maxBytes) {
  return "The table at " + Quoted(url) + " is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

std::string ReadFile(std::string_view url, const std::string& path, std::uint64_t maxBytes) {
  std::string bytes;
  try {
    const ReadOnlyFile file(path);
    struct stat st {};
    // The size comes from the open descriptor and not from the path, so it belongs to the file the
    // loop reads even if the path is replaced meanwhile.
    if (::fstat(file.fd(), &st) != 0)
      throw TableReadError("The table at " + Quoted(url) + " cannot be read: " + std::strerror(errno));
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) throw TableSizeError(TooLarge(url, maxBytes));
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t filled = 0;
    // A file that grows while it is read is read as far as its size said, and no farther.
    while (filled < bytes.size()) {
      const ssize_t got = ::read(file.fd(), bytes.data() + filled, bytes.size() - filled);
      // A signal can interrupt the read before any byte arrives; that is no failure, so the read
      // is repeated.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw TableReadError("The table at " + Quoted(url) + " cannot be read: " + std::strerror(errno));
      // The file became shorter after its size was taken. The resize below then drops the unfilled
      // tail, which would otherwise reach the parser as zero bytes.
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
  } catch (const FileOpenError& e) {
    throw TableReadError("The table at " + Quoted(url) + " cannot be read: " + e.what());
  }
  return bytes;
}

std::string LowerScheme(std::string_view url) {
  // Schemes are case-insensitive; everything after them is taken as written.
  std::string normal(url);
  const std::size_t colon = normal.find(':');
  if (colon != std::string::npos)
    std::transform(normal.begin(), normal.begin() + static_cast<std::ptrdiff_t>(colon), normal.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return normal;
}

}  // namespace

std::optional<std::string> FileUrlPath(std::string_view url) {
  std::string normal = LowerScheme(url);
  // Java writes a file's URL with one slash ("file:/tmp/t.vot").
  if (normal.starts_with("file:/") && !normal.starts_with("file://")) normal.insert(5, "//");
  std::optional<std::string> path = LocalPathOf(normal);
  // A relative path would be resolved against the working directory, so it counts as no path at
  // all.
  if (path && !path->starts_with('/')) return std::nullopt;
  return path;
}

TableSource ReadableTableSource(std::string_view url) {
  const std::string normal = LowerScheme(url);
  if (normal.starts_with("file:")) {
    if (std::optional<std::string> path = FileUrlPath(url)) return {TableSource::Kind::kFile, std::move(*path)};
    throw TableUrlError("The table at " + Quoted(url) +
                        " is not read: a file: URL must name a file of this machine by its full path");
  }
  if (IsLoopbackUrl(normal)) return {TableSource::Kind::kHttp, normal};
  // An http: URL that gets here has failed the loopback test above; it is told apart only for a
  // more exact message.
  if (normal.starts_with("http:"))
    throw TableUrlError("The table at " + Quoted(url) +
                        " is not read: tables are fetched over http: only from this machine's loopback address "
                        "(127.0.0.1, [::1] or localhost)");
  throw TableUrlError("The table at " + Quoted(url) +
                      " is not read: only file: URLs of this machine and http: URLs on its loopback address are");
}

std::string FetchTable(std::string_view url, const TableLimits& limits) {
  const TableSource source = ReadableTableSource(url);
  if (source.kind == TableSource::Kind::kFile) return ReadFile(url, source.location, limits.maxBytes);

  // The cast is unchecked: HttpGetFunction must match the function exported under kHttpGetSymbol,
  // or the call is undefined.
  const auto get = reinterpret_cast<HttpGetFunction>(SampModuleSymbol(kHttpGetSymbol));
  std::string body;
  std::string error;
  switch (get(source.location, limits.maxBytes, static_cast<long>(limits.timeout.count()), limits.abandon, body,
              error)) {
    case HttpGetOutcome::kOk:
      return body;
    case HttpGetOutcome::kTooLarge:
      throw TableSizeError(TooLarge(url, limits.maxBytes));
    case HttpGetOutcome::kFailed:
      break;
  }
  throw TableReadError("The table at " + Quoted(url) + " could not be fetched: " + error);
}

}  // namespace kaldo::samp
