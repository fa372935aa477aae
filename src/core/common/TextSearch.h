#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmoran {

// The three options of the find and replace dialogs.
struct SearchOptions {
  bool Down = true;
  bool MatchCase = false;
  bool WholeWord = false;
};

// A span of text: where a hit starts and how long it is.
struct TextSpan {
  std::size_t start = 0;
  std::size_t length = 0;

  bool operator==(const TextSpan&) const = default;
};

// True for every byte except the letters A to Z, a to z and the digits.
bool IsWordDelimiter(unsigned char c);

// The upper-case form of a byte of the Latin-1 character set.
unsigned char UpperLatin1(unsigned char c);

// Searches text (Latin-1 bytes) for needle starting from the current
// selection: downwards from its end, upwards from its start minus the needle's
// length. Returns the hit, or nothing.
std::optional<TextSpan> SearchEditText(std::string_view text, TextSpan selection, std::string_view needle,
                                       const SearchOptions& options);

// Replaces every hit from position `from` to the end of the text, searching
// forwards after each replacement. Returns the number of replacements.
std::size_t ReplaceAllText(std::string& text, std::size_t from, std::string_view needle, std::string_view replacement,
                           const SearchOptions& options);

}  // namespace velmoran
