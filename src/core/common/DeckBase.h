#pragma once

// The one rule that names a deck's companion files. Plain standard C++ in a
// header of its own, so the stand-in engine shares it with the program.

#include <string>
#include <string_view>

namespace velmoran {

// Where a path's file name starts: after its last "\" or "/".
inline std::size_t FileNameStart(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

// A deck's base: its full name up to the first full stop of its file name
// (the whole name when the file name has none). The folder is never cut, so
// "/home/j.smith/room.v2.dck" gives "/home/j.smith/room". A base whose file
// name part is empty (".hidden.dck") names no files.
inline std::string DeckBase(std::string_view deckName) {
  const std::size_t dot = deckName.find('.', FileNameStart(deckName));
  return std::string(deckName.substr(0, dot));
}

// True when the deck's file name has a full stop, so its base differs from it.
inline bool DeckNameHasFullStop(std::string_view deckName) {
  return deckName.find('.', FileNameStart(deckName)) != std::string_view::npos;
}

}  // namespace velmoran
