/*
 * Tests the scan of a deck's CONSTANTS blocks into a list of named constants, each with a value,
 * occurrence, description, unit and unit label. ScanDeckConstantLines works on lines already
 * split, and ScanDeckConstants works on a file path. The first gives nothing for a deck without a
 * CONSTANTS block and the second for a path that does not exist, while CONSTANTS 0 gives an empty
 * list.
 */
#include "core/decktools/DeckConstants.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

// Copies C strings into a vector of strings for ScanDeckConstantLines.
std::vector<std::string> Lines(std::initializer_list<const char*> lines) { return {lines.begin(), lines.end()}; }

TEST(DeckConstantsTest, RepeatedNamesAreNumberedAcrossBlocks) {
  const auto list = ScanDeckConstantLines(Lines({
      "CONSTANTS 2", "A = 1", "B=2",  // first block
      "EQUATIONS 1", "C = A*2",       // not a constant block
      "constants 2", "a=3", "A = 4",  // any case, same name
  }));
  ASSERT_TRUE(list);
  std::vector<std::string> names;
  for (const auto& c : *list) names.push_back(c.name);
  // Names match in any case across blocks. The second and later uses of a name get their
  // occurrence number appended to the name as written, so a becomes a2 and A becomes A3.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "a2", "A3"}));
  EXPECT_EQ((*list)[3].occurrence, 3);
  EXPECT_EQ((*list)[3].value, "4");
}

TEST(DeckConstantsTest, DirectivesGiveDescriptionAndUnitByTheUnitsSetting) {
  const auto lines = Lines({
      "*|*     ***** UNIT 5 TYPE 1 SOLAR COLLECTOR *****",
      "CONSTANTS 3",
      "AREA=  2.0000E+0000",
      "*|Collector area                   |m2|ft2|0|10.76|0|100|",
      "* a plain comment before an entry",
      "TILT=45",
      "*|<Month |\\SLVWIN\\Month1.dat|1|2|0",  // a drop-down: no description
      "FLOW=3",
  });
  // units 1 picks the second unit of the directive and units 2 the first, each wrapped in
  // brackets. The description has its trailing spaces trimmed.
  for (const auto& [units, unit] : {std::pair{1, "[ft2]"}, std::pair{2, "[m2]"}}) {
    const auto list = ScanDeckConstantLines(lines, units);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].name, "AREA");
    EXPECT_EQ((*list)[0].description, "Collector area");
    EXPECT_EQ((*list)[0].unit, unit);
    // unitLabel comes from the UNIT header line before the block.
    EXPECT_EQ((*list)[0].unitLabel, "UNIT 5 SOLAR COLLECTOR");
    EXPECT_EQ((*list)[1].name, "TILT");
    // The "*|<" directive after TILT is a drop-down, so TILT gets no description or unit. The
    // plain comment before TILT is passed over.
    EXPECT_EQ((*list)[1].description, "");
    EXPECT_EQ((*list)[1].unit, "");
    EXPECT_EQ((*list)[2].name, "FLOW");
  }
}

TEST(DeckConstantsTest, UnitHeaderLabels) {
  // The TYPE word and its number are dropped along with the closing asterisks. When nothing
  // follows TYPE, the closing asterisks stay.
  EXPECT_EQ(UnitHeaderLabel("*|*     ***** UNIT 5 TYPE 1 SOLAR COLLECTOR *****"), "UNIT 5 SOLAR COLLECTOR");
  EXPECT_EQ(UnitHeaderLabel("*|*     ***** UNIT 12 TYPE 3 PUMP *****"), "UNIT 12 PUMP");
  EXPECT_EQ(UnitHeaderLabel("*|*     ***** UNIT 7 TYPE 3 *****"), "UNIT 7 *****");
  // Without the "*|*" lead the line is not a header.
  EXPECT_FALSE(UnitHeaderLabel("UNIT 5 TYPE 1 SOLAR COLLECTOR"));
}

TEST(DeckConstantsTest, NoConstantsBlockOrNoDeckGivesNothing) {
  EXPECT_FALSE(ScanDeckConstantLines(Lines({"EQUATIONS 1", "A=1", "END"})));
  EXPECT_FALSE(ScanDeckConstants("/nonexistent/folder/DECK.DCK"));
  // CONSTANTS 0 still counts as a block, so it gives an empty list rather than nothing.
  const auto empty = ScanDeckConstantLines(Lines({"CONSTANTS 0", "END"}));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST(DeckConstantsTest, ACountTooLargeStopsAtTheNextStatement) {
  // The count of 5 covers only two entries, so the block ends at SIMULATION, and the next block
  // still adds C.
  const auto list =
      ScanDeckConstantLines(Lines({"CONSTANTS 5", "A=1", "B=2", "SIMULATION 0 1 1", "CONSTANTS 1", "C=3"}));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[2].name, "C");
}

TEST(DeckConstantsTest, DemoDeckListsItsConstants) {
  // Reads the demo deck from beside the test fixtures.
  const auto list = ScanDeckConstants(std::string(VELMORAN_FIXTURES) + "/../../demo/ROOM.DCK");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 8u);
  EXPECT_EQ(list->front().name, "TMEAN");
  EXPECT_EQ(list->front().value, "5");
  EXPECT_EQ(list->back().name, "PI");
}

}  // namespace
}  // namespace velmoran
