#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/Notice.h"
#include "core/run/CommandRunner.h"

namespace velmoran {

// The question before a deck's run is stopped because its window closes or
// the program ends.
std::string StopRunQuestion(std::string_view deck);
// The notice of a program that could not be started: error 2 names the file
// as not found, any other error number is given as it is.
Notice StartFailedNotice(std::string_view commandLine, int error);
// The notice after an engine run on a deck that crashed: the files it left
// are listed but may be cut short. Nothing for an engine that ended by itself,
// whatever its exit code (the listing tells of a deck's errors).
std::optional<Notice> EngineEndNotice(std::string_view deck, const CommandEnd& end);

}  // namespace velmoran
