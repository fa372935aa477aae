#pragma once

// The named constants of a deck's CONSTANTS blocks, as parametric tables
// offer them for their variables.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

struct DeckConstant {
  std::string name;             // the deck's name, numbered when repeated: A, A2, A3
  int occurrence = 1;           // 1 for the first A, 2 for A2, ...
  std::string value;            // the text after the first "="
  std::string unitLabel = " ";  // "UNIT 5 SOLAR COLLECTOR" after a generated unit header
  std::string description;      // from a value-input directive right after the entry
  std::string unit;             // "[" + unit field + "]" from that directive, else ""
  bool operator==(const DeckConstant&) const = default;
};

using DeckConstantList = std::vector<DeckConstant>;

// Scans a deck for its CONSTANTS blocks. Nothing when the deck cannot be read
// or has no CONSTANTS block. `units` is the settings' units choice: 2 takes a
// directive's first unit field, anything else its second.
std::optional<DeckConstantList> ScanDeckConstants(std::string_view deckName, int units = 1);

// The same scan over lines already read.
std::optional<DeckConstantList> ScanDeckConstantLines(const std::vector<std::string>& lines, int units = 1);

// The label of a generated unit header line ("*|*     ***** UNIT 5 TYPE 1
// SOLAR COLLECTOR *****" gives "UNIT 5 SOLAR COLLECTOR"); nothing for any
// other line.
std::optional<std::string> UnitHeaderLabel(std::string_view line);

// True for a value-input directive: "*|" and a third character that is none
// of "*<[{(]})".
bool IsValueInputDirective(std::string_view line);

// The constant of a list with a name, compared in any letter case.
const DeckConstant* FindDeckConstant(const DeckConstantList& list, std::string_view name);

}  // namespace velmoran
