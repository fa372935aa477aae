#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Deck.h"

namespace velmoran::engine {

// The deck's path cut at the first full stop of its file name: "runs/room.v2.dck"
// gives "runs/room". Full stops in folder names do not count, so the outputs
// always land beside the deck. A leading full stop belongs to the name.
std::string DeckBase(std::string_view deckPath);

// False for a path that ends in a folder ("runs/", ".", ".."): no base, no listing.
bool HasFileName(std::string_view path);

// True when the extension (after the file name's last full stop) begins with
// O, as X.OUT or X.O01: such assigned files receive the table.
bool IsTableFile(std::string_view path);

// The files that receive the table: base.PLT, then the assigned table files,
// or base.OUT when none is assigned.
std::vector<std::string> TableFiles(const std::string& base, const std::vector<Assignment>& assignments);

// True when both name the same file, whether it exists yet or is reached
// through a link.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace velmoran::engine
