/*
 * Reads a deck's CONSTANTS blocks into a list of named constants. Each line is cut to 255
 * characters and trimmed. A generated unit header sets the label given to later constants. A CON
 * line gives a count of "name=value" entries, each optionally followed by a value-input directive
 * that supplies a description and a unit. Repeated names are numbered by how often the upper-cased
 * name appeared before.
 */
#include "core/decktools/DeckConstants.h"

#include <sstream>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"

namespace velmoran {

namespace {

// Words are separated by any whitespace, not only blanks.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A word's integer value: 0 when missing or not a whole number.
int WordNumber(const std::vector<std::string>& words, std::size_t index) {
  if (index >= words.size()) return 0;
  try {
    std::size_t used = 0;
    const long value = std::stol(words[index], &used);
    // Partial numbers such as "3x" and negatives give 0; values are capped at 1000000, and stol's
    // exceptions also give 0.
    if (used != words[index].size() || value < 0) return 0;
    return static_cast<int>(std::min<long>(value, 1000000));
  } catch (...) {
    return 0;
  }
}

std::vector<std::string> SplitFields(std::string_view text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find('|', start);
    // Empty fields are kept: "a||b" gives three fields, and a text without "|" one field, so
    // fields[0] always exists.
    fields.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return fields;
    start = bar + 1;
  }
}

// The line is cut to 255 characters, then trimmed.
std::string Trimmed(std::string_view line) { return TrimSpaces(CutText(line), kMaxText); }

}  // namespace

std::optional<std::string> UnitHeaderLabel(std::string_view line) {
  // Words start at the 15th character, the "UNIT" of "*|*     ***** UNIT 5 TYPE 1 SOLAR COLLECTOR
  // *****", giving UNIT, 5, TYPE, 1, SOLAR, COLLECTOR, *****.
  if (line.find("*|*     ***** UNIT") == std::string_view::npos || line.size() < 15) return std::nullopt;
  const std::vector<std::string> w = Words(line.substr(14));
  std::string label = "UNIT " + (w.size() > 1 ? w[1] : std::string()) + " " + (w.size() > 4 ? w[4] : std::string());
  // Only one word after w[4] is added, so longer unit names lose their later words.
  if (w.size() > 5 && !StartsWith(w[5], "*")) label += " " + w[5];
  return label;
}

bool IsValueInputDirective(std::string_view line) {
  return line.size() >= 3 && StartsWith(line, "*|") &&
         std::string_view("*<[{(]})").find(line[2]) == std::string_view::npos;
}

const DeckConstant* FindDeckConstant(const DeckConstantList& list, std::string_view name) {
  for (const DeckConstant& c : list)
    if (SameTextUpper(c.name, name)) return &c;
  return nullptr;
}

std::optional<DeckConstantList> ScanDeckConstantLines(const std::vector<std::string>& rawLines, int units) {
  std::optional<DeckConstantList> found;
  // Constants before any unit header carry the label " ".
  std::string label = " ";
  std::vector<std::string> bases;  // the names as written, upper-cased, in list order
  std::size_t i = 0;
  const auto lineAt = [&](std::size_t k) { return Trimmed(rawLines[k]); };
  while (i < rawLines.size()) {
    const std::string line = lineAt(i);
    if (auto unitLabel = UnitHeaderLabel(line)) {
      label = *unitLabel;
      ++i;
      continue;
    }
    // Any line whose first three letters are CON in any case starts a block.
    if (UpperText(line.substr(0, 3)) != "CON") {
      ++i;
      continue;
    }
    // The list exists once a block is met, so a deck whose blocks hold no entries gives an empty
    // list rather than nothing.
    if (!found) found.emplace();
    // The count is the second word; a missing or non-numeric count reads no entries.
    const int count = WordNumber(Words(line), 1);
    ++i;
    for (int n = 0; n < count && i < rawLines.size(); ++n) {
      // Comments and directives may stand before an entry; they are not entries.
      while (i < rawLines.size() && StartsWith(lineAt(i), "*")) ++i;
      if (i >= rawLines.size()) break;
      const std::string entry = lineAt(i);
      const std::size_t eq = entry.find('=');
      // A line without "=" ends a block whose count is too large; it is read
      // again as an ordinary line.
      if (eq == std::string::npos) break;
      ++i;
      DeckConstant c;
      // The name is what comes before the first "=", the value everything after it.
      const std::string base = TrimSpaces(entry.substr(0, eq));
      c.value = TrimSpaces(entry.substr(eq + 1));
      c.unitLabel = label;
      // The occurrence is 1 plus the earlier uses of the upper-cased name, so the third "a"
      // becomes "a3" with its spelling kept.
      for (const std::string& earlier : bases)
        if (earlier == UpperText(base)) ++c.occurrence;
      bases.push_back(UpperText(base));
      c.name = c.occurrence == 1 ? base : base + std::to_string(c.occurrence);
      if (i < rawLines.size()) {
        const std::string next = lineAt(i);
        // Only the line directly after the entry can describe it.
        if (IsValueInputDirective(next)) {
          const std::vector<std::string> fields = SplitFields(std::string_view(next).substr(2));
          c.description = TrimSpaces(fields[0]);
          // Fields after "*|": 0 is the description, 1 and 2 the two unit fields.
          const std::size_t unitField = units == 2 ? 1 : 2;
          c.unit = "[" + (unitField < fields.size() ? TrimSpaces(fields[unitField]) : std::string()) + "]";
          ++i;
        }
      }
      found->push_back(std::move(c));
    }
  }
  return found;
}

std::optional<DeckConstantList> ScanDeckConstants(std::string_view deckName, int units) {
  const auto lines = ReadTextLines(deckName);
  if (!lines) return std::nullopt;
  return ScanDeckConstantLines(*lines, units);
}

}  // namespace velmoran
