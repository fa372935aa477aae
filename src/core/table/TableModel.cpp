/*
 * Builds and reads the parametric table: new columns and tables start with every run unset, values
 * pass through the 10-byte extended reals of the table file, and GetS turns one cell into its grid
 * text. SetRowCount is the one place that resizes per-row storage, so NewParamTable adds the
 * columns first and then sets the row count, which keeps run-deck names and column values the same
 * length.
 */
#include "core/table/TableModel.h"

#include "core/common/DeckBase.h"
#include "core/common/ExtendedReal.h"
#include "core/common/NumberFormat.h"

namespace velmoran {

ExtendedBytes ToExtended(double value) { return EncodeExtended(value); }

double FromExtended(const ExtendedBytes& bytes) { return DecodeExtended(bytes); }

TableColumn NewTableColumn(std::string_view name, int number, int runs) {
  TableColumn c;
  c.number = static_cast<std::int16_t>(number);
  c.name.SetText(name);
  // runs + 1 entries, one per grid row: entry 0 is the name row and gets 0.0 below, runs 1 to runs
  // start unset; runs 3 gives 4 entries.
  c.values.assign(static_cast<std::size_t>(runs + 1), ToExtended(TABLE_UNSET));
  c.values[0] = ToExtended(0.0);
  return c;
}

void ParamTable::SetRowCount(int rows) {
  // A count below one is raised to one, so Runs() is never negative; resize keeps existing values,
  // fills only new rows with the unset value and drops rows from the end when shrinking.
  rows_ = rows < 1 ? 1 : rows;
  const auto n = static_cast<std::size_t>(rows_);
  runDeckNames.resize(n);
  for (TableColumn& c : columns) c.values.resize(n, ToExtended(TABLE_UNSET));
}

ParamTable NewParamTable(std::string_view deckName, const std::vector<std::string>& variables, int runs) {
  ParamTable t;
  t.deckName.SetText(deckName);
  t.fileName = TableFileNameFor(deckName);
  for (std::size_t i = 0; i < variables.size(); ++i)
    t.columns.push_back(NewTableColumn(variables[i], static_cast<int>(i) + 1, runs));
  t.SetRowCount(runs + 1);
  t.modified = true;
  return t;
}

std::string GetS(const ParamTable& table, int column, int row) {
  // Column 0 and any cell outside the grid give empty text.
  if (column <= 0 || column > table.Variables() || row < 0 || row >= table.RowCount()) return {};
  const TableColumn& c = table.columns[static_cast<std::size_t>(column - 1)];
  if (row == 0) return c.name.Text();
  const double v = c.Value(row);
  if (v == TABLE_UNSET) return "Enter value";
  if (v == TABLE_BLANK) return " ";
  // An automatic column picks a layout for each value with 4 digits; its stored decimals play no
  // part on screen.
  if (c.format.kind == 2) return FormatNumber(ChooseNumberFormat(v, 4), v);
  return RunDeckValueText(c.format, v);
}

std::string RunDeckValueText(const ColumnFormat& format, double value) {
  // Only kind 1 sets the first flag, so an automatic column (kind 2) is written like an exponent
  // column.
  return FormatNumber(NumberFormat{format.kind == 1, format.decimals}, value);
}

std::string TableFileNameFor(std::string_view deckName) {
  const std::string base = DeckBase(deckName);
  return base + ".TBL";
}

}  // namespace velmoran
