/*
 * Checks that DeckBase cuts a deck path at the first full stop of its file name and never at a
 * folder's. It also checks that HasFileName refuses paths that name only a folder. Finally it
 * checks that IsTableFile and TableFiles choose a run's table files from the deck base and the
 * unit assignments.
 */
#include "Paths.h"

#include <gtest/gtest.h>

namespace velmoran::engine {
namespace {

// The file name starts after the last / or \, so "/a/.hidden.dck" is cut at its leading full stop
// and only "/a/" is left.
TEST(DeckBase, CutsTheFileNameAtItsFirstFullStop) {
  const struct {
    const char* deck;
    const char* base;
  } cases[] = {
      {"/a/b/deck.dck", "/a/b/deck"},
      {"/a/b.c/deck.dck", "/a/b.c/deck"},  // a folder's full stop is never cut
      {"/home/j.smith/room.v2.dck", "/home/j.smith/room"},
      {"/a/b/deck", "/a/b/deck"},  // no full stop: used whole
      {"/a.b/deck", "/a.b/deck"},
      {"room.v2.dck", "room"},
      {"./room.dck", "./room"},
      {"../x.y/room.dck", "../x.y/room"},
      {"C:\\runs\\a.b\\DECK.DCK", "C:\\runs\\a.b\\DECK"},
      {"/a/.hidden.dck", "/a/"},
      {"ROOM", "ROOM"},
  };
  for (const auto& c : cases) EXPECT_EQ(DeckBase(c.deck), c.base) << c.deck;

  // A trailing separator, a bare . or .., a path ending in .., and the empty string all count as
  // having no file name.
  for (const char* folder : {"runs/", ".", "..", "/a/..", ""}) EXPECT_FALSE(HasFileName(folder)) << folder;
  EXPECT_TRUE(HasFileName("/a/b.c/deck"));
}

TEST(TableFiles, AssignedOFilesReplaceTheOutFile) {
  EXPECT_TRUE(IsTableFile("x.o01"));
  EXPECT_TRUE(IsTableFile("/r/a.b/run one.OUT"));
  EXPECT_FALSE(IsTableFile("/r/a.out/data"));  // the folder's full stop is no extension
  EXPECT_FALSE(IsTableFile("weather.DAT"));
  EXPECT_FALSE(IsTableFile("noextension"));

  const std::vector<Assignment> none = {{1, "weather.DAT", 10}};
  // With no assigned .o file the list is the base's .PLT and .OUT. In the next case the assigned
  // .O01 and .o02 files take the .OUT's place in assignment order, and the .DAT file is left out.
  EXPECT_EQ(TableFiles("/r/room", none), (std::vector<std::string>{"/r/room.PLT", "/r/room.OUT"}));
  const std::vector<Assignment> two = {{1, "a.O01", 7}, {2, "weather.DAT", 10}, {3, "b c.o02", 8}};
  EXPECT_EQ(TableFiles("/r/room", two), (std::vector<std::string>{"/r/room.PLT", "a.O01", "b c.o02"}));
}

}  // namespace
}  // namespace velmoran::engine
