#pragma once

#include <string>
#include <string_view>

#include "core/common/Notice.h"

namespace velmoran {

// Message texts the program shows from several places, built in one place.

// "Cannot open file NAME." (an error, with a beep).
Notice CannotOpenFileNotice(std::string_view name);
// "NAME no longer exists": a recent file or an output file that has gone.
std::string NoLongerExistsText(std::string_view name);
// "NAME has been changed.  Save it?" before a changed document closes.
std::string SaveChangesQuestion(std::string_view name);
// The question before a deck's run is stopped because its window closes or
// the program ends.
std::string StopRunQuestion(std::string_view deck);
// The notice of a program that could not be started: error 2 names the file
// as not found, any other error number is given as it is.
Notice StartFailedNotice(std::string_view commandLine, int error);

}  // namespace velmoran
