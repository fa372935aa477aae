/*
 * Builds the whole listing as one string: a header with the engine name and the deck path, each
 * deck line numbered in a five-wide field and cut to kMaxLineLength with " ..." added, each
 * constant's value, the messages sorted by line, and a summary of rows, files written and error
 * count.
 */
#include "Listing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "Deck.h"
#include "Table.h"

namespace velmoran::engine {
namespace {

std::string MessageLine(const Message& m) {
  const std::string where = m.line > 0 ? "line " + std::to_string(m.line) : std::string();
  if (m.error) return "*** ERROR" + (where.empty() ? std::string() : " " + where) + ": " + m.text;
  return (where.empty() ? std::string() : "Line " + std::to_string(m.line) + ": ") + m.text;
}

}  // namespace

std::string ListingText(const std::string& deckPath, const RunResult& result, const Messages& messages) {
  std::string text = std::string(kEngineName) + " - deck " + deckPath + "\n\n";
  for (std::size_t i = 0; i < result.lines.size(); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%5zu  ", i + 1);
    const std::string& line = result.lines[i];
    text += number + (line.size() > kMaxLineLength ? line.substr(0, kMaxLineLength) + " ..." : line) + '\n';
  }
  if (!result.constants.empty()) {
    text += "\nConstants\n";
    for (const ConstantValue& c : result.constants) {
      // A constant that failed holds NaN and is printed as (no value).
      text += "  " + c.name + " = " + (std::isfinite(c.value) ? FormatNumber(c.value) : "(no value)") + '\n';
    }
  }
  // In deck order; faults of the deck as a whole or of its files come last.
  std::vector<Message> sorted = messages.All();
  std::stable_sort(sorted.begin(), sorted.end(), [](const Message& a, const Message& b) {
    return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
  });
  if (!sorted.empty()) text += '\n';
  for (const Message& m : sorted) text += MessageLine(m) + '\n';
  text += "\nSummary: " + std::to_string(result.rows) + " time steps, " + std::to_string(result.files) +
          " output files written, " + std::to_string(messages.ErrorCount()) + " errors\n";
  return text;
}

}  // namespace velmoran::engine
