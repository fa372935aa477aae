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

// A UNIT statement with its PARAMETERS, INPUTS and DERIVATIVES values as
// written (words), read over as many lines as they take.
struct UnitStatement {
  int line = 0;
  int number = 0;
  int type = 0;
  std::string statement;  // the UNIT line after its keyword
  std::vector<std::string> parameters;
  std::vector<std::string> connections;  // "u,o", "0,0" or a name
  std::vector<std::string> initials;
  std::vector<std::string> derivatives;
  std::vector<int> valueLines;  // the line of each parameter, for messages
};

struct Deck {
  std::vector<std::string> lines;  // every line read, for the listing
  std::vector<Definition> constants;
  std::vector<Definition> equations;
  std::vector<Assignment> assignments;
  std::optional<SimulationLine> simulation;
  std::vector<UnitStatement> units;
  bool ended = false;  // an END line was seen
};

// Reads the deck's structure; expressions stay text. Faults in the layout go
// to messages with their line numbers, and reading goes on to find more.
Deck ReadDeck(std::istream& in, Messages& messages);

}  // namespace velmoran::engine
