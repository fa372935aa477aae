/*
 * Checks how a form deck becomes form items: directive lines beginning "*|" are classified by
 * ordered rules and bound to the deck line above them. Items take the style in force and are
 * grouped into sections and blocks, with data files, notices and encoded decks handled too. Rows
 * reduces items to kind, line and main text, so a whole form compares in one expectation, and the
 * fixture test then checks the fields of every item kind. Parse and MemoryFiles let decks and data
 * files be given as strings.
 */
#include "core/formdeck/DeckParser.h"

#include <gtest/gtest.h>

#include "FormdeckTestSupport.h"

namespace velmoran {
namespace {

using test::MemoryFiles;
using test::Parse;

struct Row {
  ItemKind kind;
  int line;
  std::string text;
  // The defaulted comparison and the printer below let gtest compare Row vectors and print a
  // mismatch, with the kind shown as its number.
  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << static_cast<int>(row.kind) << '\t' << row.line << '\t' << row.text;
}

std::vector<Row> Rows(const FormDeck& deck) {
  std::vector<Row> rows;
  for (const FormItem& item : deck.items) rows.push_back({item.kind, item.line, item.MainText()});
  return rows;
}

TEST(ReadFormDeck, BuildsEveryKindFromTheFixture) {
  const DiskFileAccess files(test::FixturesFolder());
  const FormDeck deck = ReadFormDeck("ROOMS.PNR", files);
  ASSERT_TRUE(deck.notices.empty()) << deck.notices.front().text;
  EXPECT_EQ(deck.errorCode, 0);
  // linesRead counts every line of ROOMS.PNR, not only those that made items.
  EXPECT_EQ(deck.linesRead, 39);
  const std::vector<Row> expected{
      {ItemKind::kTextLine, 4, "Room data"},
      {ItemKind::kNumericInput, 7, "Room length"},
      {ItemKind::kNumericInput, 9, "Outdoor temperature"},
      {ItemKind::kDropDown, 11, "Wall material"},
      {ItemKind::kDropDown, 13, "Conductivity"},
      {ItemKind::kFileInput, 15, "Result file"},
      {ItemKind::kTextLine, 17, "Notes"},
      {ItemKind::kPicture, 18, "WINDOW.BMP"},
      {ItemKind::kSection, 19, "HEATER"},
      {ItemKind::kNumericInput, 22, "Heater power"},
      {ItemKind::kSection, 25, "COOLER"},
      {ItemKind::kNumericInput, 26, "Cooler power"},
      {ItemKind::kCheckBoxBlock, 29, "DEVICES"},
      {ItemKind::kRadioBlock, 33, "MODE"},
      {ItemKind::kAppLinkPicture, 37, "Open the notes"},
  };
  EXPECT_EQ(Rows(deck), expected);

  // Fonts in force when each item was read.
  const TextLevel& heading = deck.styles[static_cast<std::size_t>(deck.items[0].style)].Level(1);
  EXPECT_EQ(heading.fontName, "TIMES NEW ROMAN");
  EXPECT_EQ(heading.size, 14);
  EXPECT_EQ(heading.colour, (Colour{0, 0, 128}));
  EXPECT_TRUE(heading.style.bold);
  EXPECT_EQ(deck.styles[static_cast<std::size_t>(deck.items[1].style)].tabs[2], -1);

  const NumericInput& length = deck.items[1].As<NumericInput>();
  // The bound name keeps its trailing blank.
  EXPECT_EQ(deck.items[1].bound.name, "LENGTH ");
  EXPECT_EQ(deck.items[1].directiveLine, 8);
  EXPECT_EQ(deck.items[1].helpNumber, 11);
  EXPECT_EQ(length.valueText, "5.0");
  EXPECT_EQ(length.value, 5.0);
  EXPECT_EQ(length.units, (std::array<std::string, 2>{"m", "ft"}));
  EXPECT_DOUBLE_EQ(length.factor, 3.2808);
  EXPECT_EQ(length.minimum, 1);
  EXPECT_EQ(length.maximum, 31);
  EXPECT_EQ(length.format, (NumberFormat{true, 2}));
  EXPECT_EQ(length.fieldWidth, 5);
  EXPECT_FALSE(length.link);

  const NumericInput& outdoor = deck.items[2].As<NumericInput>();
  EXPECT_EQ(outdoor.value, -5);
  EXPECT_DOUBLE_EQ(outdoor.offset, 17.7778);
  ASSERT_TRUE(outdoor.link);
  EXPECT_EQ(outdoor.link->kind, 2);
  EXPECT_EQ(outdoor.link->target, "weather.csv");

  const DropDownInput& wall = deck.items[3].As<DropDownInput>();
  ASSERT_EQ(deck.dataFiles.size(), 1u);  // read once for both lists
  EXPECT_EQ(wall.dataFile, 0);
  EXPECT_EQ(wall.deckValue, "Brick");
  EXPECT_EQ(wall.selected, 0);
  EXPECT_EQ(deck.dataFiles[0].Field(1, 1), "Concrete");  // a tab-separated entry
  EXPECT_EQ(deck.dataFiles[0].Field(1, 3), "1.70");
  const DropDownInput& conductivity = deck.items[4].As<DropDownInput>();
  EXPECT_TRUE(conductivity.Linked());
  EXPECT_EQ(conductivity.selected, 0);  // "0.80" is in column 3 of the first entry

  const FileInput& results = deck.items[5].As<FileInput>();
  EXPECT_EQ(results.file, "room results.o1");
  EXPECT_TRUE(results.quoted);
  EXPECT_EQ(results.unit, 10);

  const TextLine& notes = deck.items[6].As<TextLine>();
  EXPECT_TRUE(notes.hasField);
  EXPECT_EQ(notes.fieldText, "first run");
  EXPECT_EQ(notes.fieldMaxLength, 18);
  EXPECT_EQ(deck.items[6].helpNumber, 14);

  const Picture& window = deck.items[7].As<Picture>();
  EXPECT_EQ(window.width, 40);
  EXPECT_EQ(window.height, 30);
  EXPECT_EQ(window.align, TextAlign::kRight);
  EXPECT_FALSE(window.path.empty());

  const Box& heater = deck.items[8].As<Box>();
  EXPECT_EQ(heater.caption, "Heater");
  EXPECT_EQ(heater.colour, (Colour{255, 255, 0}));
  EXPECT_EQ(heater.beforeRun, "prepare-heater");
  // section holds the index of the enclosing section item: 8 is HEATER and 10 is COOLER.
  EXPECT_EQ(deck.items[9].section, 8);
  EXPECT_EQ(deck.items[11].section, 10);
  EXPECT_TRUE(deck.items[11].hidden);
  EXPECT_EQ(deck.items[11].bound.text, "COOLING = 1500");

  const Picture& link = deck.items[14].As<Picture>();
  EXPECT_TRUE(link.isText);
  EXPECT_EQ(link.linkKind, 1);
  EXPECT_EQ(link.target, "notes.txt");
  EXPECT_EQ(link.align, TextAlign::kCenter);
  // The deck-level beforeRun equals the one the HEATER section carries.
  EXPECT_EQ(deck.beforeRun, "prepare-heater");
}

// END and the comment count in linesRead even though no "*|" line makes an item.
TEST(ParseFormDeck, ADeckWithoutDirectivesIsAnEmptyForm) {
  const FormDeck deck = Parse("CONSTANTS 1\nX = 1\n* a comment\nEND\n");
  EXPECT_TRUE(deck.items.empty());
  EXPECT_TRUE(deck.notices.empty());
  EXPECT_EQ(deck.linesRead, 4);
}

TEST(ParseFormDeck, ClassifiesInTheOrderOfTheRules) {
  // Each line holds texts of several rules; the first rule that matches wins.
  MemoryFiles files;
  files.files["F.DAT"] = "1\nA,1\n";
  const FormDeck deck = Parse(
      "X = 1\n"
      "*|*Text that mentions *|< and <BEFORE>\n"  // a text line, not a command
      "*|<Size class|F.DAT|1|2|0\n"               // a list, though it begins like SIZE
      "*|<Tab width|F.DAT|1|2|0\n"                // and like TAB
      "*|<picture> \"lower case keyword\"\n"
      "*| Colour|a|b|0|1|0|9|0\n"  // a numeric input
      "*|<before>  run me  \n",
      files);
  ASSERT_TRUE(deck.notices.empty()) << deck.notices.front().text;
  // The "|" ends the text line's caption, so only "Text that mentions *" remains. The numeric
  // input keeps its leading blank, and the before line makes no item.
  const std::vector<Row> expected{{ItemKind::kTextLine, 2, "Text that mentions *"},
                                  {ItemKind::kDropDown, 2, "Size class"},
                                  {ItemKind::kDropDown, 3, "Tab width"},
                                  {ItemKind::kPicture, 5, "lower case keyword"},
                                  {ItemKind::kNumericInput, 5, " Colour"}};
  EXPECT_EQ(Rows(deck), expected);
  // The before text is trimmed at both ends.
  EXPECT_EQ(deck.beforeRun, "run me");
}

TEST(ParseFormDeck, HiddenMarkerIsRemovedBeforeClassifying) {
  // "*|#" is stripped first. The hidden deck line becomes the plain bound line of the next input,
  // and the hidden text line keeps its directive without the marker.
  const FormDeck deck = Parse("*|#X = 5\n*|Length|m|ft|0|1|0|10|0\n*|#*|* Heading\n");
  ASSERT_EQ(deck.items.size(), 2u);
  EXPECT_EQ(deck.items[0].bound.text, "X = 5");  // a hidden deck line is a plain bound line
  EXPECT_EQ(deck.items[0].As<NumericInput>().value, 5);
  EXPECT_FALSE(deck.items[0].hidden);
  EXPECT_EQ(deck.items[1].kind, ItemKind::kTextLine);
  EXPECT_TRUE(deck.items[1].hidden);
  EXPECT_EQ(deck.items[1].directive, "*|* Heading");
}

TEST(ParseFormDeck, BoundLineIsTheLastNonEmptyDeckLine) {
  const FormDeck deck = Parse("A = 1\n\n*|One|m|ft|0|1|0|10|0\n*|Two|m|ft|0|1|0|10|0\n");
  ASSERT_EQ(deck.items.size(), 2u);
  // Both take A's value; each is matched against the line right above it.
  EXPECT_EQ(deck.items[0].bound.number, 1);
  EXPECT_EQ(deck.items[0].line, 2);
  EXPECT_EQ(deck.items[1].bound.number, 1);
  EXPECT_EQ(deck.items[1].line, 3);
}

TEST(ParseFormDeck, LevelsTabsAndColours) {
  const FormDeck deck = Parse(
      "*|<TAB2>2.5cm\n*|<TAB1>DEF\n*|<TAB0>-5\n*|<TAB3>1in\n"
      "*|<COLOR2>rgb(0,128,0)\n*|<COLOR3>Green \n*|<SIZE2> 12\n*|<STYLE1>italic underline\n"
      "*|<ALIGN1>center\n*|<FONT3>courier 8\n*|<BACKGROUND>SILVER\n*|*Title\n");
  ASSERT_TRUE(deck.notices.empty()) << deck.notices.front().text;
  const FormStyle& style = deck.styles[static_cast<std::size_t>(deck.items.at(0).style)];
  // Lengths become pixels at 96 per inch: 1in is 96, and 2.5cm is 2.5 / 2.54 * 96, about 94.49,
  // kept as 94. DEF gives -1 and -5 gives 0.
  EXPECT_EQ(style.tabs, (std::array<int, 4>{0, -1, 94, 96}));
  EXPECT_EQ(style.Level(2).colour, (Colour{0, 128, 0}));
  // The name Green, trailing blank and all, gives the same colour as rgb(0,128,0).
  EXPECT_EQ(style.Level(3).colour, style.Level(2).colour);
  EXPECT_EQ(style.Level(2).size, 12);
  EXPECT_EQ(style.Level(1).style, (FontStyle{false, true, true}));
  EXPECT_EQ(style.Level(1).align, TextAlign::kCenter);
  EXPECT_EQ(style.Level(3).fontName, "COURIER");
  EXPECT_EQ(style.Level(3).size, 8);
  EXPECT_EQ(deck.background, (Colour{192, 192, 192}));
  // Items read before a change keep the style they were read with.
  const FormDeck two = Parse("*|*One\n*|<SIZE1>20\n*|*Two\n");
  // Level 1 size is 10 until SIZE1 changes it, and the first item keeps the style index it was
  // read with.
  EXPECT_EQ(two.styles[static_cast<std::size_t>(two.items[0].style)].Level(1).size, 10);
  EXPECT_EQ(two.styles[static_cast<std::size_t>(two.items[1].style)].Level(1).size, 20);
}

TEST(ParseFormDeck, NumberFieldsOfInputs) {
  const FormDeck deck = Parse(
      "A = 2.5E-3\n*|Small|m|ft|0|1|0|1E3|7\n"
      "B = inf\n*|Open|m|ft|0|1|-INF|INF|0\n"
      "C = 2*X\n*|Expression|m|ft|0|1|0|10|0\n");
  ASSERT_TRUE(deck.notices.empty()) << deck.notices.front().text;
  // A value in E notation gives NumberFormat{false, 4}.
  EXPECT_EQ(deck.items[0].As<NumericInput>().format, (NumberFormat{false, 4}));
  // inf, INF and -INF are read in any letter case as plus or minus kInfValue.
  EXPECT_EQ(deck.items[1].As<NumericInput>().value, kInfValue);
  EXPECT_EQ(deck.items[1].As<NumericInput>().minimum, -kInfValue);
  // A value that is no number is kept as written.
  EXPECT_FALSE(deck.items[2].As<NumericInput>().value);
  EXPECT_EQ(deck.items[2].As<NumericInput>().valueText, "2*X");
}

TEST(ParseFormDeck, DropDownOnAnAssignLineAndSelection) {
  MemoryFiles files;
  files.files["OUT.DAT"] = "3\nFirst run, RUN1.O1\nSecond run, run2.o1\nThird, 3\n";
  const FormDeck deck = Parse(
      "ASSIGN RUN2.O1 12\n*|<Results|OUT.DAT|1|2|0\n"
      "N = 3.0\n*|<Number|OUT.DAT|1|2|0\n"
      "M = other\n*|<Missing|OUT.DAT|1|2|0|APPLINK4|help.pdf\n"
      "Q = 3\n*|<Quoted| \"OUT.DAT\" |1|2|0\n",  // as the authoring dialogs write the name
      files);
  ASSERT_TRUE(deck.notices.empty()) << deck.notices.front().text;
  ASSERT_EQ(deck.items.size(), 4u);
  // The quoted name, with blanks around it, resolves to the data file already read.
  EXPECT_EQ(deck.items[3].As<DropDownInput>().selected, 2);
  EXPECT_EQ(deck.items[3].As<DropDownInput>().dataFile, 0);  // the same file, read once
  EXPECT_EQ(deck.items[0].As<DropDownInput>().deckValue, "RUN2.O1");
  // The ASSIGN line's file name is the deck value, found in the second entry although the letter
  // case differs.
  EXPECT_EQ(deck.items[0].As<DropDownInput>().selected, 1);  // any letter case
  // 3.0 matches the entry "3" as a number, not as text.
  EXPECT_EQ(deck.items[1].As<DropDownInput>().selected, 2);  // the same number
  // No entry holds "other", so nothing is selected; APPLINK4 after the fields gives a link of kind
  // 4.
  EXPECT_EQ(deck.items[2].As<DropDownInput>().selected, -1);
  EXPECT_EQ(deck.items[2].As<DropDownInput>().link->kind, 4);
}

TEST(ParseFormDeck, BlocksReadTheirOwnLines) {
  const FormDeck deck = Parse(
      "*|[A\nX = 1\n*|V|m|ft|0|1|0|10|0\n*|]\n*|[B\nY = 1\n*|W|m|ft|0|1|0|10|0\n*|]\n"
      "*|{CHOICE|Pick\n"
      "** a comment line\n"
      "\n"
      "*|no names here\n"
      "*|Both | a |_b| c_d ||\n"
      "*|}\n"
      "*|*After\n");
  ASSERT_EQ(deck.notices.size(), 1u);  // C_D is not defined
  // "a" and "b" name the sections A and B in another letter case; only c_d has no section.
  EXPECT_EQ(deck.notices[0].text, "Group c_d is not defined.");
  // Inside the block, the "**" comment, the empty line and the line without names make no choice.
  // In "Both | a |_b| c_d ||" the caption keeps its blank, names are trimmed, a leading underscore
  // clears show, and empty fields add no names.
  const Box& block = deck.items[4].As<Box>();
  EXPECT_EQ(block.caption, "Pick");
  ASSERT_EQ(block.choices.size(), 1u);
  EXPECT_EQ(block.choices[0].caption, "Both ");
  ASSERT_EQ(block.choices[0].names.size(), 3u);
  EXPECT_EQ(block.choices[0].names[1].name, "b");
  EXPECT_FALSE(block.choices[0].names[1].show);
  // The block's own lines are counted as read, which puts "*|*After" at 15.
  EXPECT_EQ(deck.items.back().line, 15);  // the block's lines are counted
}

TEST(ParseFormDeck, BlockInsideAHiddenSectionReadsBack) {
  // How a hidden section holding a block is written: the marker on every line.
  const FormDeck deck = Parse(
      "*|#*|[H|Hidden\n"
      "*|#*|{B|Inside\n"
      "*|#** note\n"
      "*|#\n"
      "*|#*|One|H\n"
      "*|#*|}\n"
      "*|#*|#*|]\n"  // a close line behind a second marker still closes
      "*|[V\n*|*T\n*|]\n");
  ASSERT_TRUE(deck.notices.empty()) << deck.notices.front().text;
  ASSERT_EQ(deck.items.size(), 4u);
  const Box& block = deck.items[1].As<Box>();
  // Section 0 places the block inside the hidden section H.
  EXPECT_EQ(deck.items[1].section, 0);
  EXPECT_FALSE(block.readVisible);
  ASSERT_EQ(block.choices.size(), 1u);
  EXPECT_EQ(block.choices[0].caption, "One");
  EXPECT_FALSE(block.choices[0].checked);  // its section was read hidden
  EXPECT_EQ(deck.items[2].line, 8);
  // -1 shows that V lies outside any section, so the doubly marked line did close H.
  EXPECT_EQ(deck.items[2].section, -1);
}

TEST(ParseFormDeck, LinesAreCutAt255Characters) {
  const FormDeck deck = Parse("*|*" + std::string(10000, 'x') + "|field\n*|*Next\n");
  ASSERT_EQ(deck.items.size(), 2u);
  // 255 characters less the three of "*|*" leaves 252 for the caption.
  EXPECT_EQ(deck.items[0].As<TextLine>().caption.size(), 252u);
  EXPECT_FALSE(deck.items[0].As<TextLine>().hasField);  // the field was beyond the cut
}

TEST(ReadFormDeck, DecodesAnEncodedDeck) {
  MemoryFiles files;
  const std::vector<std::string> plain{"*|#X = 5", "*|Length|m|ft|0|1|0|10|0", "*|#*|[S", "*|#*|* Inside", "*|#*|]"};
  const EncodedLines encoded = EncodeLines(plain, 4242);
  ASSERT_FALSE(encoded.notice);
  // The encoded deck is told apart by its .Pnx name in any letter case; the plain .pnr copy gives
  // the items it must match.
  files.files["deck.Pnx"] = JoinLinesCrLf(encoded.lines);
  files.files["deck.pnr"] = JoinLinesCrLf(plain);
  const FormDeck read = ReadFormDeck("deck.Pnx", files, 4242);
  const FormDeck same = ReadFormDeck("deck.pnr", files, 4242);
  ASSERT_TRUE(read.notices.empty()) << read.notices.front().text;
  ASSERT_EQ(read.items.size(), same.items.size());
  EXPECT_EQ(read.items[0].As<NumericInput>().value, 5);
  // items[1] is section S, read hidden; X = 5 makes no item of its own.
  EXPECT_FALSE(read.items[1].As<Box>().visible);
  EXPECT_EQ(read.items[2].directive, same.items[2].directive);
}

}  // namespace
}  // namespace velmoran
