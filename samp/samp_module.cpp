#include "samp_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "hub_location.h"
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

[[noreturn]] void Missing(const std::string& why) {
  throw SampError("The SAMP support of KALDO Explorer is missing or damaged (" + why + "); reinstall the program");
}

}  // namespace

// The module is never unloaded: sessions and their code may outlive any one client, and
// unloading an HTTP stack that keeps global state is asking for trouble.
void* SampModuleSymbol(const char* symbol) {
  struct Loaded {
    void* module = nullptr;
    std::string why;  // what the dynamic loader said when `module` is null
  };
  static const Loaded loaded = [] {
    Loaded result;
    const std::filesystem::path path = ModulePath();
    if (path.empty()) {
      result.why = "the program's own location is unknown";
      return result;
    }
    result.module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (result.module == nullptr) {
      const char* why = ::dlerror();
      result.why = why != nullptr ? why : path.string();
    }
    return result;
  }();
  if (loaded.module == nullptr) Missing(loaded.why);
  void* address = ::dlsym(loaded.module, symbol);
  if (address == nullptr) {
    const char* why = ::dlerror();
    Missing(why != nullptr ? why : symbol);
  }
  return address;
}

}  // namespace kaldo::samp
