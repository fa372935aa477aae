#pragma once

// "Simultaneous runs" of a table run: how many engines may run at once. It is
// kept with the program's settings in a spare byte of the path settings;
// 0, what every settings record starts with, means one run at a time.

#include "core/shell/DefaultsFile.h"

namespace velmoran {

inline constexpr int kMaxSimultaneousRuns = 64;

int SimultaneousRuns(const PathSettings& paths);
void SetSimultaneousRuns(PathSettings& paths, int runs);

}  // namespace velmoran
