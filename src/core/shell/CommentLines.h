#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

// The mark that comments out a deck line.
inline constexpr std::string_view kCommentMark = "*\\";

inline bool IsCommentedLine(std::string_view line) { return line.substr(0, 2) == kCommentMark; }

// Comments or uncomments the lines first to last (inclusive): when the first
// line carries the mark, every line of the range that carries it loses it;
// otherwise every line of the range gets it.
void ToggleComment(std::vector<std::string>& lines, std::size_t first, std::size_t last);

}  // namespace velmoran
