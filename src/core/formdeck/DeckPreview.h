#pragma once

// The deck a form would write now, shown before anything is written: the
// same walk as the deck writer, kept in memory, with the lines that differ
// from the file on disk marked.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formdeck/FormModel.h"

namespace velmoran {

struct DeckPreview {
  std::vector<std::string> lines;  // as the writer would write them, decoded
  std::vector<bool> changed;       // one per line: it differs from the file on disk
  int changedCount = 0;
};

// The form written over `sourceLines` (the lines the form was built from),
// compared line by line with `diskLines` (the file as it stands). Drop-down
// values are brought up to date with their selections, as a save does.
DeckPreview PreviewDeck(FormDeck& deck, const std::vector<std::string>& sourceLines,
                        const std::vector<std::string>& diskLines, bool secondaryUnits);

// A deck file's lines, decoded when it is encoded; nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadDeckLines(std::string_view file, bool encoded, std::int32_t key);

}  // namespace velmoran
