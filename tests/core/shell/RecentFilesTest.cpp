/*
 * Tests the recent-files list. It keeps at most eight entries, oldest first, and moves a name
 * added again in any letter case to the newest place. Names shorter than four bytes are ignored.
 * MenuEntries numbers the list newest first and tags each label with its index in entries(); At
 * and RemoveAt take that index and ignore bad ones. Load replaces the list from a file, keeping
 * the newest eight, and Serialize writes CR LF lines.
 */
#include "core/shell/RecentFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace velmoran {
namespace {

TEST(RecentFiles, KeepsEightNewestWithoutDuplicates) {
  RecentFiles list;
  for (int i = 1; i <= 9; ++i) list.Add("/runs/deck" + std::to_string(i) + ".dck");
  ASSERT_EQ(list.entries().size(), 8u);
  // Nine adds: deck1 is the oldest and is pushed out.
  EXPECT_EQ(list.entries().front(), "/runs/deck2.dck");  // the oldest was dropped

  list.Add("/RUNS/DECK4.DCK");  // re-opened in another case: moved, not doubled
  ASSERT_EQ(list.entries().size(), 8u);
  EXPECT_EQ(list.entries().back(), "/RUNS/DECK4.DCK");
  const auto menu = list.MenuEntries();
  // The tag 7 is the newest entry's index in entries(). Labels count from 1 at the newest.
  EXPECT_EQ(menu.front(), (RecentMenuEntry{"1. /RUNS/DECK4.DCK", 7}));
  EXPECT_EQ(menu.back(), (RecentMenuEntry{"8. /runs/deck2.dck", 0}));
}

TEST(RecentFiles, ShortNamesAreNeverAdded) {
  RecentFiles list;
  list.Add("a.d");
  // "a.d" (3 bytes) is refused and "ab.d" (4 bytes) is kept.
  list.Add("ab.d");
  ASSERT_EQ(list.entries().size(), 1u);
  EXPECT_EQ(list.entries()[0], "ab.d");
  list.Add("AB.D");
  // "AB.D" replaced "ab.d" as a duplicate; the refused "x" then leaves the list as it was.
  list.Add("x");  // a short name still removes nothing else
  EXPECT_EQ(list.entries(), std::vector<std::string>{"AB.D"});
}

TEST(RecentFiles, RemovesByTagAndIgnoresBadTags) {
  RecentFiles list;
  list.Add("/a/one.dck");
  list.Add("/a/two.dck");
  EXPECT_EQ(list.At(1), "/a/two.dck");
  EXPECT_EQ(list.At(2), std::nullopt);
  EXPECT_EQ(list.At(-1), std::nullopt);
  list.RemoveAt(5);
  // Index 5 is out of range and does nothing; index 0 removes the oldest.
  list.RemoveAt(0);
  EXPECT_EQ(list.entries(), std::vector<std::string>{"/a/two.dck"});
}

TEST(RecentFiles, LoadsAndSerializesTheListFile) {
  const std::string path = ::testing::TempDir() + "/recent_test.fnl";
  {
    std::ofstream out(path, std::ios::binary);
    out << "/a/one.dck\r\n/a/two.pnr\n\r\n";
    for (int i = 0; i < 8; ++i) out << "/b/f" << i << ".dck\r\n";
  }
  RecentFiles list;
  list.Load(path);
  ASSERT_EQ(list.entries().size(), 8u);  // the newest eight of ten
  EXPECT_EQ(list.entries().front(), "/b/f0.dck");
  // Serialize ends each line with CR LF even when the file read used LF.
  EXPECT_EQ(list.Serialize().substr(0, 11), "/b/f0.dck\r\n");

  // A missing file or a folder leaves the list empty, so Load clears what was there before.
  list.Load(::testing::TempDir() + "/no_such_list.fnl");
  EXPECT_TRUE(list.entries().empty());
  list.Load(::testing::TempDir());  // a folder cannot be read as a list
  EXPECT_TRUE(list.entries().empty());
}

TEST(RecentFiles, LongNamesAreKeptWhole) {
  // A deep folder and accented names (two bytes each) pass 255 bytes.
  std::string name = "/projects";
  while (name.size() < 300) name += "/d\xC3\xA9partement";
  name += "/deck.dck";
  RecentFiles list;
  // The name is over 300 bytes, and Add, Serialize and Load must all keep it whole.
  list.Add(name);
  EXPECT_EQ(list.At(0), name);
  const std::string path = ::testing::TempDir() + "/recent_long.fnl";
  {
    std::ofstream out(path, std::ios::binary);
    out << list.Serialize();
  }
  RecentFiles again;
  again.Load(path);
  EXPECT_EQ(again.entries(), std::vector<std::string>{name});
}

}  // namespace
}  // namespace velmoran
