#pragma once

#include <string>
#include <string_view>

#include "core/common/Notice.h"

namespace velmoran {

// The question before a deck's run is stopped because its window closes or
// the program ends.
std::string StopRunQuestion(std::string_view deck);
// The notice of a program that could not be started: error 2 names the file
// as not found, any other error number is given as it is.
Notice StartFailedNotice(std::string_view commandLine, int error);

}  // namespace velmoran
