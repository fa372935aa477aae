/*
 * Tests the text helpers: ASCII-only uppercasing and comparing, trimming of spaces with an
 * optional cut, error-number text, font names by index, and IsFormDeckOnlyName, which decides from
 * the invoked path whether the program runs under the PANORA name.
 */
#include "core/common/TextUtils.h"

#include <gtest/gtest.h>

#include "core/shell/Startup.h"

namespace velmoran {
namespace {

TEST(UpperText, ChangesOnlyAsciiLetters) {
  EXPECT_EQ(UpperText("abc xyz 09_"), "ABC XYZ 09_");
  EXPECT_EQ(UpperText("\xE9t\xE9"), "\xE9T\xE9");  // accented letters stay
  EXPECT_TRUE(SameTextUpper("c:\\runs\\Deck.dck", "C:\\RUNS\\DECK.DCK"));
  EXPECT_FALSE(SameTextUpper("deck", "decks"));
}

TEST(TrimSpaces, RemovesBlanksOnlyAndCuts) {
  EXPECT_EQ(TrimSpaces("  a b  "), "a b");
  EXPECT_EQ(TrimSpaces("\tab\t "), "\tab\t");  // tabs stay
  EXPECT_EQ(TrimSpaces("   "), "");
  // The cut comes after the trim: "  abcdef" trims to "abcdef" and then keeps 3 characters.
  EXPECT_EQ(TrimSpaces("  abcdef", 3), "abc");
}

TEST(ErrorNumberText, PrefixesTheNumber) {
  EXPECT_EQ(ErrorNumberText(5), "Error #5");
  EXPECT_EQ(ErrorNumberText(-1), "Error #-1");
}

TEST(FontNameFor, MapsIndexes) {
  EXPECT_EQ(FontNameFor(0), "Arial");
  EXPECT_EQ(FontNameFor(1), "Courier New");
  EXPECT_EQ(FontNameFor(2), "MS Sans Serif");
  EXPECT_EQ(FontNameFor(3), "Terminal");
  EXPECT_EQ(FontNameFor(4), "Times New Roman");
  // Any index outside 0 to 4, above or below, gives Courier New.
  EXPECT_EQ(FontNameFor(5), "Courier New");
  EXPECT_EQ(FontNameFor(-1), "Courier New");
}

TEST(IsFormDeckOnlyName, ChecksTheInvokedBaseName) {
  // Only the base name counts, in any case, with or without .EXE and after either kind of slash. A
  // folder named PANORA does not count.
  EXPECT_TRUE(IsFormDeckOnlyName("/opt/pkg/PANORA"));
  EXPECT_TRUE(IsFormDeckOnlyName("C:\\PKG\\PANORA.EXE"));
  EXPECT_TRUE(IsFormDeckOnlyName("panora.exe"));
  EXPECT_TRUE(IsFormDeckOnlyName("./Panora"));
  EXPECT_FALSE(IsFormDeckOnlyName("/opt/velmoran/velmoran"));
  EXPECT_FALSE(IsFormDeckOnlyName("PANORAX"));
  EXPECT_FALSE(IsFormDeckOnlyName("/PANORA/velmoran"));
}

}  // namespace
}  // namespace velmoran
