#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran::engine {

// Deck keywords and names are case-insensitive; only ASCII letters change.
std::string Upper(std::string_view text);

// Blanks and tabs count as white space in deck lines.
bool IsBlank(char c);
std::string Trim(std::string_view text);
std::vector<std::string> Words(std::string_view text);

// A count or unit number: decimal digits only, at most INT_MAX.
std::optional<int> ParseCount(std::string_view text);

// Letters, digits and underscores, a letter first.
bool IsValidName(std::string_view name);

}  // namespace velmoran::engine
