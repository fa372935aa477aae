#pragma once

// Writes a form deck from a parsed plain deck: the chosen parameters and
// inputs of each unit become constants with value directives.

#include <string>
#include <string_view>
#include <vector>

#include "core/decktools/DeckModel.h"

namespace velmoran::decktools {

struct GenerateOptions {
  bool header = false;
  bool simulationCard = false;
  std::string headerFile;  // the engine folder's Header.txt
  std::string engineDir;   // where the card's drop-down files live
};

struct GenerateResult {
  std::vector<std::string> lines;
  std::vector<Notice> notices;
};

GenerateResult GenerateFormDeck(const DeckModel& model, const GenerateOptions& options);

// The 18 lines of the simulation card, its drop-down files in `engineDir`.
std::vector<std::string> SimulationCard(std::string_view engineDir);

// The form deck's name offered for a deck: the name up to its first full
// stop + ".PNR".
std::string FormDeckName(std::string_view deckName);

// Generates and writes a form deck (CR LF lines, through a temporary file).
// `written` is false after a failed write, whose notice ends the list.
struct WriteResult {
  bool written = false;
  std::vector<Notice> notices;
};
WriteResult WriteFormDeck(const DeckModel& model, const GenerateOptions& options, std::string_view target);

}  // namespace velmoran::decktools
