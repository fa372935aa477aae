/*
 * Finds and replaces text in Latin-1 bytes, optionally ignoring case and requiring whole words.
 * SearchEditText scans from the selection, forwards or backwards, testing each position for word
 * boundaries and then bytes. ReplaceAllText calls it repeatedly on the unchanged original while
 * building a new string.
 */
#include "core/common/TextSearch.h"

#include <algorithm>

namespace velmoran {

bool IsWordDelimiter(unsigned char c) {
  return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
}

unsigned char UpperLatin1(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  // Latin-1 small letters 0xE0 to 0xFE map 32 lower; 0xF7, the division sign, and 0xFF stay.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  return c;
}

namespace {

struct UpperTable {
  unsigned char map[256];
  UpperTable() {
    for (int c = 0; c < 256; ++c) map[c] = UpperLatin1(static_cast<unsigned char>(c));
  }
};

// Built once at start-up, so case-free comparison is one lookup per byte.
const UpperTable kUpper;

bool MatchesAt(std::string_view text, std::size_t pos, std::string_view needle, bool matchCase) {
  const char* t = text.data() + pos;
  // Callers pass pos at most text.size() minus needle.size(), so the needle always fits.
  if (matchCase) return std::equal(needle.begin(), needle.end(), t);
  for (std::size_t i = 0; i < needle.size(); ++i) {
    if (kUpper.map[static_cast<unsigned char>(t[i])] != kUpper.map[static_cast<unsigned char>(needle[i])]) return false;
  }
  return true;
}

// A hit may start anywhere but inside a word: a needle that begins with a
// delimiter ("-1") starts a word of its own.
bool StartsWord(std::string_view text, std::size_t pos) {
  return pos == 0 || IsWordDelimiter(static_cast<unsigned char>(text[pos])) ||
         IsWordDelimiter(static_cast<unsigned char>(text[pos - 1]));
}

bool EndsWord(std::string_view text, std::size_t end) {
  return end == text.size() || IsWordDelimiter(static_cast<unsigned char>(text[end]));
}

}  // namespace

std::optional<TextSpan> SearchEditText(std::string_view text, TextSpan selection, std::string_view needle,
                                       const SearchOptions& options) {
  // An empty needle never matches, and ReplaceAllText then changes nothing.
  if (needle.empty() || text.empty() || needle.size() > text.size()) return std::nullopt;
  const std::size_t last = text.size() - needle.size();  // last position with room
  auto accept = [&](std::size_t pos) {
    if (options.WholeWord) {
      // Where the search starts is no exception: a caret inside "cart" must
      // not find the whole word "art".
      if (!StartsWord(text, pos)) return false;
      if (!EndsWord(text, pos + needle.size())) return false;
    }
    return MatchesAt(text, pos, needle, options.MatchCase);
  };
  if (options.Down) {
    // The search begins after the selection, so a hit that is selected is not found again.
    const std::size_t from = selection.start + selection.length;
    for (std::size_t pos = from; pos <= last; ++pos) {
      if (accept(pos)) return TextSpan{pos, needle.size()};
    }
  } else {
    // Upward, a hit must end at or before the selection start: text of 10 bytes, needle 3, start 5
    // gives positions 2, 1, 0.
    if (selection.start < needle.size()) return std::nullopt;
    const std::size_t from = selection.start - needle.size() < last ? selection.start - needle.size() : last;
    // Counts from `from` down to 0 inclusive without wrapping the unsigned index.
    for (std::size_t pos = from + 1; pos-- > 0;) {
      if (accept(pos)) return TextSpan{pos, needle.size()};
    }
  }
  return std::nullopt;
}

std::size_t ReplaceAllText(std::string& text, std::size_t from, std::string_view needle, std::string_view replacement,
                           const SearchOptions& options) {
  SearchOptions down = options;
  down.Down = true;
  // Text before `from` is copied unchanged; a `from` past the end keeps the whole text.
  std::string out(text.substr(0, std::min(from, text.size())));
  std::size_t count = 0;
  TextSpan selection{from, 0};
  std::size_t copied = out.size();
  // Each search runs on the original text; hits never overlap a replacement.
  while (auto hit = SearchEditText(text, selection, needle, down)) {
    // Each hit starts at or after copied because the search began there.
    out.append(text, copied, hit->start - copied);
    out.append(replacement);
    copied = hit->start + hit->length;
    selection = TextSpan{copied, 0};
    ++count;
  }
  out.append(text, copied, std::string::npos);
  text = std::move(out);
  return count;
}

}  // namespace velmoran
