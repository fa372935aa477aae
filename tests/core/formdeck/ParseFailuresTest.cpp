/*
 * Feeds decks that each break one parsing rule, and checks the notice the break produces, its
 * beep, the stopped flag, the error code and how many items were built before the stop. Further
 * tests cover colours that are not recognised, which do not stop the parse, and a deck file that
 * cannot be opened. One in-memory file set serves every case: a valid data file, one whose first
 * line is not a count, and a file that does not begin like a bitmap.
 */
#include <gtest/gtest.h>

#include "FormdeckTestSupport.h"

namespace velmoran {
namespace {

using test::MemoryFiles;

// itemsKept counts the items already built when the parse stopped. For example, a "*|*T" line read
// before the faulty line leaves one item.
struct Failure {
  const char* what;
  std::string deck;
  std::string message;
  int errorCode;
  std::size_t itemsKept;
};

TEST(ParseFormDeck, EveryFailureStopsWithItsMessage) {
  MemoryFiles files;
  files.files["F.DAT"] = "1\nA,1\n";
  files.files["BAD.DAT"] = "many\nA,1\n";
  files.files["NOTBMP.BMP"] = "GIF89a................................";
  // Numeric and file-input messages join three parts with "\r": the line above the input, the
  // input line itself, and an empty middle part when there is no line above, as in "no bound
  // line".
  const std::vector<Failure> failures{
      {"nested section", "*|*T\n*|[A\nX = 1\n*|[B\n", "Line 4.  Groups cannot be nested.", 100, 2},
      {"close without open", "*|*T\n*|]\n", "Line 2.  Group close command encountered with no open group.", 100, 1},
      {"end inside a section", "*|[A\n*|*T\n", "This file is missing a group close command.", 100, 2},
      {"bad level digit", "*|<FONT4>ARIAL\n", "***Input Error***   *|<FONT4>ARIAL", 100, 0},
      {"no level digit", "*|<STYLE>BOLD\n", "***Input Error***   *|<STYLE>BOLD", 100, 0},
      {"bad tab number", "*|<TAB4>10\n", "***Input Error***   *|<TAB4>10", 100, 0},
      {"bad tab length", "*|<TAB1>wide\n", "***Input Error***   *|<TAB1>wide", 100, 0},
      {"bad size", "*|*T\n*|<SIZE2>big\n", "***Input Error***   *|<SIZE2>big", 100, 1},
      {"size zero", "*|<SIZE2>0\n", "***Input Error***   *|<SIZE2>0", 100, 0},
      {"unknown colour", "*|*T\n*|<COLOR1>PINK\n*|*Not read\n", "***Unrecognized color***   *|<COLOR1>PINK", 0, 1},
      {"block line not a directive", "*|{B\n*|One|A\nX = 1\n", "Error in line 3.  Checkbox command expected.", 100, 1},
      {"section inside a block", "*|(B\n*|[A\n", "Error in line 2.  Groups cannot be nested.", 100, 1},
      {"block inside a block", "*|{B\n*|{C\n", "Error in line 2.  Groups cannot be nested.", 100, 1},
      {"block never closed", "*|{B\n*|One|A\n", "This file is missing a block close command.", 100, 1},
      {"undefined group", "*|[A\n*|*T\n*|]\n*|{B\n*|One|A|_Nope\n*|}\n", "Group Nope is not defined.", 100, 3},
      {"picture quote", "*|<PICTURE>  \"Pump \n", "Missing quote character in \"Pump", 100, 0},
      {"picture file", "*|<PICTURE> pump.bmp LEFT\n", "Figure file pump.bmp was not found", 100, 0},
      {"picture not a bitmap", "*|<PICTURE> NOTBMP.BMP\n", "Figure file NOTBMP.BMP is not a bitmap file", 100, 0},
      {"link picture file", "*|<APPLINK3> pump.bmp x.exe\n", "Figure file pump.bmp was not found", 100, 0},
      // A picture without a name names its line, not an empty file.
      {"picture without a name", "*|*T\n*|<PICTURE>\n", "Line 2.  The picture directive names no figure file.", 100, 1},
      {"picture of blanks", "*|<PICTURE>   \n", "Line 1.  The picture directive names no figure file.", 100, 0},
      {"data file", "X = 1\n*|<List|nope.dat|1|2|0\n", "nope.dat was not found", 100, 0},
      {"data file count", "X = 1\n*|<List|BAD.DAT|1|2|0\n", "BAD.DAT does not begin with the number of its entries.",
       100, 0},
      {"bound line misfit", "X 5\n*|Len|m|ft|0|1|0|10|0\n", "****Input Error****\rX 5\r*|Len|m|ft|0|1|0|10|0", 100, 0},
      {"no bound line", "*|Len|m|ft|0|1|0|10|0\n", "****Input Error****\r\r*|Len|m|ft|0|1|0|10|0", 100, 0},
      {"numeric on assign", "ASSIGN a.o1 3\n*|Len|m|ft|0|1|0|10|0\n",
       "****Input Error****\rASSIGN a.o1 3\r*|Len|m|ft|0|1|0|10|0", 100, 0},
      {"factor not a number", "X = 1\n*|Len|m|ft|0|x|0|10|0\n", "****Input Error****\rX = 1\r*|Len|m|ft|0|x|0|10|0",
       100, 0},
      {"fields missing", "X = 1\n*|Len|m|ft|0|1|0|10\n", "****Input Error****\rX = 1\r*|Len|m|ft|0|1|0|10", 100, 0},
      {"help not a number", "X = 1\n*|<List|F.DAT|1|2|help\n", "****Input Error****\rX = 1\r*|<List|F.DAT|1|2|help",
       100, 0},
      {"file input on a constant", "X = 1\n*|?Results|0\n", "****Input Error****\rX = 1\r*|?Results|0", 100, 0},
      {"file input option", "ASSIGN a.o1 3\n*|?Results|x\n", "****Input Error****\rASSIGN a.o1 3\r*|?Results|x", 100,
       0},
      {"text field help", "*|*Note|text|x\n", "****Input Error****\r\r*|*Note|text|x", 100, 0},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.what);
    const FormDeck deck = test::Parse(f.deck, files);
    // Each deck yields exactly one notice, because the parse stops at the first failure.
    ASSERT_EQ(deck.notices.size(), 1u);
    EXPECT_EQ(deck.notices[0].text, f.message);
    EXPECT_EQ(deck.notices[0].kind, kNoticeError);
    EXPECT_TRUE(deck.notices[0].beep);
    EXPECT_TRUE(deck.stopped);
    // Every case expects code 100 except the unknown COLOR, which stops with code 0, so that
    // line's errorCode field holds 0.
    EXPECT_EQ(deck.errorCode, f.errorCode);
    EXPECT_EQ(deck.items.size(), f.itemsKept);
  }
}

// An unknown background colour only yields a notice: the stopped flag stays false, the code stays
// 0, and the line after it is still read.
TEST(ParseFormDeck, UnknownBackgroundColourIsReportedAndParsingGoesOn) {
  const FormDeck deck = test::Parse("*|<BACKGROUND>RED\n*|<BACKGROUND>PINK\n*|*Still read\n");
  ASSERT_EQ(deck.notices.size(), 1u);
  EXPECT_EQ(deck.notices[0].text, "***Unrecognized color***   *|<BACKGROUND>PINK");
  EXPECT_FALSE(deck.stopped);
  EXPECT_EQ(deck.errorCode, 0);
  // The colour from the first line, RED as {255, 0, 0}, survives the unrecognised second one.
  EXPECT_EQ(deck.background, (Colour{255, 0, 0}));  // the form keeps its colour
  EXPECT_EQ(deck.items.size(), 1u);
}

TEST(ParseFormDeck, UnknownSectionColourIsIgnored) {
  // An unknown section colour is dropped without a notice. "BACKGROUND=aqua" is recognised despite
  // its lower case. B's box is items[2] because A's box and the T text come first.
  const FormDeck deck = test::Parse("*|[A|Caption|PINK\n*|*T\n*|]\n*|[B|Other|BACKGROUND=aqua\n*|*U\n*|]\n");
  EXPECT_TRUE(deck.notices.empty());
  EXPECT_FALSE(deck.items[0].As<Box>().colour);
  EXPECT_EQ(deck.items[2].As<Box>().colour, (Colour{0, 255, 255}));
}

TEST(ReadFormDeck, AMissingFileIsReportedWithoutAnErrorCode) {
  const test::MemoryFiles files;
  // Nothing is in the file set, so opening fails. The result is a single notice and no items, with
  // the error code left at 0.
  const FormDeck deck = ReadFormDeck("/nowhere/deck.pnr", files);
  ASSERT_EQ(deck.notices.size(), 1u);
  EXPECT_EQ(deck.notices[0].text, "Cannot open file /nowhere/deck.pnr.");
  EXPECT_EQ(deck.errorCode, 0);
  EXPECT_TRUE(deck.items.empty());
}

}  // namespace
}  // namespace velmoran
