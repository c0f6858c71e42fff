#include "samp_client.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "hub_session.h"

namespace kaldo::samp {

namespace {

// Where the module lies: beside the running program as the build and the installation lay it out.
// An absolute path, so that neither the loader's search path nor the working directory decides
// which code is loaded.
std::filesystem::path ModulePath() {
  std::error_code unknown;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
  if (unknown) return {};
  return (program.parent_path() / KALDO_SAMP_MODULE_FROM_BIN / kHubSessionModule).lexically_normal();
}

// The module stays loaded to the end of the process: sessions and their code may outlive any
// one client, and unloading an HTTP stack that keeps global state is asking for trouble.
OpenHubSessionFunction LoadModule() {
  struct Loaded {
    OpenHubSessionFunction open = nullptr;
    std::string why;  // what the dynamic loader said when `open` is null
  };
  static const Loaded loaded = [] {
    Loaded result;
    const std::filesystem::path path = ModulePath();
    if (path.empty()) {
      result.why = "the program's own location is unknown";
      return result;
    }
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr)
      result.open = reinterpret_cast<OpenHubSessionFunction>(::dlsym(module, kOpenHubSessionSymbol));
    if (result.open == nullptr) {
      const char* why = ::dlerror();
      result.why = why != nullptr ? why : path.string();
    }
    return result;
  }();
  if (loaded.open == nullptr)
    throw SampError("The SAMP support of KALDO Explorer is missing or damaged (" + loaded.why +
                    "); reinstall the program");
  return loaded.open;
}

}  // namespace

SampClient::SampClient(HubContact hub, std::chrono::milliseconds timeout) : hub_(std::move(hub)) {
  const OpenHubSessionFunction open = LoadModule();
  std::string error;
  session_.reset(open(hub_, static_cast<long>(timeout.count()), error));
  if (!session_) throw SampError(error);
}

SampClient::~SampClient() = default;

std::vector<std::string> SampClient::NotifyAll(const Message& message) {
  std::string error;
  std::vector<std::string> recipients = session_->NotifyAll(message, error);
  if (!error.empty()) throw SampError(error);
  return recipients;
}

}  // namespace kaldo::samp
