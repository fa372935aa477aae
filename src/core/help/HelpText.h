#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/Notice.h"

namespace velmoran {

// The most a help text may hold, in bytes of the file and characters shown.
inline constexpr std::size_t kMaxHelpText = 60000;

inline constexpr const char* kNoHelpForSubject = "Help information is not available for this subject.";

// How a help file for an index entry is shown.
enum class HelpTextKind {
  Text,        // the reflowed text (or the not-available message) in the dialog
  SystemHelp,  // a help file for the desktop's help viewer: open it there
  TooLarge,    // refused with the notice
};

struct HelpText {
  HelpTextKind Kind = HelpTextKind::Text;
  std::string Text;
  bool Available = true;         // false when the file could not be read
  std::optional<Notice> notice;  // why: too large, or not read
};

// Lines are joined with one blank, or two after a line ending with a full
// stop; an empty line ends the paragraph with an empty line; a line that
// begins with a blank starts a new line. The result is cut to kMaxHelpText.
std::string ReflowHelpText(std::string_view bytes);

// Decides how a help file's bytes are shown.
HelpText HelpTextFromBytes(std::string_view bytes);

// Reads a help file; one that cannot be read shows kNoHelpForSubject (the
// notice says why). A file above the limit is not read.
HelpText ReadHelpText(std::string_view path);

}  // namespace velmoran
