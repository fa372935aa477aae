/*
 * Reads drop-down data files: the first line gives an entry count, and each following entry line
 * is split into trimmed fields.
 */
#include "core/formdeck/DataFileReader.h"

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/formdeck/DirectiveFields.h"

namespace velmoran {

std::vector<std::string> SplitEntryFields(std::string_view line) {
  const std::size_t first = line.find_first_of(",\t");
  std::vector<std::string> fields;
  if (first == std::string_view::npos) {
    fields.push_back(TrimSpaces(line));
    return fields;
  }
  // The other separator stays inside fields: "a,b\tc" splits at commas only, and "a,,b" gives
  // three fields with an empty one in the middle.
  const char separator = line[first];
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find(separator, start);
    fields.push_back(
        TrimSpaces(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return fields;
}

std::optional<std::vector<std::vector<std::string>>> ReadDataFileEntries(std::string_view bytes) {
  const std::vector<std::string> lines = SplitLines(bytes);
  if (lines.empty()) return std::nullopt;
  const std::optional<int> count = ReadInteger(CutText(lines[0]));
  if (!count || *count < 0) return std::nullopt;
  const std::size_t present = lines.size() - 1;
  // The count is capped at the lines present. Lines beyond the count are ignored, and a count of
  // zero gives an empty list.
  const std::size_t n = static_cast<std::size_t>(*count) < present ? static_cast<std::size_t>(*count) : present;
  std::vector<std::vector<std::string>> entries;
  entries.reserve(n);
  for (std::size_t i = 1; i <= n; ++i) entries.push_back(SplitEntryFields(CutText(lines[i])));
  return entries;
}

}  // namespace velmoran
