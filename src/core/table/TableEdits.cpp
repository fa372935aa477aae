/*
 * Applies the table dialogs' and grid's edits to a ParamTable in place: range fills and clears,
 * run insertion and deletion, rebuilding the variable list, typed cells, and clipboard copy and
 * paste. Variables and runs are both numbered from 1. ClearValues, FillValues and TypeCell do
 * nothing, or return false, for a column outside 1..Variables().
 */
#include "core/table/TableEdits.h"

#include <algorithm>

#include "core/common/NumberFormat.h"
#include "core/common/TextUtils.h"

namespace velmoran {

// First 0 and last 20 with 10 runs gives 1..10. First 12 and last 5 gives 12..12, which can lie
// past the last run, so the fills still stop at Runs().
RunRange ClampRunRange(int first, int last, int runs) {
  RunRange r;
  r.first = std::max(first, 1);
  r.last = std::max(std::min(last, runs), r.first);
  return r;
}

namespace {
TableColumn* ColumnAt(ParamTable& table, int column) {
  if (column < 1 || column > table.Variables()) return nullptr;
  return &table.columns[static_cast<std::size_t>(column - 1)];
}
}  // namespace

void ClearValues(ParamTable& table, int column, RunRange range) {
  TableColumn* c = ColumnAt(table, column);
  if (!c) return;
  for (int r = range.first; r <= range.last && r <= table.Runs(); ++r) {
    c->SetValue(r, TABLE_UNSET);
    table.modified = true;
  }
}

void FillValues(ParamTable& table, int column, RunRange range, double from, double second, FillMode mode) {
  TableColumn* c = ColumnAt(table, column);
  if (!c) return;
  // Last Value spreads from..second over the range: from 0 and second 10 over runs 1..5 gives step
  // 2.5 and values 0, 2.5, 5, 7.5, 10. The other modes use second as the step itself.
  double step = second;
  if (mode == FillMode::kLastValue && range.last > range.first) step = (second - from) / (range.last - range.first);
  double v = from;
  for (int r = range.first; r <= range.last && r <= table.Runs(); ++r) {
    c->SetValue(r, v);
    table.modified = true;
    v = mode == FillMode::kMultiplier ? v * step : v + step;
  }
}

bool InsertDeleteRuns(ParamTable& table, int n, int after) {
  const int runs = table.Runs();
  // A change that would leave no runs is refused before anything changes.
  if (n <= -runs) return false;
  const int k = std::clamp(after, 0, runs);
  const int m = runs + n;
  for (TableColumn& c : table.columns) {
    std::vector<ExtendedBytes> values(static_cast<std::size_t>(m + 1), ToExtended(TABLE_UNSET));
    values[0] = c.values[0];
    // A deletion reaching past the end keeps every run before it: 5 runs with n = -3 after 4 gives
    // m = 2 and keep = 2, so the copy loop below never runs and the last three runs go.
    const int keep = std::min(k, m);
    for (int r = 1; r <= keep; ++r) values[static_cast<std::size_t>(r)] = c.values[static_cast<std::size_t>(r)];
    int r = keep + 1;
    // An insertion leaves runs k+1..k+n unset: 3 runs with n = 2 after 1 moves old runs 2 and 3 to
    // 4 and 5.
    if (n > 0) r = k + n + 1;
    // n places before after an insertion, |n| places after after a deletion.
    for (; r <= m; ++r) values[static_cast<std::size_t>(r)] = c.values[static_cast<std::size_t>(r - n)];
    c.values = std::move(values);
  }
  table.SetRowCount(m + 1);
  if (n != 0) table.modified = true;
  return true;
}

void SetVariables(ParamTable& table, const std::vector<std::string>& names) {
  std::vector<std::string> before;
  for (const TableColumn& c : table.columns) before.push_back(c.name.Text());
  // The marks serve as scratch. Each listed name claims the first unclaimed column with exactly
  // that name and stores its 1-based position there, and the kept column keeps that mark
  // afterwards. A name that matches no column gets a new unset column.
  for (TableColumn& c : table.columns) c.mark = 0;
  for (std::size_t i = 0; i < names.size(); ++i)
    for (TableColumn& c : table.columns)
      if (c.mark == 0 && c.name.Text() == names[i]) {
        c.mark = static_cast<std::int16_t>(i + 1);
        break;
      }
  // Columns that no name claims are dropped along with their values.
  std::vector<TableColumn> next;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    auto kept = std::find_if(table.columns.begin(), table.columns.end(),
                             [&](const TableColumn& c) { return c.mark == number; });
    if (kept != table.columns.end()) {
      TableColumn c = std::move(*kept);
      c.number = static_cast<std::int16_t>(number);
      next.push_back(std::move(c));
    } else {
      next.push_back(NewTableColumn(names[i], number, table.Runs()));
    }
  }
  table.columns = std::move(next);
  table.SetRowCount(table.RowCount());
  if (names != before) table.modified = true;
}

