#include <gtest/gtest.h>

#include "../formdeck/FormdeckTestSupport.h"
#include "core/authoring/AssignEdits.h"
#include "core/authoring/TextEdits.h"

namespace velmoran::authoring {
namespace {

TEST(TextEdits, SimpleTextWritesOnlyTheSettingsThatChanged) {
  const SourceLines deck{"*PANORA", "*|<FONT1>Times 12", "*|<COLOR1>navy", "CONSTANTS 1", "A = 1", "*|<ALIGN1>CENTER"};
  const TextState state = ScanTextState(deck, 4);
  // The line below the caret is not looked at.
  EXPECT_EQ(state, (TextState{"TIMES", "12", "NONE", "NAVY", "Left"}));

  SourceLines same = deck;
  WriteSimpleText(same, 3, state, {"Times", "12", "None", "Navy", "LEFT"}, "Walls");
  // Settings differing only in letter case are the same settings.
  EXPECT_EQ(same, (SourceLines{"*PANORA", "*|<FONT1>Times 12", "*|<COLOR1>navy", "*|*Walls", "CONSTANTS 1", "A = 1",
                               "*|<ALIGN1>CENTER"}));

  SourceLines changed = deck;
  WriteSimpleText(changed, 3, state, {"Arial", "12", "Bold", "RED", "Left"}, "");
  EXPECT_EQ(changed,
            (SourceLines{"*PANORA", "*|<FONT1>Times 12", "*|<COLOR1>navy", "*|<FONT1> Arial 12", "*|<STYLE1> Bold",
                         "*|<COLOR1> RED", "*|*", "CONSTANTS 1", "A = 1", "*|<ALIGN1>CENTER"}));
}

// The dialog shows the settings in force; left as shown they add nothing,
// so the texts after the new one keep their colour.
TEST(TextEdits, TextLeftAsShownKeepsTheFormsColours) {
  SourceLines lines{"*PANORA", "*|<FONT1>\"Arial\" 12 NAVY", "*|*Heading", "END"};
  const TextState shown = ScanTextState(lines, 2);
  WriteSimpleText(lines, 2, shown, shown, "Hello");
  EXPECT_EQ(lines, (SourceLines{"*PANORA", "*|<FONT1>\"Arial\" 12 NAVY", "*|*Hello", "*|*Heading", "END"}));

  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  const FormDeck form = test::Parse(text);
  ASSERT_EQ(form.items.size(), 2u);
  for (const FormItem& item : form.items)
    EXPECT_EQ(form.styles[static_cast<std::size_t>(item.style)].Level(1).colour, (Colour{0, 0, 128}));
}

TEST(TextEdits, TextWithTheRememberedSettingsIsOneLine) {
  SourceLines lines{"*|<FONT1>ARIAL 10", "*|<STYLE1>NONE", "*|<COLOR1>BLACK", "*|<ALIGN1>LEFT", "END"};
  WriteSimpleText(lines, 4, ScanTextState(lines, 4), {"Arial", "10", "None", "Black", "Left"}, "Hello");
  EXPECT_EQ(lines[4], "*|*Hello");
  EXPECT_EQ(lines.size(), 6u);
}

// A font of two words, as the dialog lists them, reaches the form whole and
// reads back as the same font.
TEST(TextEdits, FontNameWithABlankIsKeptWhole) {
  SourceLines lines{"*PANORA", "END"};
  const TextState chosen{"Courier New", "12", "NONE", "RED", "LEFT"};
  WriteSimpleText(lines, 1, TextState{"COURIER NEW", "10", "NONE", "RED", "LEFT"}, chosen, "Title");
  EXPECT_EQ(lines, (SourceLines{"*PANORA", "*|<FONT1> \"Courier New\" 12", "*|*Title", "END"}));

  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  const FormDeck form = test::Parse(text);
  ASSERT_EQ(form.items.size(), 1u);
  const TextLevel& level = form.styles[static_cast<std::size_t>(form.items[0].style)].Level(1);
  EXPECT_EQ(level.fontName, "COURIER NEW");
  EXPECT_EQ(level.size, 12);

  const TextState read = ScanTextState(lines, 2);
  EXPECT_EQ(read.font, "COURIER NEW");
  EXPECT_EQ(read.size, "12");

  // A font text that holds its own quotes, as read from a line with a
  // colour in it, is written as it stands.
  SourceLines quoted{"*|<FONT1>\"Arial\" 12 NAVY", "END"};
  WriteSimpleText(quoted, 1, ScanTextState(quoted, 1), {"\"ARIAL\" 12 NAVY", "14", "NONE", "Black", "Left"}, "T");
  EXPECT_EQ(quoted[1], "*|<FONT1> \"ARIAL\" 12 NAVY 14");
}

TEST(TextEdits, PictureAndGroup) {
  SourceLines lines{"A", "B", "C", "D", "E"};
  WritePicture(lines, 1, "C:\\DECKS\\HOUSE.BMP", "Center");
  WritePicture(lines, 0, "X.BMP", "");
  EXPECT_EQ(lines, (SourceLines{"*|<PICTURE> X.BMP Left", "A", "*|<PICTURE> C:\\DECKS\\HOUSE.BMP Center", "B", "C", "D",
                                "E"}));

  SourceLines group{"A", "B", "C", "D", "E"};
  WriteGroup(group, 1, 3, "Walls", "Wall properties");
  EXPECT_EQ(group, (SourceLines{"A", "*|[Walls | Wall properties", "B", "C", "D", "*|]", "E"}));
  SourceLines last{"A", "B"};
  WriteGroup(last, 1, 1, "G", "");
  EXPECT_EQ(last, (SourceLines{"A", "*|[G | ", "B", "*|]"}));
}

// The form reads a picture's name only to its first blank: a name with one
// becomes the name from the deck's folder, or there is none to write.
TEST(TextEdits, PictureNameWithABlankIsMadeRelativeOrRefused) {
  struct Case {
    std::string file, deckFolder;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"/decks/pics/house.bmp", "/decks", "/decks/pics/house.bmp"},  // no blank: as chosen
      {"HOUSE.BMP", "", "HOUSE.BMP"},
      {"/my decks/pics/house.bmp", "/my decks", "pics/house.bmp"},
      {"/my decks/house.bmp", "/my decks/", "house.bmp"},
      {"/my decks/a/../pics/house.bmp", "/my decks", "pics/house.bmp"},
      {"/my decks/my pics/house.bmp", "/my decks", std::nullopt},  // the blank is below the deck's folder
      {"/my pics/house.bmp", "/decks", std::nullopt},              // outside the deck's folder
      {"/my decks/house.bmp", "/my decks/sub", std::nullopt},
      {"/my decks/house.bmp", "", std::nullopt},  // a deck not saved yet has no folder
      {"my house.bmp", "/decks", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PictureFileName(c.file, c.deckFolder), c.name) << c.file << " in " << c.deckFolder;
}

TEST(TextEdits, BackgroundIsInsertedAsLineTwoThenReplaced) {
  SourceLines lines{"*PANORA", "CONSTANTS 1", "A = 1"};
  Background found = FindBackground(lines);
  EXPECT_EQ(found.line, -1);
  EXPECT_EQ(found.colour, "WHITE");
  WriteBackground(lines, found, RgbText(255, 255, 192));
  EXPECT_EQ(lines, (SourceLines{"*PANORA", "*|<BACKGROUND> RGB(255,255,192)", "CONSTANTS 1", "A = 1"}));

  found = FindBackground(lines);
  EXPECT_EQ(found.line, 1);
  EXPECT_EQ(found.colour, "RGB(255,255,192)");
  WriteBackground(lines, found, RgbText(0, 0, 128));
  EXPECT_EQ(lines, (SourceLines{"*PANORA", "*|<BACKGROUND> RGB(0,0,128)", "CONSTANTS 1", "A = 1"}));

  SourceLines empty;
  WriteBackground(empty, FindBackground(empty), "NAVY");
  EXPECT_EQ(empty, SourceLines{"*|<BACKGROUND> NAVY"});
}

const SourceLines kAssigns{
    "*PANORA",
    "ASSIGN HOUSE.O1 10",  // 2: a file input follows
    "*|?Table of results|4",
    "assign \"C:\\MY DATA\\W.DAT\" 11",  // 4: a drop-down follows
    "*|<Weather|CITIES.DAT|1|2|5",
    "ASSIGN OUT.PLT 12",  // 6: a text line follows
    "*|*Results",
};

TEST(AssignEdits, EntriesAndTheirLinks) {
  const std::vector<AssignEntry> entries = AssignEntries(kAssigns);
  EXPECT_EQ(entries, (std::vector<AssignEntry>{{"10", -2}, {"11", -4}, {"12", 6}}));
  EXPECT_EQ(ReadAssignFields(kAssigns, entries[0]),
            (AssignFields{"HOUSE.O1", AssignLink::kOpenFile, "Table of results", 4, 0, 0}));
  EXPECT_EQ(ReadAssignFields(kAssigns, entries[1]),
            (AssignFields{"C:\\MY DATA\\W.DAT", AssignLink::kFileReference, "Weather", 5, 1, 2}));
  EXPECT_EQ(ReadAssignFields(kAssigns, entries[2]), (AssignFields{"OUT.PLT", AssignLink::kNotLinked, "", 0, 0, 0}));
}

TEST(AssignEdits, NotLinkedDropsTheDirective) {
  SourceLines lines = kAssigns;
  AssignFields fields = ReadAssignFields(lines, AssignEntries(lines)[0]);
  fields.link = AssignLink::kNotLinked;
  WriteAssign(lines, AssignEntries(lines)[0], fields);
  EXPECT_EQ(lines[1], "ASSIGN \"HOUSE.O1\" 10");
  EXPECT_EQ(lines[2], "assign \"C:\\MY DATA\\W.DAT\" 11");
  EXPECT_EQ(lines.size(), kAssigns.size() - 1);
}

TEST(AssignEdits, LinksAreReplacedOrInserted) {
  SourceLines lines = kAssigns;
  AssignFields open{"NEW.DAT", AssignLink::kOpenFile, "Weather file", 9, 0, 0};
  WriteAssign(lines, AssignEntries(lines)[1], open);
  EXPECT_EQ(lines[3], "ASSIGN \"NEW.DAT\" 11");
  EXPECT_EQ(lines[4], "*|?Weather file|9");

  // A text line after the statement stays; the directive goes between them.
  AssignFields reference{"LIST.DAT", AssignLink::kFileReference, "Output", 3, 1, 2};
  WriteAssign(lines, AssignEntries(lines)[2], reference);
  EXPECT_EQ(lines,
            (SourceLines{"*PANORA", "ASSIGN HOUSE.O1 10", "*|?Table of results|4", "ASSIGN \"NEW.DAT\" 11",
                         "*|?Weather file|9", "ASSIGN \"LIST.DAT\" 12", "*|<Output|LIST.DAT|1|2|3", "*|*Results"}));
}

}  // namespace
}  // namespace velmoran::authoring
