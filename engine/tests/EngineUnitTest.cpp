// Unit statements of the types this engine runs, and a deck that defines its
// own time step as the simulation card does.

#include <gtest/gtest.h>

#include <cmath>

#include "EngineProcess.h"

namespace velmoran::engine::testing {
namespace {

// A missing column is reported as a failure, and 0 (TIME) is returned so the caller still indexes
// inside the row.
std::size_t Column(const Table& table, const std::string& name) {
  for (std::size_t i = 0; i < table.names.size(); ++i)
    if (table.names[i] == name) return i;
  ADD_FAILURE() << "no column " << name;
  return 0;
}

TEST(EngineUnits, RoomSensorAndProfileFollowTheirModels) {
  TempFolder folder;
  const std::string deck = folder.Write("units.dck",
                                        "CONSTANTS 2\n"
                                        "UA = 100\n"
                                        "SCALE = 1000\n"
                                        "EQUATIONS 1\n"
                                        "TOUT = 0\n"
                                        "* two periods: off in the first half of the day, on in the second\n"
                                        "UNIT 3 TYPE 3 Schedule\n"
                                        "PARAMETERS 2\n"
                                        "0 1\n"
                                        "INPUTS 1\n"
                                        "SCALE\n"
                                        "0\n"
                                        "unit 1 type 1 Room\n"
                                        "PARAMETERS 4\n"
                                        "1 UA\n"
                                        "* capacity and start\n"
                                        "360 10\n"
                                        "INPUTS 2\n"
                                        "TOUT 3,1\n"
                                        "0 0\n"
                                        "UNIT 2 TYPE 2 Sensor\n"
                                        "PARAMETERS 3\n"
                                        "1 2 0.5\n"
                                        "INPUTS 1\n"
                                        "1,1\n"
                                        "0\n"
                                        "DERIVATIVES 1\n"
                                        "4\n"
                                        "TRACE 0 24\n"
                                        "EQUATIONS 1\n"
                                        "DIFF = U2_1 - U1_1\n"
                                        "SIMULATION 0 24 1\n"
                                        "END\n");
  const EngineResult run = RunEngineOn(deck);
  // On failure both the error output and the listing are shown.
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput << ReadFile(folder.Path() / "units.LST").value_or("");
  const Table table = ParseTable(ReadFile(folder.Path() / "units.PLT").value_or(""));
  // Columns are TIME, then the equations in deck order, then each unit's outputs in the order the
  // units appear in the deck.
  EXPECT_EQ(table.names, (std::vector<std::string>{"TIME", "TOUT", "DIFF", "U3_1", "U1_1", "U1_2", "U1_3", "U2_1"}));
  // From 0 to 24 by 1 gives 25 rows.
  ASSERT_EQ(table.rows.size(), 25u);

  // The room's time constant: 360 kJ/K over 100 W/K is one hour.
  double room = 10;
  // 4 is the start value given on the DERIVATIVES line of unit 2.
  double sensor = 4;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<double>& row = table.rows[i];
    const double time = row[0];
    // The schedule gives SCALE = 1000 from hour 12 on; at hour 12 itself fmod gives 12, which is
    // not below 12.
    const double heat = std::fmod(time, 24.0) < 12 ? 0 : 1000;
    if (i > 0) {
      // Exact decay over each one-hour step with heat/UA as its end point: from 10 with no heat,
      // hour 1 gives 10*e^-1, about 3.679.
      room = heat / 100 + (room - heat / 100) * std::exp(-1.0);
      // The sensor moves toward 2*room + 0.5, using this step's room value. At hour 1 that is
      // 7.858 + (4 - 7.858)*0.368, about 6.44.
      sensor = 2 * room + 0.5 + (sensor - 2 * room - 0.5) * std::exp(-1.0);
    }
    EXPECT_DOUBLE_EQ(row[Column(table, "U3_1")], heat);
    EXPECT_NEAR(row[Column(table, "U1_1")], room, 1e-5);
    EXPECT_NEAR(row[Column(table, "U1_2")], heat, 1e-5);
    // The third room output is expected to be 100 times the room value, with UA = 100 and TOUT =
    // 0.
    EXPECT_NEAR(row[Column(table, "U1_3")], 100 * room, 1e-3);
    EXPECT_NEAR(row[Column(table, "U2_1")], sensor, 1e-5);
  }
  // DIFF comes after the units in the deck: this step's outputs.
  const std::vector<double>& last = table.rows.back();
  EXPECT_NEAR(last[Column(table, "DIFF")], last[Column(table, "U2_1")] - last[Column(table, "U1_1")], 1e-5);
}

TEST(EngineUnits, ThermostatHoldsTheRoomNearItsSetPoint) {
  TempFolder folder;
  const std::string deck = folder.Write("held.dck",
                                        "UNIT 1 TYPE 1 Room\n"
                                        "PARAMETERS 5\n"
                                        "2 100 360 10 20\n"
                                        "INPUTS 2\n"
                                        "0,0 0,0\n"
                                        "0 5000\n"
                                        "SIMULATION 0 48 0.25\n"
                                        "END\n");
  ASSERT_EQ(RunEngineOn(deck).exitCode, 0);
  const Table table = ParseTable(ReadFile(folder.Path() / "held.PLT").value_or(""));
  // From 0 to 48 by 0.25 gives 193 rows.
  ASSERT_EQ(table.rows.size(), 193u);
  // Heating at full power pulls it toward 50 C, off toward 0 C, within an
  // hour: it swings around the set point, the heater on below it only.
  double sum = 0;
  std::size_t counted = 0;
  for (std::size_t i = 1; i < table.rows.size(); ++i) {
    const double before = table.rows[i - 1][1];
    // The heater in a row follows the previous row's temperature, so it lags one step: on at 5000
    // below the set point 20, off at or above it.
    EXPECT_DOUBLE_EQ(table.rows[i][2], before < 20 ? 5000 : 0);
    // Only the second half, from hour 24 on, must stay inside the band and count toward the mean.
    if (i < table.rows.size() / 2) continue;
    EXPECT_GT(table.rows[i][1], 14.0);
    EXPECT_LT(table.rows[i][1], 28.0);
    sum += table.rows[i][1];
    ++counted;
  }
  // Over those rows the mean must lie between 18 and 24.
  EXPECT_NEAR(sum / static_cast<double>(counted), 21, 3);
}

TEST(EngineUnits, CardDefinesItsOwnStepAndRange) {
  TempFolder folder;
  const std::string deck = folder.Write("card.dck",
                                        "EQUATIONS 8\n"
                                        "MONTH=744\n"
                                        "DAY1=  2.0000E+0000\n"
                                        "DAY=MONTH/24+DAY1\n"
                                        "STEP=  5.0000E-0001\n"
                                        "LENGTH=  1.0000E+0000\n"
                                        "START=24*(DAY-1)+1\n"
                                        "STOP=START+LENGTH*24-1\n"
                                        "PLOTS=INT(((STOP-START)/168.0)+0.5)\n"
                                        "SIMULATION START STOP STEP\n"
                                        "EQUATIONS 1\n"
                                        "HOURS = HOURS + STEP\n"
                                        "END\n");
  const EngineResult run = RunEngineOn(deck);
  ASSERT_EQ(run.exitCode, 0) << ReadFile(folder.Path() / "card.LST").value_or("");
  const Table table = ParseTable(ReadFile(folder.Path() / "card.PLT").value_or(""));
  // February the 2nd: from hour 769 for one day, by half hours.
  ASSERT_EQ(table.rows.size(), 47u);
  EXPECT_DOUBLE_EQ(table.rows.front()[0], 769);
  EXPECT_DOUBLE_EQ(table.rows.back()[0], 792);
  // HOURS gains STEP in every row, including the first: 47 times 0.5 is 23.5.
  EXPECT_DOUBLE_EQ(table.rows.back()[Column(table, "HOURS")], 23.5);
}

TEST(EngineUnits, FaultsAreReportedAtTheUnit) {
  // Each case breaks one rule of a unit statement. Type 2 needs 3 parameters, mode 3 is rejected,
  // unit 4 does not exist, X is no known name, and there is one value too many and one too few.
  const struct {
    const char* deck;
    const char* expected;
  } cases[] = {
      {"UNIT 1 TYPE 2 S\nPARAMETERS 2\n1 2\nINPUTS 1\n0,0\n0\n",
       "*** ERROR line 1: unit 1 (type 2): needs 3 parameters"},
      {"UNIT 1 TYPE 1 R\nPARAMETERS 4\n3 1 1 1\nINPUTS 2\n0,0 0,0\n0 0\n", "unit 1 (type 1): parameter 1 (the mode)"},
      {"UNIT 1 TYPE 2 S\nPARAMETERS 3\n1 1 1\nINPUTS 1\n4,1\n0\n", "unit 1 input 1: unit 4 has no output 1"},
      {"UNIT 1 TYPE 2 S\nPARAMETERS 3\n1 X 1\nINPUTS 1\n0,0\n0\n",
       "*** ERROR line 3: unit 1 parameter 2: unknown name X"},
      {"UNIT 1 TYPE 2 S\nPARAMETERS 3\n1 1 1 1\nINPUTS 1\n0,0\n0\n", "more values than the unit's statements count"},
      {"UNIT 1 TYPE 2 S\nPARAMETERS 3\n1 1\nINPUTS 1\n0,0\n0\n", "PARAMETERS on line 2 expects 1 more value(s)"},
      {"UNIT X TYPE 2\n", "UNIT needs a unit number, TYPE and a type number"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string deck = folder.Write("bad.dck", std::string(c.deck) + "SIMULATION 0 1 1\nEND\n");
    // Each faulty deck must end with exit 1, and the listing must hold the expected text.
    EXPECT_EQ(RunEngineOn(deck).exitCode, 1) << c.expected;
    const std::string listing = ReadFile(folder.Path() / "bad.LST").value_or("");
    EXPECT_NE(listing.find(c.expected), std::string::npos) << c.expected << "\n" << listing;
  }
}

}  // namespace
}  // namespace velmoran::engine::testing
