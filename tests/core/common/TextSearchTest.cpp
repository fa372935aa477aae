/*
 * Tests SearchEditText, which looks for a needle in a text starting from the current selection and
 * gives the span of the next hit or nothing. It also tests IsWordDelimiter, which decides where
 * whole-word matches may begin and end. The cases fix how the three SearchOptions flags, in order
 * down, match case and whole word, change the search. The default options search down and ignore
 * case.
 */
#include "core/common/TextSearch.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

// selection and hit are TextSpan values of start and length; an empty hit means nothing was found.
struct SearchCase {
  const char* what;
  const char* text;
  TextSpan selection;
  const char* needle;
  SearchOptions options;
  std::optional<TextSpan> hit;
};

TEST(SearchEditText, FindsByDirectionCaseAndWord) {
  // A downward search begins at the selection's end, and an upward one needs the whole match to
  // end by the selection's start. A needle that begins with a delimiter matches right after a
  // letter, as "-1" does in "x-1".
  const SearchCase cases[] = {
      {"down from the caret", "alpha beta alpha", {0, 0}, "alpha", {}, TextSpan{0, 5}},
      {"down starts after the selection", "alpha beta alpha", {0, 5}, "alpha", {}, TextSpan{11, 5}},
      {"nothing after the last", "alpha beta alpha", {11, 5}, "alpha", {}, std::nullopt},
      {"up from the selection start", "alpha beta alpha", {11, 5}, "alpha", {false, false, false}, TextSpan{0, 5}},
      {"up needs room before", "alpha beta", {3, 0}, "alpha", {false, false, false}, std::nullopt},
      {"up from the end", "ab ab", {5, 0}, "ab", {false, false, false}, TextSpan{3, 2}},
      {"case ignored", "Hello WORLD", {0, 0}, "world", {}, TextSpan{6, 5}},
      {"case matched", "Hello WORLD world", {0, 0}, "world", {true, true, false}, TextSpan{12, 5}},
      {"accented letters fold", "caf\xC9", {0, 0}, "caf\xE9", {}, TextSpan{0, 4}},
      {"whole word skips inner hits", "cart art", {0, 0}, "art", {true, false, true}, TextSpan{5, 3}},
      {"whole word needs an end", "arts art", {0, 0}, "art", {true, false, true}, TextSpan{5, 3}},
      {"underscore is a delimiter", "x_art_y", {2, 0}, "art", {true, false, true}, TextSpan{2, 3}},
      {"whole word at the text end", "an art", {1, 0}, "art", {true, false, true}, TextSpan{3, 3}},
      {"whole word upwards", "art cart art", {12, 0}, "art", {false, false, true}, TextSpan{9, 3}},
      {"whole word up from a word's end", "art cart", {8, 0}, "art", {false, false, true}, TextSpan{0, 3}},
      {"whole word down from inside a word", "cart art", {1, 0}, "art", {true, false, true}, TextSpan{5, 3}},
      {"whole word that starts with a delimiter", "x-1 y -1", {0, 0}, "-1", {true, false, true}, TextSpan{1, 2}},
      {"empty needle", "abc", {0, 0}, "", {}, std::nullopt},
      {"empty text", "", {0, 0}, "a", {}, std::nullopt},
      {"needle longer than text", "ab", {0, 0}, "abc", {}, std::nullopt},
      {"selection past the end", "abc", {10, 2}, "a", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SearchEditText(c.text, c.selection, c.needle, c.options), c.hit) << c.what;
  }
}

TEST(SearchEditText, DelimitersAreAllButLettersAndDigits) {
  int delimiters = 0;
  // Counts all 256 byte values. Only the 62 ASCII letters and digits are not delimiters, so '_'
  // and the accented 0xE9 are delimiters, even though the search folds 0xE9 together with 0xC9.
  for (int c = 0; c < 256; ++c) delimiters += IsWordDelimiter(static_cast<unsigned char>(c));
  EXPECT_EQ(delimiters, 256 - 62);
  EXPECT_TRUE(IsWordDelimiter('_'));
  EXPECT_TRUE(IsWordDelimiter(0xE9));
}

}  // namespace
}  // namespace velmoran
