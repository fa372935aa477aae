#pragma once

// Reading a unit type's information file: the type line, the PARMOD mode
// sections and the three-line definitions of parameters and inputs.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Notice.h"
#include "core/decktools/DeckModel.h"

namespace velmoran::decktools {

// The directive fields of a limits line: "|SI|ENG|offset|factor|min|max|",
// or "|||0|1|min|max|" for "none min max"; nothing when the line has too few
// words.
std::optional<std::string> LimitsFields(std::string_view line);

struct TypeInfo {
  std::string description;
  std::vector<ItemInfo> parameters;
  std::vector<ItemInfo> inputs;
  std::optional<Notice> notice;
  bool keepAsText = false;  // the unit is written back as it was read
};

// Reads the information of a type from a file's lines. `modeValue` gives the
// integer value of parameter p (1-based) for a PARMOD selection.
TypeInfo ReadTypeInfo(const std::vector<std::string>& fileLines, int type, int parameterCount, int inputCount,
                      const std::function<int(int)>& modeValue);

// The words of a line, separated by runs of blanks.
std::vector<std::string> Words(std::string_view line);

// The decimal reading of a word; 0 when it is missing or no integer.
int WordInteger(const std::vector<std::string>& words, std::size_t index);

}  // namespace velmoran::decktools
