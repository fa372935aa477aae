#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmoran {

// Texts stored in the program's fixed records hold at most this many characters.
inline constexpr std::size_t kMaxText = 255;

// Replaces a to z by A to Z; every other byte, accented letters included, stays.
std::string UpperText(std::string_view text);

// True when two names are equal after UpperText.
bool SameTextUpper(std::string_view a, std::string_view b);

// Removes leading and trailing blanks (the blank character only) and cuts the
// result to maxLength characters.
std::string TrimSpaces(std::string_view text, std::size_t maxLength = kMaxText);

// The text cut to at most maxLength characters.
std::string CutText(std::string_view text, std::size_t maxLength = kMaxText);

// A field of comma-separated values: quoted, with its quotes doubled, when it
// holds a comma, a quote or a line end.
std::string CsvField(std::string_view text);

// "Error #" followed by the number in decimal.
std::string ErrorNumberText(long number);

// The font name for a font index of the settings.
std::string FontNameFor(int fontIndex);

// True when text begins with prefix.
inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace velmoran
