// Large decks and the names a deck may choose: memory must grow with the deck,
// and a deck the engine cannot take ends in exit 1 and a listing, never a signal.

#include <gtest/gtest.h>

#include "EngineProcess.h"

namespace velmoran::engine::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A chain of equations, each using the one before it.
std::string ChainDeck(int equations) {
  std::string deck = "EQUATIONS " + std::to_string(equations) + "\nE0 = TIME\n";
  for (int i = 1; i < equations; ++i) deck += "E" + std::to_string(i) + " = E" + std::to_string(i - 1) + " + 1\n";
  return deck + "SIMULATION 0 1 1\nEND\n";
}

TEST(EngineLimits, MemoryGrowsWithTheDeckNotItsSquare) {
  // Each compiled equation used to hold every name of the deck: 8,000
  // equations took about 5 GB. 384 MB of address space is plenty for them now.
  if (kSanitized) GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
  TempFolder folder;
  const EngineResult run = RunEngine({folder.Write("big.dck", ChainDeck(8000))}, folder.Path(), std::size_t{384} << 20);
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
  const Table table = ParseTable(ReadFile(folder.Path() / "big.PLT").value_or(""));
  ASSERT_EQ(table.rows.size(), 2u);
  ASSERT_EQ(table.rows[1].size(), 8001u);
  EXPECT_EQ(table.rows[1].back(), 1 + 7999);  // TIME 1 plus one for each link of the chain
}

TEST(EngineLimits, ADeckBeyondTheMemoryEndsWithAListingNotASignal) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
  TempFolder folder;
  const EngineResult run =
      RunEngine({folder.Write("huge.dck", ChainDeck(100000))}, folder.Path(), std::size_t{96} << 20);
  ASSERT_FALSE(EndedBySignal(run)) << run.errorOutput;
  EXPECT_EQ(run.exitCode, 1);
  const std::string listing = ReadFile(folder.Path() / "huge.LST").value_or("");
  EXPECT_NE(listing.find("*** ERROR: the deck is too large: the engine ran out of memory"), std::string::npos)
      << listing.substr(0, 400);
  EXPECT_NE(run.errorOutput.find("see " + (folder.Path() / "huge.LST").string()), std::string::npos);
}

TEST(EngineLimits, ADeckMayNameItsOwnStartStopAndStep) {
  TempFolder folder;
  const std::string deck = folder.Write("own.dck",
                                        "CONSTANTS 3\nSTART = 0\nSTOP = 2\nSTEP = 0.5\n"
                                        "EQUATIONS 1\nX = TIME / STEP\n"
                                        "SIMULATION START STOP STEP\nEND\n");
  const EngineResult run = RunEngineOn(deck);
  ASSERT_EQ(run.exitCode, 0) << ReadFile(folder.Path() / "own.LST").value_or("");
  const Table table = ParseTable(ReadFile(folder.Path() / "own.PLT").value_or(""));
  EXPECT_EQ(table.rows, (std::vector<std::vector<double>>{{0, 0}, {0.5, 1}, {1, 2}, {1.5, 3}, {2, 4}}));

  // Where the deck names no STEP, equations see the run's own step; a STEP
  // equation of the deck's is its own value.
  const std::string runStep = folder.Write("step.dck", "EQUATIONS 1\nX = STEP * 4\nSIMULATION 0 1 0.25\nEND\n");
  ASSERT_EQ(RunEngineOn(runStep).exitCode, 0);
  EXPECT_EQ(ParseTable(ReadFile(folder.Path() / "step.PLT").value_or("")).rows.at(0).at(1), 1);
  const std::string ownEquation =
      folder.Write("eq.dck", "EQUATIONS 2\nSTEP = 7\nY = STEP + TIME\nSIMULATION 0 1 1\nEND\n");
  ASSERT_EQ(RunEngineOn(ownEquation).exitCode, 0);
  EXPECT_EQ(ParseTable(ReadFile(folder.Path() / "eq.PLT").value_or("")).rows,
            (std::vector<std::vector<double>>{{0, 7, 7}, {1, 7, 8}}));
}

}  // namespace
}  // namespace velmoran::engine::testing
