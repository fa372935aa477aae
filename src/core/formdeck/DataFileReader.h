#pragma once

// The data file of drop-down inputs: a first line with the number of entries
// N, then N entry lines whose fields are separated by "," or a tab.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

// The fields of one entry line: split at whichever of "," and tab comes first
// in the line, each field trimmed of blanks.
std::vector<std::string> SplitEntryFields(std::string_view line);

// The entries of a data file's bytes. A count larger than the lines present
// reads the lines that are there. Nothing when the first line holds no count
// of zero or more.
std::optional<std::vector<std::vector<std::string>>> ReadDataFileEntries(std::string_view bytes);

}  // namespace velmoran
