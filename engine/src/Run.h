#pragma once

#include <string>
#include <vector>

#include "Messages.h"
#include "Model.h"

namespace velmoran::engine {

// What the listing reports about one run.
struct RunResult {
  std::vector<std::string> lines;  // the deck as read
  std::vector<ConstantValue> constants;
  long rows = 0;
  int files = 0;  // table files written whole
};

// Reads the deck, checks it and, when it has no errors, writes the table
// beside it (base.PLT and base.OUT or the assigned table files).
RunResult RunDeck(const std::string& deckPath, Messages& messages);

}  // namespace velmoran::engine
