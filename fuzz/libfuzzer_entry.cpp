// The libFuzzer entry point of one target; KALDO_FUZZ_ENTRY names its function (fuzz_targets.h).
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return KALDO_FUZZ_ENTRY(data, size);
}
