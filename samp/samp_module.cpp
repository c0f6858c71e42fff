#include "samp_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "catalogue/file_url.h"
#include "hub_location.h"
#include "hub_session.h"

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

std::vector<std::pair<std::string, std::string>> InstalledMetadata() {
  const std::filesystem::path icon = BesideProgram(KALDO_BIN_TO_ICON);
  if (icon.empty()) return {};
  return {{"samp.icon.url", FileUrl(icon)},
          {"samp.documentation.url", FileUrl(BesideProgram(KALDO_BIN_TO_DOCUMENTATION)) + "/"}};
}

}  // namespace kaldo::samp
