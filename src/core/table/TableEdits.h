#pragma once

// The table's editing arithmetic: the dialogs' fills, inserting and deleting
// runs and variables, typed cells, and the clipboard texts. Every edit that
// changes the table sets its modified flag, so that Save writes it and
// closing asks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Notice.h"
#include "core/table/TableModel.h"

namespace velmoran {

enum class FillMode { kLastValue = 0, kIncrement = 1, kMultiplier = 2 };

// The run range of a fill as the dialog settles it: first at least 1, last at
// most the number of runs and not below first.
struct RunRange {
  int first = 1;
  int last = 1;
};
RunRange ClampRunRange(int first, int last, int runs);

// Sets runs first ... last of a column to TABLE_UNSET.
void ClearValues(ParamTable& table, int column, RunRange range);

// Fills runs first ... last from `from`: "Last Value" steps linearly to
// `second`, "Increment" adds it run by run, "Multiplier" multiplies by it.
void FillValues(ParamTable& table, int column, RunRange range, double from, double second, FillMode mode);

// Inserts (n > 0) or deletes (n < 0) runs after run `after` (0: at the top,
// runs: at the bottom). Deleting more runs than follow removes the last |n|.
// False when every run would go: the caller closes the table.
bool InsertDeleteRuns(ParamTable& table, int n, int after);

// Rebuilds the variables from a list in column order: a name the table has
// keeps its column (values, format), any other gets a new unset column.
void SetVariables(ParamTable& table, const std::vector<std::string>& names);

// A typed cell text: trimmed; empty stores TABLE_BLANK; a whole number is
// stored; anything else leaves the cell. Sets the modified flag when the
// stored value changes; true when it did.
bool TypeCell(ParamTable& table, int column, int row, std::string_view text);

struct CellRange {
  int left = 1, top = 1, right = 1, bottom = 1;  // inclusive grid columns and rows
};

// The Copy text of a range: cells by tabs, rows by CR LF, no line end after the last.
std::string CopyText(const ParamTable& table, CellRange range);

// Sets every value cell of a range to TABLE_UNSET.
void ClearCells(ParamTable& table, CellRange range);

// Pastes text from a top-left cell. A cell that is not a number stops with the
// notice "Bad number in row R column C"; cells before it keep their values.
std::optional<Notice> PasteText(ParamTable& table, int column, int row, std::string_view text);

// The limits a new table and its dialogs keep; a notice when they are passed.
std::optional<Notice> CheckTableSize(int runs, int variables);

}  // namespace velmoran
