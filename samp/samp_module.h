// The module that holds this program's HTTP and XML-RPC code, loaded at its first use so that a
// run that never speaks SAMP never loads the HTTP stack.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kaldo::samp {

// The address of `symbol` in the module, loading the module at the first call; it stays loaded to
// the end of the process. Throws SampError, in words that say to reinstall, when the module or
// the symbol is missing.
void* SampModuleSymbol(const char* symbol);

// samp.icon.url and samp.documentation.url: file URLs of the installed icon and documentation
// folder, found relative to the running program as the module is.
std::vector<std::pair<std::string, std::string>> InstalledMetadata();

}  // namespace kaldo::samp
