/*
 * Tests per-topic help for a deck. FindTopicText returns the raw text under a ".TOPIC = n" marker
 * line, up to the next marker or the end. ReflowTopicText joins those lines into paragraphs, and
 * TopicHelpFileName gives a deck's .HLP name. TopicHelpFromFile and TopicHelpForDeck chain these
 * steps and give fixed messages for a missing file, topic 0 or a topic that is not found.
 */
#include "core/help/TopicHelp.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace velmoran {
namespace {

using testing::TempFolder;

// The topics are out of numeric order, and topic 3's text holds "= 30" to show that a number
// inside text does not start a topic.
const char* const kTwelveThenOne =
    "Help for the room deck\r\n"
    ".TOPIC = 12\r\n"
    "Twelve text\r\n"
    ".TOPIC = 1\r\n"
    "One text\r\n"
    ".TOPIC = 3\r\n"
    "The heat gain is set = 30 W\r\n"
    "and more.\r\n";

TEST(FindTopicText, MarkersAndWholeKeys) {
  const struct {
    long topic;
    std::optional<std::string> expected;
  } cases[] = {
      {12, "Twelve text\r\n"},
      {1, "One text\r\n"},                                  // topic 1 is not the start of topic 12
      {3, "The heat gain is set = 30 W\r\nand more.\r\n"},  // the last topic runs to the end
      {30, std::nullopt},                                   // an "=" in a topic's text is no marker
      {2, std::nullopt},
      {-1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FindTopicText(kTwelveThenOne, c.topic), c.expected) << c.topic;
}

// A marker must start a line as ".TOPIC" in upper case. Anything after its number is ignored, and
// the returned text keeps its line endings.
TEST(FindTopicText, NeedsTheExactMarker) {
  EXPECT_EQ(FindTopicText("", 1), std::nullopt);
  EXPECT_EQ(FindTopicText("= 1\r\nno marker here\r\n", 1), std::nullopt);
  EXPECT_EQ(FindTopicText(".topic = 1\r\nlower case\r\n", 1), std::nullopt);
  EXPECT_EQ(FindTopicText(".TOPIC = 5\nLF file\n.TOPIC = 6\nsix\n", 5), "LF file\n");
  EXPECT_EQ(FindTopicText(".TOPIC = 7", 7), "");                                      // a marker at the very end
  EXPECT_EQ(FindTopicText(".TOPIC = 4 Walls\r\nwall text\r\n", 4), "wall text\r\n");  // a title after the number
}

// Unlike ReflowHelpText, leading and trailing empty lines are dropped, and a lone CR also ends a
// line.
TEST(ReflowTopicText, LinesFlowIntoParagraphs) {
  const struct {
    const char* raw;
    const char* shown;
  } cases[] = {
      {"one\r\ntwo\r\nthree\r\n", "one two three"},
      {"one\ntwo\nthree\n", "one two three"},
      {"one\rtwo\r", "one two"},
      {"Values:\r\n  first\r\n  second\r\nend\r\n", "Values:\n  first\n  second end"},
      {"para one\r\n\r\npara two\r\ngoes on\r\n", "para one\n\npara two goes on"},
      {"  indented first\r\nnext\r\n", "  indented first next"},
      {"\r\n\r\ntext\r\n\r\n\r\n", "text"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReflowTopicText(c.raw), c.shown) << c.raw;
}

TEST(TopicHelpFileName, IsTheDeckBaseWithHLP) {
  EXPECT_EQ(TopicHelpFileName("/runs/ROOM.PNR"), "/runs/ROOM.HLP");
  EXPECT_EQ(TopicHelpFileName("ROOM"), "ROOM.HLP");
  EXPECT_EQ(TopicHelpFileName("C:\\RUNS\\A.B\\DECK.PNR"), "C:\\RUNS\\A.B\\DECK.HLP");
  // The base name is cut at its first dot, so "HOUSE.v2.PNR" gives HOUSE. Dots in folder names are
  // kept.
  EXPECT_EQ(TopicHelpFileName("/home/j.smith/HOUSE.v2.PNR"), "/home/j.smith/HOUSE.HLP");
}

TEST(TopicHelpFromFile, MessagesAndText) {
  TempFolder folder("topicfile");
  const std::string help = folder.Write("ROOM.HLP", kTwelveThenOne);
  EXPECT_EQ(TopicHelpFromFile(help, 3).Text, "The heat gain is set = 30 W and more.");
  // Topic 0 gets the entry message, which ends with a full stop; a topic that is not found gets a
  // different message without one, and that is not a file error.
  EXPECT_EQ(TopicHelpFromFile(help, 0).Text, "Help is not available for this entry.");
  EXPECT_EQ(TopicHelpFromFile(help, 9).Text, "Help is not available for this topic");
  EXPECT_FALSE(TopicHelpFromFile(help, 9).FileError);

  const TopicHelp missing = TopicHelpFromFile(folder.File("NONE.HLP"), 1);
  EXPECT_EQ(missing.Text, "File " + folder.File("NONE.HLP") + " was not found.");
  EXPECT_TRUE(missing.FileError);
  // A missing file is reported before the topic number is looked at.
  EXPECT_TRUE(TopicHelpFromFile(folder.File("NONE.HLP"), 0).FileError);

  // Files shorter than any old minimum show their own bytes and nothing else.
  const std::string tiny = folder.Write("TINY.HLP", ".TOPIC = 4\nok");
  // A file only a few bytes long is still searched normally.
  EXPECT_EQ(TopicHelpFromFile(tiny, 4).Text, "ok");
  const std::string empty = folder.Write("EMPTY.HLP", "");
  EXPECT_EQ(TopicHelpFromFile(empty, 4).Text, "Help is not available for this topic");
  const std::string plain = folder.Write("PLAIN.HLP", "Just text, no markers.\r\n");
  EXPECT_EQ(TopicHelpFromFile(plain, 1).Text, "Help is not available for this topic");
}

TEST(TopicHelpForDeck, FindsTheHelpFileInAnyCase) {
  TempFolder folder("topicdeck");
  folder.Write("room.hlp", ".TOPIC = 2\r\nTwo.\r\n");
  // The lower-case help file is found for an upper-case deck name. A deck with no help file gets a
  // not-found message that gives the upper-case .HLP path.
  EXPECT_EQ(TopicHelpForDeck(folder.File("ROOM.PNR"), 2).Text, "Two.");
  EXPECT_EQ(TopicHelpForDeck(folder.File("HOUSE.PNR"), 2).Text, "File " + folder.File("HOUSE.HLP") + " was not found.");
}

}  // namespace
}  // namespace velmoran
