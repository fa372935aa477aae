/*
 * Tests ParseCommandLine. A table of argument lists checks which word is taken as the deck, that
 * switches are recognised in either case and in any position, and that a name split at a blank is
 * joined, quoted or not. A second test checks that a word after a quoted name is reported as
 * unexpected.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace velmoran::engine {
namespace {

TEST(ParseCommandLine, FindsTheDeckAmongSwitchesAndQuotes) {
  using Args = std::vector<std::string>;
  const struct {
    Args arguments;
    std::optional<std::string> deck;
  } cases[] = {
      {{"/r/room.dck"}, "/r/room.dck"},  // a path starting with / is no switch
      {{"/r/room.dck", "/n", "/ZTX", "/nztx"}, "/r/room.dck"},
      {{"/N", "room.dck"}, "room.dck"},
      {{"\"/r/my runs/room.dck\"", "/N"}, "/r/my runs/room.dck"},
      {{"\"/r/my", "runs/room.dck\"", "/N"}, "/r/my runs/room.dck"},  // quoted, split at the blank
      {{"/r/my", "runs/room.dck", "/ZTX"}, "/r/my runs/room.dck"},    // unquoted, split at the blank
      {{"\"\""}, std::nullopt},
      {{"/N", "/ZTX"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    // The first argument names the failing case in the message.
    EXPECT_EQ(line.deck, c.deck) << (c.arguments.empty() ? "(none)" : c.arguments.front());
    // No case has a stray word, so unexpected must stay empty throughout.
    EXPECT_TRUE(line.unexpected.empty());
  }
}

TEST(ParseCommandLine, ReportsWordsAfterAQuotedName) {
  const CommandLine line = ParseCommandLine({"\"room.dck\"", "extra", "/N"});
  EXPECT_EQ(line.deck, "room.dck");
  EXPECT_EQ(line.unexpected, std::vector<std::string>{"extra"});
}

}  // namespace
}  // namespace velmoran::engine
