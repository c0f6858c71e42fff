// Where this desktop's SAMP hub is: the Standard Profile's lock file, named by SAMP_HUB or found
// at ~/.samp, and the hub's XML-RPC address and registration secret that it holds.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kaldo::samp {

// Every SAMP failure, with a message a user can act on ("No SAMP hub is running ...").
class SampError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HubContact {
  std::string xmlrpcUrl;       // samp.hub.xmlrpc.url, an http:// address
  std::string secret;          // samp.secret
  std::string profileVersion;  // samp.profile.version
  std::string lockFile;        // where these were read, for messages; empty when not from a file
};

// The lock file to read: the file URL after "std-lockurl:" in `sampHub` (the SAMP_HUB variable),
// else `home`/.samp. Throws SampError for a SAMP_HUB this client cannot follow (another hub
// profile, or a lock file that is not a local file) and when neither is set.
std::filesystem::path LockFilePath(std::optional<std::string_view> sampHub, std::optional<std::string_view> home);

// The contact in a lock file's text ("key=value" lines, "#" comments). Throws SampError naming
// `where` and the missing or unusable key; only http:// hub addresses are accepted.
HubContact ParseLockFile(std::string_view text, const std::string& where);

// Whether an http:// address names this machine's loopback interface (127.0.0.0/8, [::1] or
// "localhost"), the only place a hub is trusted with by default.
bool IsLoopbackUrl(std::string_view url);

// Throws SampError, in words that say how to allow it, unless `hub` is on the loopback interface.
void RequireLoopbackHub(const HubContact& hub);

// The local path of a file: URL ("file:///p", "file://localhost/p"), percent-decoded; none for
// any other URL.
std::optional<std::string> LocalPathOf(std::string_view url);

// LockFilePath from the environment, read and parsed. Throws SampError ("No SAMP hub is running
// ...") when there is no lock file.
HubContact FindHub();

}  // namespace kaldo::samp
