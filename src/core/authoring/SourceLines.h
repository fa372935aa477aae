#pragma once

// Shared helpers of the authoring edits: the Source of a form deck as a list
// of lines, and the small text readings every dialog needs.

#include <string>
#include <string_view>
#include <vector>

namespace velmoran::authoring {

using SourceLines = std::vector<std::string>;

// The colour names of the authoring colour lists, as the lists show them
// ("PURPLE " keeps its trailing blank).
const std::vector<std::string>& ColourNames();
const std::vector<std::string>& FontNames();
const std::vector<std::string>& StyleNames();
const std::vector<std::string>& JustificationNames();

// The text without leading blanks.
std::string TrimLeft(std::string_view text);

// The decimal integer at the start of a text (after blanks, with a sign); 0
// when there is none.
int LeadingInteger(std::string_view text);

// Splits at "|" with leading blanks of each field removed.
std::vector<std::string> SplitBars(std::string_view text);

// Words separated by blanks; a double-quoted run is one word without its
// quotes.
std::vector<std::string> QuotedWords(std::string_view text);

// The longest line of `after` that `before` does not hold and that is longer
// than the form reads of a line (it would read back cut, as an input error);
// "" when there is none.
std::string LongestNewLine(const SourceLines& before, const SourceLines& after);

// The refusal of such a line, naming its length and the limit.
std::string LineTooLongText(std::size_t length);

// True for a line that sets a level's font or colour ("*|<FONT", "*|<COLOR").
bool IsFontOrColourLine(std::string_view line);

// True for a drop-down directive: "*|<" that is none of the keyword
// directives (FONT, SIZE, STYLE, COLOR, ALIGN, TAB, PICTURE, APPLINK,
// BACKGROUND, BEFORE, AFTER).
bool IsDropDownDirective(std::string_view line);

// True for a numeric value directive: "*|" whose third character opens no
// other kind of directive.
bool IsValueDirective(std::string_view line);

}  // namespace velmoran::authoring
