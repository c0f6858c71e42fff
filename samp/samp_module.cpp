#include "samp_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "catalogue/file_url.h"

namespace kaldo::samp {

namespace {

// `fromBin` below the running program's folder, as the build and the installation lay it out.
// An absolute path, so that neither the loader's search path nor the working directory decides
// which code is loaded; empty when the program's own location is unknown.
std::filesystem::path BesideProgram(const std::filesystem::path& fromBin) {
  std::error_code unknown;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
  if (unknown) return {};
  return (program.parent_path() / fromBin).lexically_normal();
}

std::filesystem::path ModulePath() {
  return BesideProgram(std::filesystem::path(KALDO_SAMP_MODULE_FROM_BIN) / kHubSessionModule);
}

}  // namespace

// The module stays loaded to the end of the process: sessions and their code may outlive any
// one client, and unloading an HTTP stack that keeps global state is asking for trouble.
const SampModule& LoadSampModule() {
  struct Loaded {
    SampModule module;
    std::string why;  // what the dynamic loader said when a function is missing
  };
  static const Loaded loaded = [] {
    Loaded result;
    const std::filesystem::path path = ModulePath();
    if (path.empty()) {
      result.why = "the program's own location is unknown";
      return result;
    }
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) {
      result.module.openHubSession = reinterpret_cast<OpenHubSessionFunction>(::dlsym(module, kOpenHubSessionSymbol));
      result.module.startCallbackServer =
          reinterpret_cast<StartCallbackServerFunction>(::dlsym(module, kStartCallbackServerSymbol));
    }
    if (result.module.openHubSession == nullptr || result.module.startCallbackServer == nullptr) {
      const char* why = ::dlerror();
      result.why = why != nullptr ? why : path.string();
    }
    return result;
  }();
  if (loaded.module.openHubSession == nullptr || loaded.module.startCallbackServer == nullptr)
    throw SampError("The SAMP support of KALDO Explorer is missing or damaged (" + loaded.why +
                    "); reinstall the program");
  return loaded.module;
}

std::vector<std::pair<std::string, std::string>> InstalledMetadata() {
  const std::filesystem::path icon = BesideProgram(KALDO_BIN_TO_ICON);
  const std::filesystem::path documentation = BesideProgram(KALDO_BIN_TO_DOCUMENTATION);
  if (icon.empty()) return {};
  return {{"samp.icon.url", FileUrl(icon)}, {"samp.documentation.url", FileUrl(documentation) + "/"}};
}

}  // namespace kaldo::samp
