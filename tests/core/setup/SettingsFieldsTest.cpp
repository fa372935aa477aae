/*
 * Tests that NAME=VALUE assignments set the matching fields of a Settings record, and that a batch
 * with any bad assignment is refused with an error notice while the record stays exactly as it
 * was. The first test sets one field of each kind (small integers, paths, numbered button entries
 * and glyphs, colours in hex or decimal, styles) and checks where each lands. The second puts each
 * bad case after a valid one and compares the whole record with its starting copy. It then checks
 * that single-field calls refuse an over-long path and a control byte.
 */
#include "core/setup/SettingsFields.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

TEST(SettingsFields, SetsFieldsByName) {
  Settings s = DefaultSettings("/x");
  // Numbered names count from one, so ButtonEntry4 lands in index 3. Only the first '=' splits the
  // text, so "Compile=x=y" stores "x=y", and an empty value is accepted. A successful batch
  // returns no notice.
  ASSERT_FALSE(SetSettingsFields(
      s, {"Units=2", "FontSize=0", "FontIndex=4", "EngineDir=/opt/a b", "UserCommand=", "ButtonEntry4=/usr/bin/view",
          "ButtonGlyph2=/g.bmp", "EditorColour1=0xFF", "EditorColour2=65280", "EditorStyle3=3", "Compile=x=y"}));
  EXPECT_EQ(s.General.Units, 2);
  EXPECT_EQ(s.General.FontSize, 0);
  EXPECT_EQ(s.General.FontIndex, 4);
  EXPECT_EQ(s.Paths.EngineDir, "/opt/a b");
  EXPECT_EQ(s.Commands.UserCommand, "");
  EXPECT_EQ(s.Commands.Compile, "x=y");
  EXPECT_EQ(s.Paths.ButtonEntries[3], "/usr/bin/view");
  EXPECT_EQ(s.ButtonGlyphFiles[1], "/g.bmp");
  EXPECT_EQ(s.Paths.EditorColours[0], 0xFFu);
  // Colours are read in decimal as well as with a 0x prefix; 65280 is 0x00FF00.
  EXPECT_EQ(s.Paths.EditorColours[1], 65280u);
  EXPECT_EQ(s.Paths.EditorStyles[2], 3);
}

TEST(SettingsFields, RefusesUnknownNamesAndValuesOutOfRangeChangingNothing) {
  const Settings before = DefaultSettings("/x");
  // Each pair is an assignment and the exact notice text it must give. FontSize 0 was accepted
  // above while 5 and 51 are refused, and "Fontsize" shows that names must match case exactly.
  const std::pair<const char*, const char*> cases[] = {
      {"Units=3", "The value 3 is not valid for Units."},
      {"FontSize=5", "The value 5 is not valid for FontSize."},
      {"FontSize=51", "The value 51 is not valid for FontSize."},
      {"FontIndex=5", "The value 5 is not valid for FontIndex."},
      {"IncludeHeader=yes", "The value yes is not valid for IncludeHeader."},
      {"EditorStyle1=4", "The value 4 is not valid for EditorStyle1."},
      {"EditorColour1=0x1000000", "The value 0x1000000 is not valid for EditorColour1."},
      {"ButtonCount=4", "Unknown setting ButtonCount."},
      {"EngineDir=/a/folder/named/over/and/over/again/and/again/and/again/and/again/and/again/and/again/and/again/and/"
       "again/and/again/and/again/and/again/and/again/and/again/and/again/and/again/and/again/and/again/and/again/and/"
       "again/and/again/and/again/and/again/and/again/and/again/and/again",
       "The value for EngineDir is 275 bytes long; at most 255 fit."},
      {"ButtonEntry5=x", "Unknown setting ButtonEntry5."},
      {"Fontsize=10", "Unknown setting Fontsize."},
      {"Units", "Expected NAME=VALUE, not Units."},
  };
  for (const auto& [assignment, text] : cases) {
    Settings s = before;
    // A valid change before the bad one is not kept either.
    const auto notice = SetSettingsFields(s, {"Units=2", assignment});
    ASSERT_TRUE(notice) << assignment;
    EXPECT_EQ(notice->text, text);
    EXPECT_EQ(notice->kind, kNoticeError);
    EXPECT_EQ(s, before) << assignment;
  }
  Settings s = before;
  // A single-field call returns a notice on failure. 256 bytes is one past the 255 that fit.
  EXPECT_TRUE(SetSettingsField(s, "EngineDir", std::string(256, 'a')));
  // The literal is split after \x01 so the hex escape cannot take the following 'b' as another
  // digit. The 0x01 byte is the separator the stored file puts between a program and its bitmap,
  // and it is refused inside a button entry.
  EXPECT_TRUE(SetSettingsField(s, "ButtonEntry1",
                               "a\x01"
                               "b"));
  EXPECT_EQ(s, before);
}

}  // namespace
}  // namespace velmoran
