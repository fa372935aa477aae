#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Notice.h"

namespace velmoran {

inline constexpr int kMaxPlotColumns = 25;

// An engine output file read into columns.
struct ColumnTable {
  std::string fileName;
  bool hasNames = false;
  bool hasUnits = false;
  std::int32_t rowCount = 0;
  std::int32_t columnCount = 0;
  // Nothing followed the names (and units): the one row is zeros the reader
  // supplied, not values of the file.
  bool noDataRows = false;
  std::vector<std::string> names;  // columnCount entries, at most 20 characters
  std::vector<std::string> units;  // empty entries without a units line
  std::vector<double> minimum, maximum;
  std::vector<std::vector<double>> values;  // one array of rowCount values per column
  // Set only when the columns could not be held in memory; a file that
  // cannot be read simply leaves the table empty.
  std::optional<Notice> notice;
};

// Splits a names or units line into at most 25 words separated by blanks,
// commas or tabs (runs of them included), each cut to 20 characters.
std::vector<std::string> SplitColumnWords(std::string_view line);

// Reads an output file: the names line (decided by its first or second
// character), the units line unless it starts like a number, the rows counted
// first so that each column is allocated once, then the values with their
// minimum and maximum. What cannot be read stays zero.
ColumnTable ReadPlt(std::string_view fileName);

}  // namespace velmoran
