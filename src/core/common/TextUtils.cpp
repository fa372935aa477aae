/*
 * Small text helpers for names and records: ASCII upper-casing and comparison, blank trimming,
 * length cutting, error labels, font names and CSV quoting.
 */
#include "core/common/TextUtils.h"

namespace velmoran {

std::string UpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only ASCII letters change; Latin-1 accented letters are left as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool SameTextUpper(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string TrimSpaces(std::string_view text, std::size_t maxLength) {
  std::size_t first = text.find_first_not_of(' ');
  // An empty or all-blank text gives "".
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  // Trimming comes before cutting: "  abcd  " with maxLength 2 gives "ab".
  return std::string(text.substr(first, last - first + 1).substr(0, maxLength));
}

std::string CutText(std::string_view text, std::size_t maxLength) { return std::string(text.substr(0, maxLength)); }

std::string ErrorNumberText(long number) { return "Error #" + std::to_string(number); }

std::string FontNameFor(int fontIndex) {
  switch (fontIndex) {
    case 0: return "Arial";
    case 2: return "MS Sans Serif";
    case 3: return "Terminal";
    case 4: return "Times New Roman";
    // Index 1 and every unlisted index fall back to Courier New.
    default: return "Courier New";
  }
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    // Each quote is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace velmoran
