/*
 * Keeps the simultaneous-run count in the first reserved byte of the path settings, clamped to
 * 1..kMaxSimultaneousRuns on read and write.
 */
#include "core/table/RunSettings.h"

#include <algorithm>

namespace velmoran {

int SimultaneousRuns(const PathSettings& paths) {
  const int stored = paths.ReservedBytes[0];
  return std::clamp(stored, 1, kMaxSimultaneousRuns);
}

void SetSimultaneousRuns(PathSettings& paths, int runs) {
  paths.ReservedBytes[0] = static_cast<std::uint8_t>(std::clamp(runs, 1, kMaxSimultaneousRuns));
}

}  // namespace velmoran
