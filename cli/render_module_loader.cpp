#include "render_module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "render_module.h"

namespace kaldo::cli {

// The module's path is absolute, beside the running program, so that no search path decides what
// is loaded.
void* LoadRenderSymbol(const char* symbol, std::string& why) {
  std::error_code unknown;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
  if (unknown) {
    why = "the program's own location is unknown";
    return nullptr;
  }
  const std::filesystem::path path =
      (program.parent_path() / KALDO_RENDER_MODULE_FROM_BIN / kRenderModule).lexically_normal();
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* function = module != nullptr ? ::dlsym(module, symbol) : nullptr;
  if (function == nullptr) {
    const char* error = ::dlerror();
    why = error != nullptr ? error : path.string();
  }
  return function;
}

}  // namespace kaldo::cli
