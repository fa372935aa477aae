/*
 * Checks how MakeDeckFromLines sorts the lines of a simulation deck into its model, and how
 * ReadTypeInfo reads the definitions of a type. For that type, it checks which mode the parameter
 * values pick and when a definition is refused. It also checks the exact text that LimitsFields,
 * FormDeckName and SimulationCard produce. Each test feeds literal lines and compares exact
 * results.
 */
#include "core/decktools/MakeDeck.h"

#include <gtest/gtest.h>

#include "core/decktools/FormDeckGenerator.h"
#include "core/decktools/TypeInfo.h"

namespace velmoran::decktools {
namespace {

// A name that repeats an earlier one, in any letter case, gets its zero-based position in
// constants as a suffix: "a" is third, so "a2", and "A" is fourth, so "A3". Comment lines are no
// constants, and each block's text ends with "*|*".
TEST(MakeDeck, RepeatedConstantsAreNumberedAcrossBlocks) {
  const MakeDeckResult result = MakeDeckFromLines(
      {"CONSTANTS 2", "A = 1", "* B is next", "B=2", "EQUATIONS 2", "a = 3", "* kept", "A = B+1"}, "");
  ASSERT_EQ(result.model.constants.size(), 4u);
  EXPECT_EQ(result.model.constants[0].name, "A");
  EXPECT_EQ(result.model.constants[1].name, "B");
  EXPECT_EQ(result.model.constants[2].name, "a2");
  EXPECT_EQ(result.model.constants[3].name, "A3");
  EXPECT_EQ(result.model.constants[3].expression, "B+1");
  EXPECT_EQ(result.model.text, (std::vector<std::string>{"CONSTANTS 2", "A = 1", "* B is next", "B=2", "*|*",
                                                         "EQUATIONS 2", "a = 3", "* kept", "A = B+1", "*|*"}));
}

// Lines lose their outer blanks. The comment naming the end and END itself land in none of the
// three lists, while "* passes a value" joins the assigns.
TEST(MakeDeck, LinesAreSortedByTheFirstRowThatMatches) {
  const MakeDeckResult result =
      MakeDeckFromLines({"  * a comment  ", "SIMULATION 0 24 1", "* the simulation is short", "assign OUT.DAT 10",
                         "* the end of the comments", "* passes a value", "END"},
                        "");
  EXPECT_EQ(result.model.simulationLine, "SIMULATION 0 24 1");
  EXPECT_EQ(result.model.assigns, (std::vector<std::string>{"assign OUT.DAT 10", "* passes a value"}));
  EXPECT_EQ(result.model.text, (std::vector<std::string>{"* a comment", "* the simulation is short"}));

  // Without the statement, a comment that mentions it is remembered in its place.
  EXPECT_EQ(MakeDeckFromLines({"* simple", "* Simpler"}, "").model.simulationLine, "* Simpler");
}

TEST(TypeInfo, LimitsLines) {
  // Six words become pipe-bounded fields. With "None" as units, both unit fields stay empty and 0
  // and 1 are filled in before the remaining two numbers.
  EXPECT_EQ(LimitsFields("kg/h lb/h 0 2.2046 0 1000"), "|kg/h|lb/h|0|2.2046|0|1000|");
  EXPECT_EQ(LimitsFields("None 1   5"), "|||0|1|1|5|");
  EXPECT_EQ(LimitsFields("NONE 1"), std::nullopt);
  EXPECT_EQ(LimitsFields("kg/h lb/h 0 2.2 0"), std::nullopt);
}

// Each definition takes three lines: name, description and limits. The lambda supplies parameter
// values, so -3 for parameter 2 picks the MODE 2 NEG lines and 1 picks MODE 2 POS.
TEST(TypeInfo, ZeroModeAndMissingInputs) {
  const std::vector<std::string> file{
      "TYPE 4 VALVE", "PARMOD 2 ZERO", "MODE 2 POS", "A",       "Opening",  "none 0 1", "B",    "Sign",     "none -1 1",
      "INPUTS",       "MODE 2 NEG",    "C",          "Closing", "none 0 1", "D",        "Sign", "none -1 1"};
  const TypeInfo negative = ReadTypeInfo(file, 4, 2, 0, [](int p) { return p == 2 ? -3 : 0; });
  ASSERT_FALSE(negative.notice) << negative.notice->text;
  ASSERT_EQ(negative.parameters.size(), 2u);
  EXPECT_EQ(negative.parameters[0].name, "C");
  EXPECT_EQ(negative.description, "TYPE 4 VALVE");

  const TypeInfo positive = ReadTypeInfo(file, 4, 2, 1, [](int) { return 1; });
  EXPECT_EQ(positive.parameters[0].name, "A");
  // The input definitions after INPUTS are the next mode's lines: the first
  // is a name line, and a mode line has no limits of the expected form.
  EXPECT_TRUE(positive.keepAsText);
  ASSERT_TRUE(positive.notice);
  EXPECT_EQ(positive.notice->text, "Input 1 for type 4 isn't defined correctly");

  // Only one parameter is defined before INPUTS, so the second is the one reported.
  const TypeInfo early = ReadTypeInfo({"TYPE 5 X", "P", "First", "none 0 1", "INPUTS"}, 5, 2, 0, [](int) { return 0; });
  ASSERT_TRUE(early.notice);
  EXPECT_EQ(early.notice->text, "Parameter 2 for type 5 isn't defined correctly");
}

TEST(FormDeckGenerator, FormDeckName) {
  // Everything after the first dot of the file name gives way to ".PNR"; dots in folder names
  // stay.
  EXPECT_EQ(FormDeckName("/home/j.smith/ROOM.V2.DCK"), "/home/j.smith/ROOM.PNR");
  EXPECT_EQ(FormDeckName("ROOM"), "ROOM.PNR");
}

TEST(FormDeckGenerator, CardNamesTheEngineFolderFilesAndKeepsTheRest) {
  const std::vector<std::string> card = SimulationCard("/opt/solvik");
  ASSERT_EQ(card.size(), 18u);
  EXPECT_EQ(card[5], "*|<Month of the simulation                   |/opt/solvik/Month1.dat|1|2|0");
  EXPECT_EQ(card[12], "*|<Length of Simulation                      |/opt/solvik/Length.dat|2|1|0");
  EXPECT_EQ(card[17], "SIMULATION START STOP STEP");
}

}  // namespace
}  // namespace velmoran::decktools
