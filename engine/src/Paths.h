#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Deck.h"
#include "core/common/DeckBase.h"

namespace velmoran::engine {

// The run's files are named from the deck's base (velmoran::DeckBase), the
// same rule by which the program looks for them: "/a/b.c/room.v2.dck" gives
// "/a/b.c/room". A base without a file name part (".dck") names no files.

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
