#pragma once

#include <cstdint>
#include <string>

namespace velmoran {

// What the progress window shows for a count, and when it may show it: an
// update is skipped when fewer than 101 ms have passed since the last one.
class ProgressThrottle {
 public:
  static constexpr std::int64_t kIntervalMs = 101;

  // True when an update at this time may be shown; it then counts as shown.
  bool Accept(std::int64_t nowMs);
  // Activation resets the clock, so the first update after it always shows.
  void Reset() {
    last_ = 0;
    started_ = false;
  }

 private:
  std::int64_t last_ = 0;
  bool started_ = false;
};

// The left label: "SOLVIK Run " for counts below 1, else "Reading line ".
std::string ProgressCaption(long count);
// The number label: the count's absolute value.
std::string ProgressNumber(long count);

}  // namespace velmoran
