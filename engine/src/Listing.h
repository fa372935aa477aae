#pragma once

#include <string>

#include "Messages.h"
#include "Run.h"

namespace velmoran::engine {

inline constexpr const char* kEngineName = "SOLVIK stand-in simulation engine 1.0";

// The listing: header, numbered deck lines, constants, notes and errors, summary.
std::string ListingText(const std::string& deckPath, const RunResult& result, const Messages& messages);

}  // namespace velmoran::engine
