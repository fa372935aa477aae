/*
 * Text helpers shared by the authoring edits: fixed name lists for the dialogs, small parsers for
 * blank-, bar- and quote-separated fields, and tests that sort directive lines by their opening
 * characters. It also checks for lines longer than a form reads. The name lists are built once, on
 * the first call, and returned by reference.
 */
#include "core/authoring/SourceLines.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/common/TextUtils.h"
#include "core/formdeck/DeckParser.h"

namespace velmoran::authoring {

const std::vector<std::string>& ColourNames() {
  static const std::vector<std::string> names{"BLACK",  "RED",    "BLUE", "GREEN",   "GRAY", "PURPLE ", "AQUA",
                                              "YELLOW", "SILVER", "NAVY", "FUCHSIA", "LIME", "WHITE",   "DEF"};
  return names;
}

const std::vector<std::string>& FontNames() {
  static const std::vector<std::string> names{"Arial", "Times", "Courier New", "MS Sans Serif", "Terminal", "Symbol"};
  return names;
}

const std::vector<std::string>& StyleNames() {
  static const std::vector<std::string> names{"None", "Bold", "Italic", "Underline"};
  return names;
}

const std::vector<std::string>& JustificationNames() {
  static const std::vector<std::string> names{"Left", "Center", "Right"};
  return names;
}

std::string TrimLeft(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

int LeadingInteger(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  // Only blanks are skipped, and the sign must touch the first digit, so "- 5" and "abc" give 0
  // while "12ab" gives 12.
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  long value = 0;
  bool any = false;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    any = true;
    // Digits stop adding once the value reaches 100000000, which keeps it inside int:
    // "12345678901" reads as 123456789.
    if (value < 100000000) value = value * 10 + (text[i] - '0');
  }
  if (!any) return 0;
  return static_cast<int>(negative ? -value : value);
}

// There is always at least one field, and a trailing bar adds an empty one: "a| b|" gives "a", "b"
// and "". Trailing blanks of a field stay.
std::vector<std::string> SplitBars(std::string_view text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const auto bar = text.find('|', start);
    fields.push_back(
        TrimLeft(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return fields;
}

std::vector<std::string> QuotedWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
    } else if (text[i] == '"') {
      const auto close = text.find('"', i + 1);
      // An unclosed quote runs to the end of the text, and "" gives an empty word.
      const auto end = close == std::string_view::npos ? text.size() : close;
      words.emplace_back(text.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      const auto end = std::min(text.find(' ', i), text.size());
      words.emplace_back(text.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

bool IsFontOrColourLine(std::string_view line) {
  // Eight characters cover "*|<COLOR", so FONT1, COLOR3 and the like match in any case.
  const std::string upper = UpperText(line.substr(0, 8));
  return StartsWith(upper, "*|<FONT") || StartsWith(upper, "*|<COLOR");
}

bool IsDropDownDirective(std::string_view line) {
  if (!StartsWith(line, "*|<")) return false;
  static constexpr std::array<std::string_view, 11> kKeywords{
      "FONT", "SIZE", "STYLE", "COLOR", "ALIGN", "TAB", "PICTURE>", "APPLINK", "BACKGROUND>", "BEFORE>", "AFTER>"};
  const std::string rest = UpperText(line.substr(3, 12));
  for (std::string_view keyword : kKeywords) {
    if (StartsWith(rest, keyword)) return false;
  }
  return true;
}

bool IsValueDirective(std::string_view line) {
  // The size test comes after StartsWith because "*|" alone has no third character to look at.
  if (!StartsWith(line, "*|") || line.size() < 3) return false;
  return std::string_view("<*[](){}?#").find(line[2]) == std::string_view::npos;
}

std::string LongestNewLine(const SourceLines& before, const SourceLines& after) {
  // A line equal to any line of before, wherever it sits, is not new; among equally long lines the
  // first one is kept.
  std::string longest;
  for (const std::string& line : after)
    if (line.size() > kMaxDeckLine && line.size() > longest.size() &&
        std::find(before.begin(), before.end(), line) == before.end())
      longest = line;
  return longest;
}

std::string LineTooLongText(std::size_t length) {
  return "The line this would write is " + std::to_string(length) + " characters long, but a form reads at most " +
         std::to_string(kMaxDeckLine) + " characters of a line. Shorten the fields.";
}

}  // namespace velmoran::authoring
