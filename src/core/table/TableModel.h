#pragma once

// The parametric table: one column per deck constant (a variable), one row
// per engine run. Values are kept as the 10-byte reals of the table file, so
// a table read and saved again keeps every byte of them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/ExtendedReal.h"

namespace velmoran {

inline constexpr double TABLE_UNSET = 9.99e99;  // not yet entered: "Enter value"
inline constexpr double TABLE_BLANK = 1e99;     // cleared by an empty text: " "
inline constexpr int kMaxTableRuns = 9999;
inline constexpr int kMaxTableVariables = 100;

// A length-prefixed string of fixed capacity as stored in the file. Bytes
// after the text are kept as read, so an unchanged file is written back as it was.
template <std::size_t Capacity>
struct ShortString {
  std::array<unsigned char, Capacity + 1> raw{};

  std::string Text() const {
    const std::size_t n = std::min<std::size_t>(raw[0], Capacity);
    return std::string(reinterpret_cast<const char*>(raw.data()) + 1, n);
  }
  void SetText(std::string_view text) {
    const std::size_t n = std::min(text.size(), Capacity);
    raw[0] = static_cast<unsigned char>(n);
    for (std::size_t i = 0; i < n; ++i) raw[i + 1] = static_cast<unsigned char>(text[i]);
  }
};

ExtendedBytes ToExtended(double value);
double FromExtended(const ExtendedBytes& bytes);

// How a column's values become text: kind 1 fixed-point, 2 automatic, any
// other exponent notation; Decimals digits after the point.
struct ColumnFormat {
  std::uint8_t kind = 2;
  std::int16_t decimals = 4;
  bool operator==(const ColumnFormat&) const = default;
};

inline constexpr std::size_t kColumnRecordSize = 60;

struct TableColumn {
  std::int16_t number = 0;  // 1-based grid column
  ShortString<30> name;
  ColumnFormat format;
  std::int16_t mark = 0;
  std::vector<ExtendedBytes> values;                      // one per grid row; entry 0 carries no value
  std::array<unsigned char, kColumnRecordSize> record{};  // the record as read, spares included

  double Value(int row) const { return FromExtended(values.at(static_cast<std::size_t>(row))); }
  void SetValue(int row, double value) { values.at(static_cast<std::size_t>(row)) = ToExtended(value); }
};

// A new column: every run unset, automatic format with 4 decimals.
TableColumn NewTableColumn(std::string_view name, int number, int runs);

struct TableRect {
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
};

struct ParamTable {
  ShortString<255> deckName;
  std::string fileName;                       // the *.TBL file; the window caption
  std::int16_t originX = 0, originY = 0;      // window origin on the screen (not used)
  TableRect client;                           // the window's client rectangle
  std::vector<ShortString<96>> runDeckNames;  // entry i: run deck of run i + 1; one per grid row
  std::vector<TableColumn> columns;
  bool modified = false;

  int Runs() const { return rows_ - 1; }
  int Variables() const { return static_cast<int>(columns.size()); }
  int RowCount() const { return rows_; }
  int ColumnCount() const { return Variables() + 1; }
  // Sets the number of runs: every column and the run-deck names get one
  // entry per grid row (new entries unset); nothing else moves.
  void SetRowCount(int rows);

 private:
  int rows_ = 1;
};

// A new table for a deck with unset values: the table New Table's OK makes.
ParamTable NewParamTable(std::string_view deckName, const std::vector<std::string>& variables, int runs);

// The cell text: nothing for column 0, the name in row 0, "Enter value",
// " " or the formatted value.
std::string GetS(const ParamTable& table, int column, int row);

// A value as its column writes it into a run deck: the stored format, no automatic choice.
std::string RunDeckValueText(const ColumnFormat& format, double value);

// The table file for a deck: the base and ".TBL". A deck whose name has no
// full stop gets ".TBL" appended too, so the table never overwrites its deck.
std::string TableFileNameFor(std::string_view deckName);

}  // namespace velmoran
