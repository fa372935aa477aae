#include "core/shell/ShellMessages.h"

namespace velmoran {

Notice CannotOpenFileNotice(std::string_view name) {
  return Notice{"Cannot open file " + std::string(name) + ".", kNoticeError, true};
}

std::string NoLongerExistsText(std::string_view name) { return std::string(name) + " no longer exists"; }

std::string SaveChangesQuestion(std::string_view name) { return std::string(name) + " has been changed.  Save it?"; }

std::string StopRunQuestion(std::string_view deck) {
  return "SOLVIK is running on " + std::string(deck) + ".  Stop the run?";
}

Notice StartFailedNotice(std::string_view commandLine, int error) {
  if (error == 2) return Notice{"File " + std::string(commandLine) + " was not found.", kNoticeError, true};
  return Notice{"Error " + std::to_string(error) + " encountered while trying to call " + std::string(commandLine),
                kNoticeError, true};
}

}  // namespace velmoran
