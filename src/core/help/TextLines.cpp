/*
 * Splits help text into lines at any line end and trims empty lines and blanks from both ends of a
 * text.
 */
#include "core/help/TextLines.h"

namespace velmoran {

std::vector<std::string> SplitAnyLineEnds(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // A CR directly followed by LF is one line end, so "a\r\nb" gives "a" and "b" with no empty
    // line between them.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::string TrimLineEnds(std::string_view text) {
  std::size_t first = 0;
  // Leading empty lines go; the blanks that indent the first text line stay.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n')
      first = i + 1;
    else if (text[i] != ' ')
      break;
  }
  std::size_t last = text.size();
  while (last > first && (text[last - 1] == '\n' || text[last - 1] == ' ')) --last;
  return std::string(text.substr(first, last - first));
}

}  // namespace velmoran
