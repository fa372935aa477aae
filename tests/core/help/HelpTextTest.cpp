/*
 * Tests how help file bytes become shown text. ReflowHelpText joins lines into paragraphs.
 * HelpTextFromBytes sorts the bytes into system help, text or too large, and keeps a
 * 60000-character cap. ReadHelpText adds a fallback text for a missing file, and
 * FindProgramHelpFile looks for the main help file in the program folder. Inputs are built in
 * memory or in a TempFolder, which is deleted when its test ends.
 */
#include "core/help/HelpText.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "core/help/HelpFiles.h"

namespace velmoran {
namespace {

using testing::TempFolder;

// As the cases show, a line ending in a full stop is joined to the next with two blanks and other
// lines with one. Each empty line becomes its own line break. A line starting with a blank begins
// a new line, and leading empty lines are dropped.
TEST(ReflowHelpText, JoinsLinesIntoParagraphs) {
  const struct {
    const char* bytes;
    const char* shown;
  } cases[] = {
      {"one\r\ntwo\r\n", "one two"},
      {"one\ntwo\n", "one two"},
      {"End.\r\nNext\r\n", "End.  Next"},
      {"End.   \r\nNext\r\n", "End.  Next"},  // trailing blanks do not hide the full stop
      {"para one\r\n\r\npara two\r\n", "para one\n\npara two"},
      {"a\r\n\r\n\r\nb\r\n", "a\n\n\nb"},
      {"List:\r\n - first\r\n - second\r\nafter\r\n", "List:\n - first\n - second after"},
      {"\r\n  indented\r\nnext\r\n", "  indented next"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReflowHelpText(c.bytes), c.shown) << c.bytes;
}

TEST(HelpTextFromBytes, SystemHelpAndSizeLimit) {
  // Only this first byte string counts as system help; a "?" followed by another byte, or on its
  // own, is still plain text.
  EXPECT_EQ(HelpTextFromBytes("?_\x03\x00rest").Kind, HelpTextKind::SystemHelp);
  EXPECT_EQ(HelpTextFromBytes("?x").Kind, HelpTextKind::Text);
  EXPECT_EQ(HelpTextFromBytes("?").Kind, HelpTextKind::Text);

  // Exactly 60000 bytes pass unchanged, while one byte more is refused with an error notice that
  // gives both counts.
  const std::string atLimit(60000, 'a');
  const HelpText fits = HelpTextFromBytes(atLimit);
  EXPECT_EQ(fits.Kind, HelpTextKind::Text);
  EXPECT_EQ(fits.Text.size(), 60000u);

  const HelpText refused = HelpTextFromBytes(atLimit + "a");
  EXPECT_EQ(refused.Kind, HelpTextKind::TooLarge);
  ASSERT_TRUE(refused.notice);
  EXPECT_EQ(refused.notice->text, "This file contains 60001 characters.  The maximum is 60000 characters.  Sorry...");
  EXPECT_EQ(refused.notice->kind, kNoticeError);
}

TEST(HelpTextFromBytes, ReflowedTextIsCutToTheLimit) {
  // 20000 lines "a." (60000 bytes) grow to almost 80000 characters when joined.
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "a.\n";
  const HelpText text = HelpTextFromBytes(bytes);
  EXPECT_EQ(text.Kind, HelpTextKind::Text);
  // The cap is applied after reflowing, so input that passes the byte check can still be cut. Here
  // each "a." line becomes "a." plus two blanks.
  EXPECT_EQ(text.Text.size(), 60000u);
  EXPECT_EQ(text.Text.substr(0, 8), "a.  a.  ");
}

TEST(ReadHelpText, MissingFileShowsTheMessage) {
  TempFolder folder("helptext");
  const HelpText missing = ReadHelpText(folder.File("none.txt"));
  EXPECT_EQ(missing.Kind, HelpTextKind::Text);
  EXPECT_EQ(missing.Text, "Help information is not available for this subject.");
  EXPECT_FALSE(missing.Available);
  // An existing file goes through the same reflow as bytes given in memory.
  EXPECT_EQ(ReadHelpText(folder.Write("notes.txt", "Warm.\r\nCold\r\n")).Text, "Warm.  Cold");
}

TEST(FindProgramHelpFile, AnyCaseInTheProgramFolder) {
  TempFolder folder("programhelp");
  folder.Write("velmoran.hlp", "?_");
  // The returned path is the file's name as it is written on disk.
  EXPECT_EQ(FindProgramHelpFile(folder.Path(), MainHelpFileName(false)).path, folder.File("velmoran.hlp"));
  // With true the name asked for is one the folder lacks, so no path is returned. The error notice
  // gives the full path it tried and asks for a beep.
  const HelpFileLookup missing = FindProgramHelpFile(folder.Path(), MainHelpFileName(true));
  EXPECT_FALSE(missing.path);
  ASSERT_TRUE(missing.notice);
  EXPECT_EQ(missing.notice->text, "File " + folder.File("PANORA.HLP") + " was not found.");
  EXPECT_EQ(missing.notice->kind, kNoticeError);
  EXPECT_TRUE(missing.notice->beep);
}

}  // namespace
}  // namespace velmoran
