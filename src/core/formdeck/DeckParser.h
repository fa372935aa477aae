#pragma once

// The parse pass: builds the form model from a form deck's lines.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formdeck/DeckCipher.h"
#include "core/formdeck/DeckFileAccess.h"
#include "core/formdeck/FormModel.h"

namespace velmoran {

// Lines longer than this are cut when a deck is read.
inline constexpr std::size_t kMaxDeckLine = 255;

struct DeckReadOptions {
  bool encoded = false;                  // decode every line with the key
  std::int32_t key = kDefaultKeyNumber;  // the key number of encoded decks
  // Told the count of every line read, for a progress display.
  std::function<void(int)> progress;
};

// Builds the form from a deck's lines as read from its file (line ends
// removed). Data files and bitmaps are looked up through files. A failure
// leaves the items built up to it, a notice (kind 0, beep), stopped set and,
// unless the failure says otherwise, errorCode kParseErrorCode.
FormDeck ParseFormDeck(const std::vector<std::string>& lines, const DeckFileAccess& files,
                       const DeckReadOptions& options = {});

// Reads a form deck file through files; a name holding ".PNX" is decoded.
FormDeck ReadFormDeck(std::string_view fileName, const DeckFileAccess& files, std::int32_t key = kDefaultKeyNumber,
                      const std::function<void(int)>& progress = {});

}  // namespace velmoran
