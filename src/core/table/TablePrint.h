#pragma once

// How a printed table splits its columns over the page width.

#include <utility>
#include <vector>

namespace velmoran {

// A column's width on paper: 1.25 times its widest text, rounded toward zero.
int PaperColumnWidth(int widestText);

// Groups of columns (first and last index into `paperWidths`, from 0) that fit
// the page: a group takes further columns while twice the left margin plus
// their widths stays below the page width; a group holds at least one column.
std::vector<std::pair<int, int>> PrintColumnGroups(const std::vector<int>& paperWidths, int leftMargin, int pageWidth);

}  // namespace velmoran
