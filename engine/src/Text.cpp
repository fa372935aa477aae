/*
 * Small text helpers for deck lines. They upper-case ASCII letters, trim and split on blanks and
 * tabs, parse digit-only counts bounded by INT_MAX, and check the name rule.
 */
#include "Text.h"

#include <climits>

namespace velmoran::engine {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only ASCII a to z change, so bytes of other encodings pass through as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    // Trailing blanks leave i equal to start, so no empty word is added: "  a  b " gives a and b.
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

std::optional<int> ParseCount(std::string_view text) {
  // An empty string is no count. A sign, a blank or a decimal point also fails below.
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // The limit is checked after each digit, so the long long never overflows: "2147483648" fails
    // on its last digit.
    if (value > INT_MAX) return std::nullopt;
  }
  return static_cast<int>(value);
}

bool IsValidName(std::string_view name) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (name.empty() || !letter(name.front())) return false;
  for (char c : name) {
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}

}  // namespace velmoran::engine
