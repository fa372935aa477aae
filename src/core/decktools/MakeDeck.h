#pragma once

// Reads a plain deck into units, ASSIGN lines, text and constants, with the
// type information of every expanded unit.

#include <string_view>

#include "core/decktools/DeckModel.h"

namespace velmoran::decktools {

// True for the unit types that are copied as text and never expanded.
bool TypeKeptAsText(int type);

// Parses a deck; `infoDir` holds the files TYPE<n>.INF. A deck that cannot
// be opened gives `opened` false and a notice.
MakeDeckResult MakeDeck(std::string_view deckPath, std::string_view infoDir);

// The same over a deck's lines (already read, not yet trimmed).
MakeDeckResult MakeDeckFromLines(const std::vector<std::string>& lines, std::string_view infoDir);

// The path of a type's information file.
std::string TypeInfoPath(std::string_view infoDir, int type);

}  // namespace velmoran::decktools

namespace velmoran::decktools {

// The lines of the parameter or input list of a unit: " " + description for
// an item that can become a form input, "*" + description for any other.
std::vector<std::string> ItemLines(const UnitRecord& unit, bool inputs);

// Selects the items at the given 1-based positions that can become form
// inputs; returns the positions that cannot.
std::vector<int> SelectItems(UnitRecord& unit, bool inputs, const std::vector<int>& positions);

}  // namespace velmoran::decktools
