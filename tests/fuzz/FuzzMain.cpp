// The libFuzzer entry of one target, chosen when the program is built.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const velmoran::fuzz::Target* target = [] {
    const auto* found = velmoran::fuzz::FindTarget(VELMORAN_FUZZ_TARGET);
    if (!found) std::abort();
    return found;
  }();
  target->run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
