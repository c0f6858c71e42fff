// Loading the drawing module (render_module.h) for the subcommands that draw with Qt, and naming
// what went wrong when it is missing or damaged.
#pragma once

#include <string>

namespace kaldo::cli {

// The module's entry point `symbol`, or null with `why` saying what failed. The module stays
// loaded to the end of the process, as Qt expects of its own libraries.
void* LoadRenderSymbol(const char* symbol, std::string& why);

template <typename Function>
Function LoadRenderFunction(const char* symbol, std::string& why) {
  return reinterpret_cast<Function>(LoadRenderSymbol(symbol, why));
}

}  // namespace kaldo::cli
