/*
 * Names the main help file for either face and finds a help file in the program folder in any
 * letter case.
 */
#include "core/help/HelpFiles.h"

#include "core/common/Files.h"

namespace velmoran {

std::string MainHelpFileName(bool formDeckOnly) { return formDeckOnly ? kPanoraHelpFile : kVelmoranHelpFile; }

HelpFileLookup FindProgramHelpFile(std::string_view programDir, std::string_view name) {
  // On failure the notice shows the folder and name joined as asked.
  if (auto path = FindFileAnyCase(programDir, name)) return {std::move(path), std::nullopt};
  return {std::nullopt, Notice{"File " + JoinPath(programDir, name) + " was not found.", kNoticeError, true}};
}

}  // namespace velmoran
