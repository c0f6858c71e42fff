// The exit statuses of the kaldo command, so that scripts can tell a miss from a broken catalogue.
// Listed for users in the --help footer; keep both in step.
#pragma once

namespace kaldo::cli {

enum ExitStatus : int {
  kExitOk = 0,
  kExitNotFound = 1,
  kExitUsage = 2,
  kExitDataNotLoaded = 3,
  kExitTextsFailed = 4,  // show/search: the galaxy exists but its texts could not be built
  kExitOutputFailed = 5,  // export, sheet, map: the output could not be written
  kExitSampFailed = 6,    // samp: no hub, the hub failed, or not every listening client took it
};

}  // namespace kaldo::cli
