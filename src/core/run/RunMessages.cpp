/*
 * Builds the texts a run shows: the question before stopping a run, and the error notices for a
 * program that would not start and for an engine that crashed.
 */
#include "core/run/RunMessages.h"

namespace velmoran {

std::string StopRunQuestion(std::string_view deck) {
  return "SOLVIK is running on " + std::string(deck) + ".  Stop the run?";
}

Notice StartFailedNotice(std::string_view commandLine, int error) {
  if (error == 2) return Notice{"File " + std::string(commandLine) + " was not found.", kNoticeError, true};
  return Notice{"Error " + std::to_string(error) + " encountered while trying to call " + std::string(commandLine),
                kNoticeError, true};
}

std::optional<Notice> EngineEndNotice(std::string_view deck, const CommandEnd& end) {
  // Only a crash gives a notice; the exit code is never looked at.
  if (!end.crashed) return std::nullopt;
  return Notice{"SOLVIK ended abnormally while running on " + std::string(deck) +
                    ".  Its listing and output files may be missing or incomplete.",
                kNoticeError, true};
}

}  // namespace velmoran
