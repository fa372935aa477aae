/*
 * Tests the edits behind the value-input and drop-down dialogs on a deck held as SourceLines.
 * VariableList finds the assignments of an EQUATIONS block, ReadValueFields and ReadDropDownFields
 * split an existing "*|" directive into fields, and WriteValueInput and WriteDropDown put a
 * directive back. ScanFontState is run on the deck before each WriteValueInput, which takes its
 * result to decide which FONT2 and COLOR3 lines to write around the new directive. Several tests
 * join the written lines and parse them with test::Parse to show the form reads back what was
 * written.
 */
#include "core/authoring/ValueInputEdits.h"

#include <gtest/gtest.h>

#include "../formdeck/FormdeckTestSupport.h"

namespace velmoran::authoring {
namespace {

// The trailing numbers are 1-based line numbers, which the Variable expectations below are checked
// against.
const SourceLines kDeck{
    "*PANORA",                                // 1
    "EQUATIONS 4",                            // 2
    "* the first one is commented",           // 3
    "TSET = 20",                              // 4
    "*|Set point|C|F|17.7778|1.8|10|30|13",   // 5
    "FLOW = 2",                               // 6
    "*|<Material|WALLS.DAT|1|2|0",            // 7
    "TOUT = 5",                               // 8
    "*|*A heading, not a directive of TOUT",  // 9
    "LOSS = 3",                               // 10
    "CONSTANTS 1",                            // 11
    "X = 1",                                  // 12
};

TEST(ValueInputEdits, VariableListTakesTheEquationBlockOnly) {
  const std::vector<Variable> value = VariableList(kDeck, InputKind::kValue);
  // FLOW carries a drop-down and is not offered; a text line after TOUT is no
  // directive of it; X lies in a CONSTANTS block.
  EXPECT_EQ(value, (std::vector<Variable>{{"TSET", -4, 4}, {"TOUT", 8, -1}, {"LOSS", 10, -1}}));

  // The drop-down list keeps TSET, whose value directive is not a drop-down, and marks FLOW as
  // having one at index 6.
  const std::vector<Variable> dropDown = VariableList(kDeck, InputKind::kDropDown);
  EXPECT_EQ(dropDown, (std::vector<Variable>{{"TSET", 4, -1}, {"FLOW", -6, 6}, {"TOUT", 8, -1}, {"LOSS", 10, -1}}));
}

TEST(ValueInputEdits, BlockCountStopsTheScanAndFontLinesAreLookedPast) {
  const SourceLines lines{
      "equations 1", "A = 1", "*|<COLOR3> BLUE", "*|<FONT2> \"ARIAL\" 10 NONE BLACK", "*|A|m|ft|0|3.28|0|10|0",
      "B = 2"};
  // The lowercase keyword still opens the block, and its count of 1 ends the scan before B. The
  // COLOR3 and FONT2 lines between A and its directive are passed over, so the directive is found
  // at index 4.
  EXPECT_EQ(VariableList(lines, InputKind::kValue), (std::vector<Variable>{{"A", -2, 4}}));
}

// A later SIZE2, STYLE3 or COLOR3 line overrides one part of a set while the FONT lines supply the
// rest. Here every scanned text comes back uppercased, and a FONT3 name without quotes may hold a
// space.
TEST(ValueInputEdits, FontStateTakesTheLastLineOfEachItem) {
  const SourceLines lines{"*|<FONT2>\"Times\" 12 bold red", "*|<FONT3>Courier New 9", "*|<SIZE2> 14",
                          "*|<COLOR3>rgb(0,0,160)",         "*|<TAB2>2 cm",           "*|<STYLE3> italic"};
  const FontState state = ScanFontState(lines);
  EXPECT_EQ(state.set2, (FontSet{"TIMES", "14", "BOLD", "RED"}));
  EXPECT_EQ(state.set3, (FontSet{"COURIER NEW", "9", "ITALIC", "RGB(0,0,160)"}));
  EXPECT_EQ(state.tab, "2 CM");

  // With no font lines the defaults come back in mixed case, unlike scanned values.
  const FontState defaults = ScanFontState({"EQUATIONS 1", "A = 1"});
  EXPECT_EQ(defaults.set2, (FontSet{"Arial", "10", "NONE", "Black"}));
  EXPECT_EQ(defaults.set3.colour, "Blue");
}

TEST(ValueInputEdits, ReadsAnExistingDirectiveOrGivesTheDefaults) {
  const std::vector<Variable> variables = VariableList(kDeck, InputKind::kValue);
  // The eighth field reads as an integer, and rest holds whatever follows it, which is empty here.
  EXPECT_EQ(ReadValueFields(kDeck, variables[0]),
            (ValueFields{"Set point", "C", "F", "17.7778", "1.8", "10", "30", 13, ""}));
  // TOUT has no directive, so every field is left at its default.
  EXPECT_EQ(ReadValueFields(kDeck, variables[1]), ValueFields{});
}

// Builds the dialog's answer for one variable. The blank fourth field and the padded sixth are
// both written as 0, as the expected lines below show.
ValueInput Input(const Variable& variable, bool sameFont) {
  ValueInput input;
  input.variable = variable;
  input.fields = {"Flow rate", "kg/h", "lb/h", " ", "2.2046", " 0 ", "1000", 12, ""};
  input.font2 = {"Arial", "10", "None", "BLACK"};
  input.colour3 = "BLUE";
  input.sameFont = sameFont;
  return input;
}

TEST(ValueInputEdits, NewDirectiveOnADeckWithoutFontsGetsFontAndColourLines) {
  SourceLines lines{"*PANORA", "EQUATIONS 1", "FLOW = 2", "END"};
  const FontState state = ScanFontState(lines);
  // With sameFont false, restoring lines are written after the directive as well as font lines
  // before the assignment.
  WriteValueInput(lines, state, Input(VariableList(lines, InputKind::kValue)[0], false));
  // The input's font and colour go in just before FLOW = 2. After the directive the defaults from
  // ScanFontState come back, colour first and then font, with the font name quoted.
  EXPECT_EQ(lines, (SourceLines{"*PANORA", "EQUATIONS 1", "*|<FONT2> \"Arial\" 10 None BLACK", "*|<COLOR3> BLUE",
                                "FLOW = 2", "*|Flow rate|kg/h|lb/h|0|2.2046|0|1000|12", "*|<COLOR3> Blue",
                                "*|<FONT2> \"Arial\" 10 NONE Black", "END"}));
}

// The form reads at most kMaxDeckLine characters of a line: a longer value
// directive reads back cut (its last fields lost, or an input error), so it is
// found before it is written. A long line the deck already held is not the
// dialog's doing.
TEST(ValueInputEdits, DirectiveLongerThanTheFormReadsIsFound) {
  // A 302-character comment line the deck already holds; LongestNewLine must pass over it because
  // before holds it too.
  const std::string held = "* " + std::string(300, 'x');
  const SourceLines before{"*PANORA", held, "EQUATIONS 1", "FLOW = 2", "END"};
  ValueInput input = Input(VariableList(before, InputKind::kValue)[0], true);
  // others counts every character of the directive except the name. A name of length - others
  // characters therefore makes the directive exactly length characters long.
  const std::size_t others = ValueDirective(input.fields).size() - input.fields.name.size();
  for (const std::size_t length : {kMaxDeckLine, kMaxDeckLine + 1, std::size_t(400)}) {
    input.fields.name = std::string(length - others, 'N');
    SourceLines lines = before;
    WriteValueInput(lines, ScanFontState(lines), input);
    const std::string tooLong = LongestNewLine(before, lines);
    std::string text;
    // Each line ends in a newline, the last one included, before the form parser reads the text.
    for (const std::string& line : lines) text += line + "\n";
    const FormDeck form = test::Parse(text);
    if (length == kMaxDeckLine) {
      EXPECT_EQ(tooLong, "");
      // At the limit the form reads the directive back whole as its first item's directive.
      ASSERT_EQ(form.errorCode, 0);
      EXPECT_EQ(form.items.at(0).directive, ValueDirective(input.fields));
    } else {
      EXPECT_EQ(tooLong, ValueDirective(input.fields)) << length;
      // Past the limit the new directive is reported. The form then either fails or reads a
      // directive other than the one written.
      EXPECT_TRUE(form.errorCode != 0 || form.items.at(0).directive != tooLong) << length;
    }
  }
  // LineTooLongText builds the notice from the length it is given.
  EXPECT_EQ(LineTooLongText(400),
            "The line this would write is 400 characters long, but a form reads at most 255 characters of a line. "
            "Shorten the fields.");
}

// A font chosen for one input only is the font that input is drawn in; the
// fonts in force before come back for the items after it.
TEST(ValueInputEdits, FontForThisInputOnlyReachesTheInputAndNoFurther) {
  // The deck sets its own FONT2 and COLOR3 before the block, so these are the fonts that must come
  // back after FLOW.
  SourceLines lines{"*|<FONT2>\"Arial\" 10 NONE BLACK",
                    "*|<COLOR3>BLUE",
                    "EQUATIONS 2",
                    "FLOW = 2",
                    "TSET = 20",
                    "*|Set point|C|F|17.7778|1.8|10|30|13",
                    "END"};
  // FLOW, the first variable in the value list, has no directive yet; TSET already has one.
  ValueInput input = Input(VariableList(lines, InputKind::kValue)[0], false);
  input.font2 = {"Courier New", "12", "Bold", "RED"};
  input.colour3 = "GREEN";
  // sameFont is false, so the new font is written before FLOW and the deck's fonts are written
  // again after its directive.
  WriteValueInput(lines, ScanFontState(lines), input);

  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  const FormDeck form = test::Parse(text);
  ASSERT_EQ(form.errorCode, 0);
  ASSERT_EQ(form.items.size(), 2u);
  // items[0] is FLOW's input. Level(2) holds font set 2 and Level(3) the colour set by COLOR3,
  // with GREEN read as {0, 128, 0}.
  const FormStyle& flow = form.styles[static_cast<std::size_t>(form.items[0].style)];
  EXPECT_EQ(flow.Level(2).fontName, "COURIER NEW");
  EXPECT_EQ(flow.Level(2).size, 12);
  EXPECT_EQ(flow.Level(3).colour, (Colour{0, 128, 0}));
  // TSET's input after it is drawn with the ARIAL 10 and BLUE that the deck set before the block.
  const FormStyle& after = form.styles[static_cast<std::size_t>(form.items[1].style)];
  EXPECT_EQ(after.Level(2).fontName, "ARIAL");
  EXPECT_EQ(after.Level(2).size, 10);
  EXPECT_EQ(after.Level(3).colour, (Colour{0, 0, 255}));
}

TEST(ValueInputEdits, SameFontWritesNoRestoringLines) {
  SourceLines lines{"EQUATIONS 1", "FLOW = 2"};
  WriteValueInput(lines, ScanFontState(lines), Input(VariableList(lines, InputKind::kValue)[0], true));
  // With sameFont the input's font and colour lines still go in before FLOW, but nothing follows
  // the directive.
  EXPECT_EQ(lines, (SourceLines{"EQUATIONS 1", "*|<FONT2> \"Arial\" 10 None BLACK", "*|<COLOR3> BLUE", "FLOW = 2",
                                "*|Flow rate|kg/h|lb/h|0|2.2046|0|1000|12"}));
}

TEST(ValueInputEdits, ExistingDirectiveIsReplacedAndMatchingFontsAddNothing) {
  SourceLines lines{"*|<FONT2>\"Arial\" 10 none black",
                    "*|<COLOR3>BLUE",
                    "EQUATIONS 1",
                    "TSET = 20",
                    "*|Old|C|F|0|1|0|1|0|APPLINK2|TOOL.EXE",
                    "END"};
  const Variable variable = VariableList(lines, InputKind::kValue)[0];
  ASSERT_EQ(variable.reference, -4);
  ValueInput input = Input(variable, false);
  // rest carries the fields after the eighth from the old directive, so the rewrite keeps them
  // after 12.
  input.fields.rest = ReadValueFields(lines, variable).rest;
  // The deck's FONT2 and COLOR3 lines match the input apart from case and spacing, so no line is
  // added. The decks above set no fonts and got both lines.
  WriteValueInput(lines, ScanFontState(lines), input);
  EXPECT_EQ(lines, (SourceLines{"*|<FONT2>\"Arial\" 10 none black", "*|<COLOR3>BLUE", "EQUATIONS 1", "TSET = 20",
                                "*|Flow rate|kg/h|lb/h|0|2.2046|0|1000|12|APPLINK2|TOOL.EXE", "END"}));
}

TEST(ValueInputEdits, SecondUseReplacesTheDirectiveBeforeRestoringLines) {
  SourceLines lines{"EQUATIONS 1", "FLOW = 2"};
  // The first write adds two font lines before FLOW and two restoring lines after its directive,
  // seven lines in all.
  WriteValueInput(lines, ScanFontState(lines), Input(VariableList(lines, InputKind::kValue)[0], false));
  const std::size_t before = lines.size();
  ValueInput again = Input(VariableList(lines, InputKind::kValue)[0], true);
  // The font now in force is taken from the deck, which after the first write is the restored one.
  // The unchanged size below shows that no line was added.
  again.font2 = ScanFontState(lines).set2;
  again.colour3 = ScanFontState(lines).set3.colour;
  again.fields.name = "Mass flow";
  WriteValueInput(lines, ScanFontState(lines), again);
  EXPECT_EQ(lines.size(), before);
  // Index 4 is the line after FLOW = 2, so the old directive is replaced in place, ahead of the
  // restoring lines.
  EXPECT_EQ(lines[4], "*|Mass flow|kg/h|lb/h|0|2.2046|0|1000|12");
}

TEST(ValueInputEdits, EmptyLimitIsReportedMinimumFirst) {
  ValueFields fields;
  // A minimum of one space counts as missing, and with both limits missing it is the minimum that
  // is reported.
  fields.minimum = " ";
  fields.maximum = "";
  EXPECT_EQ(CheckLimits(fields), MissingLimit::kMinimum);
  fields.minimum = "0";
  EXPECT_EQ(CheckLimits(fields), MissingLimit::kMaximum);
  fields.maximum = "1";
  EXPECT_EQ(CheckLimits(fields), MissingLimit::kNone);
}

TEST(ValueInputEdits, DropDownIsInsertedOrReplaced) {
  SourceLines lines = kDeck;
  // The list is TSET, FLOW, TOUT, LOSS. So [1] is FLOW, with its drop-down at index 6, and [3] is
  // LOSS, with none.
  const std::vector<Variable> variables = VariableList(lines, InputKind::kDropDown);
  EXPECT_EQ(ReadDropDownFields(lines, variables[1]), (DropDownFields{"Material", "WALLS.DAT", 1, 2, 0}));

  // A file name with backslashes and a space is written as given, without quotes, and the three
  // numbers follow it in order.
  WriteDropDown(lines, variables[1], {"Wall", "\\DATA\\WALLS 2.DAT", 1, 3, 7});
  EXPECT_EQ(lines[6], "*|<Wall|\\DATA\\WALLS 2.DAT|1|3|7");
  // Replacing keeps the line count, so the indexes held in variables stay good for the next write.
  EXPECT_EQ(lines.size(), kDeck.size());

  // LOSS has no drop-down, so the directive is inserted right after its assignment at index 9.
  WriteDropDown(lines, variables[3], {"Loss", "L.DAT", 2, 1, 0});
  EXPECT_EQ(lines[9], "LOSS = 3");
  EXPECT_EQ(lines[10], "*|<Loss|L.DAT|2|1|0");

  // A quoted file name, as older decks wrote it, is read without its quotes.
  const SourceLines quoted{"EQUATIONS 1", "A = 1", "*|<A|\"A B.DAT\"|1|2|0"};
  EXPECT_EQ(ReadDropDownFields(quoted, VariableList(quoted, InputKind::kDropDown)[0]).file, "A B.DAT");
}

}  // namespace
}  // namespace velmoran::authoring
