#pragma once

// A plain deck as the form-deck maker reads it: its units with their
// parameters and inputs, the ASSIGN lines, the lines kept as text and the
// constants, and what the type information says of each unit's items.

#include <string>
#include <vector>

#include "core/common/Notice.h"

namespace velmoran::decktools {

// What the type information file says of one parameter or input.
struct ItemInfo {
  std::string name;         // the name of the constant made for it
  std::string description;  // at most 60 characters
  std::string fields;       // "|SI|ENG|offset|factor|min|max|"

  bool operator==(const ItemInfo&) const = default;
};

// One item of a unit: its value (a parameter's value, an input's connection
// and initial value), whether it can become a form input, and whether the
// user chose it.
struct UnitItem {
  std::string value;    // parameter value, or the input's connection
  std::string initial;  // an input's initial value
  bool selectable = false;
  bool selected = false;
};

struct UnitRecord {
  std::string unitLine;  // upper-cased
  int unitNumber = 0;
  int typeNumber = 0;
  bool keptAsText = false;
  int parameterCount = 0;
  int inputCount = 0;
  int derivativeCount = 0;
  std::vector<UnitItem> parameters;
  std::vector<UnitItem> inputs;
  std::vector<std::string> derivatives;
  std::string trailingLine;
  // Every line of the unit's statements as read, written back unchanged
  // when the unit is kept as text.
  std::vector<std::string> rawLines;
  std::string description;  // the line shown for the unit
  std::vector<ItemInfo> parameterInfo;
  std::vector<ItemInfo> inputInfo;
};

struct Constant {
  std::string name;  // numbered when repeated: A, A2, A3
  std::string expression;
  std::string baseName;  // the name as written, upper-cased
};

// Numbers repeated names: the second A is A2, the third A3 (compared
// upper-cased).
class NameCounter {
 public:
  std::string Next(const std::string& name);

 private:
  std::vector<std::pair<std::string, int>> seen_;
};

struct DeckModel {
  std::vector<UnitRecord> units;
  std::vector<std::string> assigns;
  std::vector<std::string> text;
  std::string simulationLine;  // the last SIMULATION line, "" when none
  std::vector<Constant> constants;
};

// The parsed deck and the messages met on the way, in order.
struct MakeDeckResult {
  bool opened = false;
  DeckModel model;
  std::vector<Notice> notices;
};

}  // namespace velmoran::decktools
