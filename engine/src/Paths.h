#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Deck.h"

namespace velmoran::engine {

// The deck's full name cut at its first full stop: "runs/room.v2.dck" gives
// "runs/room". The program that starts the engine looks for the files under
// the same rule, so a full stop in a folder name counts too: "/a/b.c/deck.dck"
// gives "/a/b". A base without a file name part ("./deck.dck" gives "") names
// no files at all.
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
