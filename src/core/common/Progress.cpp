/*
 * Limits progress updates to one per 101 ms and makes the caption and absolute-count labels.
 */
#include "core/common/Progress.h"

#include <cstdlib>

namespace velmoran {

bool ProgressThrottle::Accept(std::int64_t nowMs) {
  // The first call after construction or Reset passes at any time, even 0.
  if (started_ && nowMs - last_ < kIntervalMs) return false;
  started_ = true;
  last_ = nowMs;
  return true;
}

std::string ProgressCaption(long count) { return count < 1 ? "SOLVIK Run " : "Reading line "; }

std::string ProgressNumber(long count) { return std::to_string(std::labs(count)); }

}  // namespace velmoran