bool TypeCell(ParamTable& table, int column, int row, std::string_view text) {
  TableColumn* c = ColumnAt(table, column);
  if (!c || row < 1 || row > table.Runs()) return false;
  const std::string trimmed = TrimSpaces(text, std::string::npos);
  double value = TABLE_BLANK;
  if (!trimmed.empty()) {
    const auto number = ReadNumber(trimmed);
    if (!number) return false;
    value = *number;
  }
  // Retyping the stored value returns false and leaves the modified flag alone.
  if (c->Value(row) == value) return false;
  c->SetValue(row, value);
  table.modified = true;
  return true;
}

std::string CopyText(const ParamTable& table, CellRange range) {
  std::string text;
  for (int r = range.top; r <= range.bottom; ++r) {
    if (r > range.top) text += "\r\n";
    for (int col = range.left; col <= range.right; ++col) {
      if (col > range.left) text += '\t';
      text += GetS(table, col, r);
    }
  }
  return text;
}

void ClearCells(ParamTable& table, CellRange range) {
  // CopyText uses its range as given, but here the range is first clamped to the table's variables
  // and runs.
  for (int col = std::max(range.left, 1); col <= std::min(range.right, table.Variables()); ++col)
    for (int r = std::max(range.top, 1); r <= std::min(range.bottom, table.Runs()); ++r) {
      table.columns[static_cast<std::size_t>(col - 1)].SetValue(r, TABLE_UNSET);
      table.modified = true;
    }
}

std::optional<Notice> PasteText(ParamTable& table, int column, int row, std::string_view text) {
  // Each tab moves one column right, and each LF starts the next row back at the start column. CR
  // is dropped, so both CRLF and LF line ends work. Rows past the last run end the scan.
  const int startColumn = std::max(column, 1);
  int col = startColumn;
  int r = std::max(row, 1);
  std::string cell;
  bool lineDone = false;  // the columns ran out: the rest of the line is skipped
  const auto store = [&]() -> std::optional<Notice> {
    // Cells past the last run or variable are skipped without being parsed. A ReadNumberInf
    // failure returns at once, and the cells stored before it stay written.
    if (!lineDone && r <= table.Runs() && col <= table.Variables()) {
      const auto value = ReadNumberInf(cell);
      if (!value)
        return Notice{"Bad number in row " + std::to_string(r) + " column " + std::to_string(col), kNoticeError, true};
      table.columns[static_cast<std::size_t>(col - 1)].SetValue(r, *value);
      table.modified = true;
    }
    cell.clear();
    return std::nullopt;
  };
  for (std::size_t i = 0; i < text.size() && r <= table.Runs(); ++i) {
    const char ch = text[i];
    if (ch == '\r') continue;
    if (ch == '\t') {
      if (auto bad = store()) return bad;
      if (++col > table.Variables()) lineDone = true;
    } else if (ch == '\n') {
      if (auto bad = store()) return bad;
      col = startColumn;
      lineDone = false;
      ++r;
    } else {
      cell += ch;
    }
  }
  // A last line without a line end; an empty remainder after a final line end is nothing.
  if (!cell.empty() || (!text.empty() && text.back() != '\n' && text.back() != '\r')) {
    // For 1 TAB 2, the 2 is stored here. For 1 TAB alone, an empty last cell is still passed to
    // store.
    if (auto bad = store()) return bad;
  }
  return std::nullopt;
}

std::optional<Notice> CheckTableSize(int runs, int variables) {
  // Runs are checked first, so a table over both limits gets only the runs notice.
  if (runs < 1 || runs > kMaxTableRuns)
    return Notice{"A table holds 1 to " + std::to_string(kMaxTableRuns) + " runs.", kNoticeError, true};
  if (variables > kMaxTableVariables)
    return Notice{"A table holds at most " + std::to_string(kMaxTableVariables) + " variables.", kNoticeError, true};
  return std::nullopt;
}

}  // namespace velmoran
