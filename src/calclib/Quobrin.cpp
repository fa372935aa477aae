#include "Quobrin.h"

#include <cstring>

namespace {

constexpr std::size_t kTextLength = 80;
constexpr char kMessage[] = "It works Brul! Yippee, skippee";
static_assert(sizeof kMessage - 1 == 30);

}  // namespace

extern "C" QUOBRIN_EXPORT void QUOBRIN_CALL QUOBRIN(char* text, std::int32_t /*textLength*/, void* /*unused3*/,
                                                    const double* inputs, double* outputs, void* /*unused6*/,
                                                    void* /*unused7*/, void* /*unused8*/, const std::int32_t* control,
                                                    void* /*unused10*/) {
  if (control[6] == -1) return;
  // Always 80 characters, blank-filled, without a terminating zero: callers
  // pass a fixed-length text buffer.
  std::memset(text, ' ', kTextLength);
  std::memcpy(text, kMessage, sizeof kMessage - 1);
  outputs[0] = inputs[0] + inputs[1];
}
