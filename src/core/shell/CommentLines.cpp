/*
 * Adds or removes the deck comment mark on a range of lines, choosing which from the range's first
 * line.
 */
#include "core/shell/CommentLines.h"

namespace velmoran {

void ToggleComment(std::vector<std::string>& lines, std::size_t first, std::size_t last) {
  if (first >= lines.size() || first > last) return;
  // A last index beyond the end is clamped to the final line.
  if (last >= lines.size()) last = lines.size() - 1;
  const bool uncomment = IsCommentedLine(lines[first]);
  for (std::size_t i = first; i <= last; ++i) {
    std::string& line = lines[i];
    if (uncomment) {
      // Lines without the mark stay unchanged.
      if (IsCommentedLine(line)) line.erase(0, kCommentMark.size());
    } else {
      line.insert(0, kCommentMark);
    }
  }
}

}  // namespace velmoran
