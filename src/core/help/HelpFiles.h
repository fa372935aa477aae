#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/Notice.h"

namespace velmoran {

// The product's web site, opened by the Help menu.
inline constexpr const char* kWebSiteAddress = "https://www.solvik.example/";

// The help files of the Help menu, in the program folder.
inline constexpr const char* kVelmoranHelpFile = "VELMORAN.HLP";
inline constexpr const char* kPanoraHelpFile = "PANORA.HLP";
inline constexpr const char* kTypeIndexHelpFile = "Typeindx.Hlp";
inline constexpr const char* kErrorHelpFile = "Error.Hlp";
inline constexpr const char* kTypesHelpFile = "Types.Hlp";

// The program's own help file in either face.
std::string MainHelpFileName(bool formDeckOnly);

struct HelpFileLookup {
  std::optional<std::string> path;  // the file found, in any letter case
  std::optional<Notice> notice;     // when there is none
};

// Looks a help file up in the program folder.
HelpFileLookup FindProgramHelpFile(std::string_view programDir, std::string_view name);

}  // namespace velmoran
