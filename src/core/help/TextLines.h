#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

// Splits text at CR LF, LF or a lone CR; a line end at the very end makes no
// extra empty line.
std::vector<std::string> SplitAnyLineEnds(std::string_view text);

// The text without line ends and blanks at its start and end; blanks that
// indent the first line stay.
std::string TrimLineEnds(std::string_view text);

}  // namespace velmoran
