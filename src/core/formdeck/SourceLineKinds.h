#pragma once

#include <optional>
#include <string_view>

namespace velmoran {

// How a line of a form deck's source is coloured: which of the four editor
// colours and styles of the settings applies (0: form commands, 1: disabled
// commands, 2: engine comments, 3: engine keywords). A deck line has the
// keyword colour and, except for CONSTANTS and EQUATIONS lines, no style.
struct SourceLineLook {
  int colour = 3;
  std::optional<int> style;

  bool operator==(const SourceLineLook&) const = default;
};

SourceLineLook SourceLineLookFor(std::string_view line);

}  // namespace velmoran
