#pragma once

// "Simultaneous runs" of a table run: how many engines may run at once. It is
// kept in a spare byte of the path settings, so it travels with the defaults
// file; 0 (every file written before) means one run at a time.

#include "core/shell/DefaultsFile.h"

namespace velmoran {

inline constexpr int kMaxSimultaneousRuns = 64;

int SimultaneousRuns(const PathSettings& paths);
void SetSimultaneousRuns(PathSettings& paths, int runs);

}  // namespace velmoran
