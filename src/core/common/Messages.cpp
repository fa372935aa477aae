/*
 * Builds the texts that several subsystems share by putting a file name into fixed wording. Only
 * the cannot-open text comes as a Notice, an error with a beep; the others are plain question
 * strings.
 */
#include "core/common/Messages.h"

namespace velmoran {

Notice CannotOpenFileNotice(std::string_view name) {
  return Notice{"Cannot open file " + std::string(name) + ".", kNoticeError, true};
}

std::string SaveChangesQuestion(std::string_view name) { return std::string(name) + " has been changed.  Save it?"; }

std::string ChangedOnDiskQuestion(std::string_view name) {
  return std::string(name) +
         " has been changed by another program since it was read.  Replace it with the text of this window?";
}

std::string ReplaceExistingQuestion(std::string_view name) {
  return std::string(name) + " already exists.  Replace it?";
}

}  // namespace velmoran
