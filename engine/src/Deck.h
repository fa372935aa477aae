#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "Messages.h"

namespace velmoran::engine {

inline constexpr std::size_t kMaxLineLength = 255;

// "name = expression" from a CONSTANTS or EQUATIONS block; name upper-cased.
struct Definition {
  int line = 0;
  std::string name;
  std::string expression;
};

struct Assignment {
  int line = 0;
  // As written, quotes removed. The engine opens it as it stands, so a
  // relative name is relative to the engine's working folder, not the deck's.
  std::string file;
  int unit = 0;
};

struct SimulationLine {
  int line = 0;
  std::string start;
  std::string stop;
  std::string step;
};

struct Deck {
  std::vector<std::string> lines;  // every line read, for the listing
  std::vector<Definition> constants;
  std::vector<Definition> equations;
  std::vector<Assignment> assignments;
  std::optional<SimulationLine> simulation;
  bool ended = false;  // an END line was seen
};

// Reads the deck's structure; expressions stay text. Faults in the layout go
// to messages with their line numbers, and reading goes on to find more.
Deck ReadDeck(std::istream& in, Messages& messages);

}  // namespace velmoran::engine
