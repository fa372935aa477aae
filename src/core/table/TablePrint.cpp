/*
 * Sizes printed columns and packs consecutive columns into groups that fit across a page, each
 * group starting right after the previous one.
 */
#include "core/table/TablePrint.h"

namespace velmoran {

// Integer arithmetic: a widest text of 10 gives 50 / 4 = 12.
int PaperColumnWidth(int widestText) { return widestText * 5 / 4; }

std::vector<std::pair<int, int>> PrintColumnGroups(const std::vector<int>& paperWidths, int leftMargin, int pageWidth) {
  std::vector<std::pair<int, int>> groups;
  const int n = static_cast<int>(paperWidths.size());
  for (int first = 0; first < n;) {
    long sum = paperWidths[static_cast<std::size_t>(first)];
    int last = first;
    // The comparison is strict: widths 40, 40, 40 with margin 10 on page 100 give 20 + 40 + 40 =
    // 100, which is not below 100, so each column gets its own group.
    while (last + 1 < n && 2L * leftMargin + sum + paperWidths[static_cast<std::size_t>(last + 1)] < pageWidth) {
      ++last;
      sum += paperWidths[static_cast<std::size_t>(last)];
    }
    groups.emplace_back(first, last);
    first = last + 1;
  }
  return groups;
}

}  // namespace velmoran
