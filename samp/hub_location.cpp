/*
 * Finds the hub's address and secret in the lock file, and judges whether an address is on the
 * loopback interface. FindHub reads the environment, has LockFilePath choose the file, reads it
 * and hands the text to ParseLockFile; failures along the way are reported as SampError with text
 * for the user. RequireLoopbackHub is a separate step that FindHub does not take, so the contact
 * it returns may lie on another host.
 */
#include "hub_location.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include "catalogue/errors.h"
#include "catalogue/file_open.h"

namespace kaldo::samp {

namespace {

constexpr std::string_view kLockUrlPrefix = "std-lockurl:";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

}  // namespace

std::optional<std::string> LocalPathOf(std::string_view url) {
  constexpr std::string_view kScheme = "file://";
  if (url.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  std::string_view rest = url.substr(kScheme.size());
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  rest.remove_prefix(slash);
  std::string path;
  for (std::size_t k = 0; k < rest.size(); ++k) {
    // Both digits must be there and be hex, else the percent sign is kept as it stands: "%2F"
    // becomes 2 * 16 + 15 = 47, a slash, while "%zz" and a final "%2" stay unchanged.
    if (rest[k] == '%' && k + 2 < rest.size() && HexValue(rest[k + 1]) >= 0 && HexValue(rest[k + 2]) >= 0) {
      path += static_cast<char>(HexValue(rest[k + 1]) * 16 + HexValue(rest[k + 2]));
      k += 2;
    } else {
      path += rest[k];
    }
  }
  // A decoded "%00" would end the path early in calls that take C strings, and another file than
  // the one named would be opened.
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return path;
}

// Judges the text alone, without resolving a name, and takes the scheme in lower case only.
bool IsLoopbackUrl(std::string_view url) {
  constexpr std::string_view kScheme = "http://";
  if (url.substr(0, kScheme.size()) != kScheme) return false;
  std::string_view authority = url.substr(kScheme.size());
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // Credentials before the host could make a loopback-looking name point elsewhere.
  if (authority.find('@') != std::string_view::npos) return false;
  // The brackets keep the colons of an IPv6 address apart from the port's: "[::1]:8080" passes and
  // "[::1]x" does not.
  if (authority.substr(0, 1) == "[") return authority.substr(0, 5) == "[::1]" && (authority.size() == 5 || authority[5] == ':');
  const std::string_view host = authority.substr(0, authority.find(':'));
  if (host == "localhost") return true;
  // A dotted IPv4 address of 127.0.0.0/8: four numbers, the first 127.
  int parts = 0;
  std::size_t start = 0;
  while (start <= host.size()) {
    const std::size_t dot = std::min(host.find('.', start), host.size());
    const std::string_view part = host.substr(start, dot - start);
    // At most three digits get as far as std::stoi, which therefore cannot throw.
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string_view::npos ||
        std::stoi(std::string(part)) > 255)
      return false;
    if (parts == 0 && part != "127") return false;
    ++parts;
    start = dot + 1;
  }
  return parts == 4;
}

void RequireLoopbackHub(const HubContact& hub) {
  if (IsLoopbackUrl(hub.xmlrpcUrl)) return;
  throw SampError("The SAMP hub at " + hub.xmlrpcUrl + (hub.lockFile.empty() ? "" : " (named by " + hub.lockFile + ")") +
                  " is not on this machine's loopback address, so KALDO Explorer does not contact it; to allow a "
                  "hub elsewhere, give kaldo samp --allow-remote-hub, or for the viewer set allowRemoteHub=true "
                  "in the [samp] settings or KALDO_SAMP_ALLOW_REMOTE_HUB=1");
}

std::filesystem::path LockFilePath(std::optional<std::string_view> sampHub, std::optional<std::string_view> home) {
  // An empty SAMP_HUB counts as unset; one that is set but unusable throws and does not fall back
  // to HOME.
  if (sampHub && !sampHub->empty()) {
    if (sampHub->substr(0, kLockUrlPrefix.size()) != kLockUrlPrefix)
      throw SampError("SAMP_HUB names a hub profile other than the Standard Profile: " + std::string(*sampHub));
    const std::string_view url = sampHub->substr(kLockUrlPrefix.size());
    const std::optional<std::string> path = LocalPathOf(url);
    if (!path) throw SampError("SAMP_HUB names a lock file that is not a local file: " + std::string(url));
    return *path;
  }
  if (!home || home->empty()) throw SampError("No SAMP hub can be found: neither SAMP_HUB nor HOME is set");
  return std::filesystem::path(*home) / ".samp";
}

HubContact ParseLockFile(std::string_view text, const std::string& where) {
  std::map<std::string, std::string, std::less<>> entries;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    // A line of another form says nothing a client needs; the profile leaves it to be passed over.
    if (equals == std::string_view::npos || equals == 0) continue;
    // emplace keeps the first of two lines with the same key. Only the first '=' divides, so
    // "samp.secret=a=b" has the value "a=b".
    entries.emplace(std::string(Trimmed(line.substr(0, equals))), std::string(line.substr(equals + 1)));
  }
  const auto required = [&](std::string_view key) -> const std::string& {
    const auto found = entries.find(key);
    if (found == entries.end() || found->second.empty())
      throw SampError("The SAMP lock file " + where + " has no " + std::string(key));
    return found->second;
  };
  HubContact hub{required("samp.hub.xmlrpc.url"), required("samp.secret"), required("samp.profile.version"), where};
  // The Standard Profile's hub is an HTTP server; any other scheme would have the client read
  // files or reach other services on the word of a file.
  if (hub.xmlrpcUrl.rfind("http://", 0) != 0)
    throw SampError("The SAMP lock file " + where + " gives a hub address that is not http://: " + hub.xmlrpcUrl);
  return hub;
}

HubContact FindHub() {
  const char* sampHub = std::getenv("SAMP_HUB");
  const char* home = std::getenv("HOME");
  const std::filesystem::path lockFile = LockFilePath(
      sampHub ? std::optional<std::string_view>(sampHub) : std::nullopt,
      home ? std::optional<std::string_view>(home) : std::nullopt);
  // Given an error code, exists returns false instead of throwing when the path cannot be
  // examined.
  std::error_code ignored;
  if (!std::filesystem::exists(lockFile, ignored))
    throw SampError("No SAMP hub is running (there is no lock file " + lockFile.string() +
                    "). Start one, for example by starting TOPCAT or Aladin.");
  std::string text;
  try {
    const ReadOnlyFile file(lockFile);
    // A lock file is a few lines; anything longer than this is not one.
    constexpr std::size_t kMaxBytes = 64 * 1024;
    text.resize(kMaxBytes);
    std::size_t filled = 0;
    // read may return less than was asked, so it is repeated until the end of the file or the
    // limit; an interruption by a signal is no failure.
    while (filled < kMaxBytes) {
      const ssize_t got = ::read(file.fd(), text.data() + filled, kMaxBytes - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw SampError("The SAMP lock file " + file.fullPath() + " cannot be read: " + std::strerror(errno));
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    // Drops the unfilled rest, which would otherwise be parsed as NUL characters.
    text.resize(filled);
  } catch (const FileOpenError& e) {
    throw SampError(std::string("The SAMP lock file cannot be read: ") + e.what());
  }
  return ParseLockFile(text, lockFile.string());
}

}  // namespace kaldo::samp
