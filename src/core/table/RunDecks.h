#pragma once

// Run decks: one copy of the table's deck per run, with the run's values in
// the variables' constant lines and a run number in the deck's own ASSIGN
// file names, so the runs do not overwrite each other's output.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Notice.h"
#include "core/table/TableModel.h"

namespace velmoran {

// Run 1 has no suffix, run r > 1 the suffix r - 1.
std::string RunSuffix(int run);

// The deck's base (own case, folder included) and its name without the folder.
struct DeckStem {
  std::string stem;
  std::string baseName;
};
DeckStem DeckStemOf(std::string_view deckName);

// The run deck of run r: stem + suffix + ".TMP".
std::string RunDeckName(std::string_view deckName, int run);

// One deck line of a run: ASSIGN names that begin with the base get the
// suffix; a constant line of a variable becomes NAME=VALUE. Lines keep their
// own case; names compare in any case.
struct RunVariable {
  std::string name;   // cut and trimmed to 20 characters
  std::string value;  // at most 20 characters
};
std::string RunDeckLine(std::string_view line, std::string_view baseName, std::string_view suffix,
                        const std::vector<RunVariable>& variables);

// The variables of run r with their value texts, or the notice for a value
// that may not be written (an unset or cleared cell).
struct RunValues {
  std::vector<RunVariable> variables;
  std::optional<Notice> notice;
};
RunValues RunValuesOf(const ParamTable& table, int run);

// Writes the run decks of every run in order and records their names in the
// table. Stops at the first notice; the earlier runs' decks stay written.
struct RunDeckResult {
  std::vector<std::string> runDecks;
  std::optional<Notice> notice;
  bool failed() const { return notice.has_value(); }
};
RunDeckResult WriteTableDeck(ParamTable& table);

}  // namespace velmoran
