/*
 * Maps file extensions to Open dialog filter positions, Save as rows and editor window kinds, and
 * spots form decks by their first line. Extensions are compared exactly and case-sensitively, so
 * ".dck" matches nothing.
 */
#include "core/shell/FileKinds.h"

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/shell/WindowKind.h"

namespace velmoran {

// Positions follow the order of kOpenFilters, counting from 1: ".IDX" gives 4, and any other
// extension gives 11, the All files filter.
int OpenFilterPosition(std::string_view extension) {
  static constexpr std::string_view kExtensions[] = {".DCK", ".PNR", ".DEK", ".IDX", ".FOR",
                                                     ".VPL", ".BMP", ".WMF", ".TBL", ".PNX"};
  for (int i = 0; i < 10; ++i)
    if (kExtensions[i] == extension) return i + 1;
  return 11;
}

// Position 9 (".PNX") has no row, so ".PNX" returns the empty row with position 0. The rows for
// ".BMP" and ".WMF" have kind 0 and keep the window kind.
SaveAsRow SaveAsRowFor(std::string_view extension) {
  static const SaveAsRow kRows[] = {
      {1, ".DCK", kDeckWindow}, {2, ".PNR", kFormWindow},  {3, ".DEK", kDeckWindow},
      {4, ".FOR", kTextWindow}, {5, ".VPL", kPlotWindow},  {6, ".BMP", 0},
      {7, ".WMF", 0},           {8, ".TBL", kTableWindow}, {10, ".TXT", kTextWindow},
  };
  for (const SaveAsRow& row : kRows)
    if (row.defaultExtension == extension) return row;
  return {};
}

// Only the whole first line is compared, after upper-casing, so "*PANORA" with any trailing text
// does not match.
bool HasFormDeckMarker(std::string_view path) { return UpperText(ReadFirstLine(path)) == "*PANORA"; }

std::string ScratchDeckPath() { return JoinPath(WorkingDirectory(), "~temp.pnr"); }

int EditorKindFor(std::string_view extension) { return extension == ".DCK" ? kDeckWindow : kTextWindow; }

}  // namespace velmoran
