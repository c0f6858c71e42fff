// The SAMP lock file as any program could leave it: either the hub's contact, with every value
// taken from the text and an http:// address, or a SampError naming the file.
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "require.h"
#include "samp/hub_location.h"

namespace kaldo::fuzz::samp_lock_file {

int TestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::string_view text = input.TakeRest();
  samp::HubContact hub;
  try {
    hub = samp::ParseLockFile(text, "LOCK");
  } catch (const samp::SampError& e) {
    Require(std::string_view(e.what()).find("LOCK") != std::string_view::npos, "message without the file's name");
    return 0;
  }
  Require(hub.xmlrpcUrl.rfind("http://", 0) == 0, "accepted a hub address that is not http://: " + hub.xmlrpcUrl);
  for (const std::string* value : {&hub.xmlrpcUrl, &hub.secret, &hub.profileVersion}) {
    Require(!value->empty(), "an empty value was accepted");
    Require(text.find(*value) != std::string_view::npos, "a value that is not in the file: " + *value);
    Require(value->find('\n') == std::string::npos, "a value runs over its line: " + *value);
  }
  return 0;
}

}  // namespace kaldo::fuzz::samp_lock_file
