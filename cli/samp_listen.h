// `kaldo samp listen`: registers with the SAMP hub as a client others can call, and prints each
// message it receives as one line until Ctrl+C, SIGTERM or the hub's shutdown (or, staying, until
// a signal: registering again with each hub that starts).
#pragma once

#include <ostream>

namespace kaldo::cli {

// Returns the exit status: 0 when ended by a signal or by the hub, 6 when no hub could be
// registered with at the start.
int ListenForSamp(bool allowRemoteHub, bool stay, std::ostream& out, std::ostream& err);

}  // namespace kaldo::cli
