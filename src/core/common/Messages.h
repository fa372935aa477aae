#pragma once

#include <string>
#include <string_view>

#include "core/common/Notice.h"

namespace velmoran {

// Message texts that several subsystems show, built in one place.

// "Cannot open file NAME." (an error, with a beep).
Notice CannotOpenFileNotice(std::string_view name);
// "NAME has been changed.  Save it?" before a changed document closes.
std::string SaveChangesQuestion(std::string_view name);
// Before a save over a file another program has written since it was read.
std::string ChangedOnDiskQuestion(std::string_view name);
// Before a new window's first save over a file it never read.
std::string ReplaceExistingQuestion(std::string_view name);

}  // namespace velmoran
