// Runs the built engine on small decks and reads back what it wrote.

#include <gtest/gtest.h>

#include <cmath>

#include "EngineProcess.h"

namespace velmoran::engine::testing {
namespace {

namespace fs = std::filesystem;

// Keywords and names in mixed case, CR LF line ends, a UNIT block to skip.
const char* const kCoolingDeck =
    "* a cup of tea cooling\r\n"
    "*| form directive\r\n"
    "\r\n"
    "Constants 3\r\n"
    "* the kitchen\r\n"
    "tAmb = 20\r\n"
    "TAU = 2*tamb/10\r\n"
    "T0 = 90\r\n"
    "unit 1 type 14 Forcing function\r\n"
    "PARAMETERS 2\r\n"
    "1 2\r\n"
    "equations 2\r\n"
    "T = T0*eq(time,0) + (1-EQ(TIME,0))*(t + step*(TAMB-T)/Tau)\r\n"
    "Dt = T - TAMB\r\n"
    "SIMULATION 0 2 0.5\r\n"
    "end\r\n";

// The cooling deck gives T0 = 90, TAMB = 20 and TAU = 2*20/10 = 4; SIMULATION 0 2 0.5 gives the
// five rows 0, 0.5, 1, 1.5 and 2.
TEST(EngineRun, WritesListingPltAndOutBesideTheDeck) {
  TempFolder folder;
  const std::string deck = folder.Write("tea.dck", kCoolingDeck);
  const EngineResult run = RunEngineOn(deck);
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;

  const std::string listing = ReadFile(folder.Path() / "tea.LST").value_or("");
  EXPECT_NE(listing.find("SOLVIK stand-in simulation engine"), std::string::npos);
  // The listing must name the deck's full path as it was given.
  EXPECT_NE(listing.find(deck), std::string::npos);
  // Listed lines carry their number in a five-wide field, and the CR LF ends are gone: the last
  // one shows as "end\n".
  EXPECT_NE(listing.find("    1  * a cup of tea cooling\n"), std::string::npos);
  EXPECT_NE(listing.find("   16  end\n"), std::string::npos);
  // TAU reads tamb in lower case and still resolves, so names match without regard to case.
  EXPECT_NE(listing.find("  TAU = 4.000000E+00\n"), std::string::npos);
  EXPECT_NE(listing.find("Line 9: UNIT 1 type 14 Forcing function ignored by this engine"), std::string::npos);
  EXPECT_NE(listing.find("Summary: 5 time steps, 2 output files written, 0 errors"), std::string::npos);
  EXPECT_EQ(listing.find("ERROR"), std::string::npos);

  const std::string plt = ReadFile(folder.Path() / "tea.PLT").value_or("");
  // With no ASSIGN cards the OUT file is a byte-for-byte copy of the PLT.
  EXPECT_EQ(ReadFile(folder.Path() / "tea.OUT"), plt);
  const Table table = ParseTable(plt);
  // Names come out upper-cased: the deck's Dt is the column DT.
  EXPECT_EQ(table.names, (std::vector<std::string>{"TIME", "T", "DT"}));
  EXPECT_EQ(table.units, (std::vector<std::string>{"-", "-", "-"}));
  ASSERT_EQ(table.rows.size(), 5u);
  double t = 90;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    // Explicit Euler on T: row 1 is 90 + 0.5*(20-90)/4 = 81.25. Row 0 is T0 because EQ(TIME,0) is
    // 1 only at time 0.
    if (i > 0) t += 0.5 * (20 - t) / 4;
    ASSERT_EQ(table.rows[i].size(), 3u);
    EXPECT_DOUBLE_EQ(table.rows[i][0], 0.5 * static_cast<double>(i));
    EXPECT_NEAR(table.rows[i][1], t, 1e-5 * t);
    EXPECT_NEAR(table.rows[i][2], t - 20, 1e-5 * t);
  }
}

TEST(EngineRun, LaterEquationsAndItselfGiveThePreviousStep) {
  TempFolder folder;
  const std::string deck = folder.Write("order.dck",
                                        "EQUATIONS 4\n"
                                        "A = B + 1\n"  // B comes later: last step's B
                                        "B = 10*TIME\n"
                                        "C = C + 1\n"  // itself: counts the steps
                                        "D = A + B\n"  // both earlier: this step's values
                                        "SIMULATION 0 3 1\n"
                                        "END\n");
  ASSERT_EQ(RunEngineOn(deck).exitCode, 0);
  const Table table = ParseTable(ReadFile(folder.Path() / "order.PLT").value_or(""));
  // Trace: at time 0, A sees B's start value 0 and gives 1, B = 0, C = 0+1 = 1, D = 1+0 = 1. At
  // time 2, A = 10+1 = 11, B = 20, C = 3, D = 31.
  const std::vector<std::vector<double>> expected = {
      {0, 1, 0, 1, 1}, {1, 1, 10, 2, 11}, {2, 11, 20, 3, 31}, {3, 21, 30, 4, 51}};
  EXPECT_EQ(table.rows, expected);
}

TEST(EngineRun, TimeRunsFromStartToStopInclusiveWithoutDrift) {
  // "0 0.95 0.1" stops at 0.9 without passing STOP; "5 5 1" gives the single row 5. "(2/3)" takes
  // an expression as the step: -1, -1/3, 1/3, 1. "0 100 0.01" needs 10001 rows with the last
  // within 1e-6 of 100.
  const struct {
    const char* simulation;
    std::size_t rows;
    double last;
  } cases[] = {
      {"0 1 0.1", 11, 1.0},  // ten additions of 0.1 fall short of 1
      {"0 0.95 0.1", 10, 0.9}, {"5 5 1", 1, 5.0}, {"-1 1 (2/3)", 4, 1.0}, {"0 100 0.01", 10001, 100.0},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string deck =
        folder.Write("t.dck", std::string("EQUATIONS 1\nX = TIME\nSIMULATION ") + c.simulation + "\nEND\n");
    ASSERT_EQ(RunEngineOn(deck).exitCode, 0) << c.simulation;
    const Table table = ParseTable(ReadFile(folder.Path() / "t.PLT").value_or(""));
    ASSERT_EQ(table.rows.size(), c.rows) << c.simulation;
    EXPECT_NEAR(table.rows.back()[0], c.last, 1e-6) << c.simulation;
  }
}

TEST(EngineRun, FunctionsOperatorsAndNumbers) {
  // "-2^2" = -4 puts ^ above the minus sign, and "2^3^2" = 2^9 = 512 groups to the right. INT cuts
  // toward zero, and each weighted GT, LT and EQ sum is 1 only if the true test gives 1 and the
  // false one 0. STEP*4 = 2 at the step 0.5.
  const struct {
    const char* expression;
    double value;
  } cases[] = {
      {"ABS(-2.5)", 2.5},       {"sqrt(16)", 4},          {"EXP(0)", 1},     {"LN(EXP(2))", 2},
      {"LOG(1000)", 3},         {"SIN(0)+COS(0)", 1},     {"TAN(0)", 0},     {"INT(-2.7)", -2},
      {"INT(2.7)", 2},          {"Min(3, 1)", 1},         {"MAX(1,5,3)", 5}, {"GT(2,1)+2*GT(1,2)", 1},
      {"LT(1,2)+2*LT(2,1)", 1}, {"EQ(2,2)+2*EQ(2,3)", 1}, {"-2^2", -4},      {"2^3^2", 512},
      {"(1+2)*3-4/8", 8.5},     {"1.5E-3*1E3", 1.5},      {"2.5e1", 25},     {"STEP*4", 2},
      {"K2 + TIME", 12},
  };
  // K2 uses K1, so constants see the ones before them: K2 = 12, and K2 + TIME = 12 at time 0.
  std::string deck = "CONSTANTS 2\nK1 = 3\nK2 = K1*4\nEQUATIONS " + std::to_string(std::size(cases)) + "\n";
  for (std::size_t i = 0; i < std::size(cases); ++i)
    deck += "E" + std::to_string(i) + " = " + cases[i].expression + "\n";
  // Start equal to stop gives one row, at time 0.
  deck += "SIMULATION 0 0 0.5\nEND\n";
  TempFolder folder;
  const EngineResult run = RunEngineOn(folder.Write("f.dck", deck));
  ASSERT_EQ(run.exitCode, 0) << ReadFile(folder.Path() / "f.LST").value_or("");
  const Table table = ParseTable(ReadFile(folder.Path() / "f.PLT").value_or(""));
  ASSERT_EQ(table.rows.size(), 1u);
  ASSERT_EQ(table.rows[0].size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The added 1 keeps the tolerance from reaching zero for the cases whose value is 0.
    EXPECT_NEAR(table.rows[0][i + 1], cases[i].value, 1e-6 * (1 + std::fabs(cases[i].value))) << cases[i].expression;
  }
}

TEST(EngineRun, AssignedTableFilesAreRelativeToTheWorkingFolder) {
  TempFolder folder;
  const std::string deck = folder.Write("decks/room.dck",
                                        "EQUATIONS 1\nX = 2*TIME\n"
                                        "ASSIGN \"out put/run one.O01\" 7\n"
                                        "assign second.o02 8\n"
                                        "ASSIGN weather.DAT 9\n"
                                        "SIMULATION 0 1 1\nEND\n");
  // The quoted name's folder is made beforehand; the test does not ask the engine to create it.
  fs::create_directories(folder.Path() / "work/out put");
  // The run uses work as its folder, apart from decks, so ASSIGN names must resolve against work
  // and the PLT still beside the deck.
  const EngineResult run = RunEngine({deck}, folder.Path() / "work");
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput;

  const std::optional<std::string> plt = ReadFile(folder.Path() / "decks/room.PLT");
  ASSERT_TRUE(plt);
  EXPECT_EQ(ParseTable(*plt).rows, (std::vector<std::vector<double>>{{0, 0}, {1, 2}}));
  EXPECT_EQ(ReadFile(folder.Path() / "work/out put/run one.O01"), plt);
  EXPECT_EQ(ReadFile(folder.Path() / "work/second.o02"), plt);
  EXPECT_FALSE(fs::exists(folder.Path() / "work/weather.DAT"));
  EXPECT_FALSE(fs::exists(folder.Path() / "decks/room.OUT"));  // only without assigned table files
  const std::string listing = ReadFile(folder.Path() / "decks/room.LST").value_or("");
  // Three files: room.PLT and the two assigned tables; weather.DAT is not written.
  EXPECT_NE(listing.find("2 time steps, 3 output files written"), std::string::npos);
}

TEST(EngineRun, TheFileNameIsCutAtItsFirstFullStopNeverTheFolder) {
  // The program looks for the files under the same rule. A folder's full stop
  // must not send them into the parent folder over what is there.
  TempFolder folder;
  const std::string parentFile = folder.Write("runs.LST", "keep me");
  const std::string deck = folder.Write("runs.v2/room.case1.dck", "EQUATIONS 1\nX = 1\nSIMULATION 0 1 1\nEND\n");
  ASSERT_EQ(RunEngineOn(deck).exitCode, 0);
  for (const char* name : {"room.LST", "room.PLT", "room.OUT"}) {
    EXPECT_TRUE(fs::exists(folder.Path() / "runs.v2" / name)) << name;
  }
  // Cutting the deck's path at the folder's full stop would give runs.LST in the parent folder and
  // overwrite this file.
  EXPECT_EQ(ReadFile(parentFile).value_or(""), "keep me");
  for (const char* name : {"runs.PLT", "runs.OUT"}) EXPECT_FALSE(fs::exists(folder.Path() / name)) << name;

  // A relative name that starts with "./" keeps its folder.
  ASSERT_EQ(RunEngine({"./runs.v2/room.case1.dck"}, folder.Path()).exitCode, 0);

  // A name whose base would be only a folder gets no files and fails.
  const std::string hidden = folder.Write("h/.room.dck", "EQUATIONS 1\nX = 1\nSIMULATION 0 1 1\nEND\n");
  // The part of .room.dck before its first full stop is empty, so no base name is left.
  const EngineResult run = RunEngineOn(hidden);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_FALSE(fs::exists(folder.Path() / "h/.PLT"));
}

TEST(EngineRun, AcceptsSwitchesAndANameThatKeptItsQuotes) {
  TempFolder folder;
  const std::string deck = folder.Write("my runs/room.dck", "EQUATIONS 1\nX = 1\nSIMULATION 0 1 1\nEND\n");
  // The path arrives with its quotes still on, followed by two switches.
  EXPECT_EQ(RunEngine({"\"" + deck + "\"", "/n", "/ZTX"}, folder.Path()).exitCode, 0);
  const std::string first = deck.substr(0, deck.find(' '));
  const std::string rest = deck.substr(deck.find(' ') + 1);
  // The quoted path split at its first blank gives two arguments, one holding the opening quote
  // and one the closing one; the engine must join them again. The switches come joined as /NZTX.
  EXPECT_EQ(RunEngine({"\"" + first, rest + "\"", "/NZTX"}, folder.Path()).exitCode, 0);
  EXPECT_TRUE(fs::exists(folder.Path() / "my runs/room.PLT"));
}

TEST(EngineRun, DemoDeckRunsQuicklyWithSensibleTemperatures) {
  TempFolder folder;
  // Saved as ROOM.DCK, so the output names take the upper-case ROOM from the base.
  const std::string deck = folder.Write("ROOM.DCK", ReadFile(ENGINE_DEMO_DECK).value_or(""));
  ASSERT_EQ(RunEngineOn(deck).exitCode, 0) << ReadFile(folder.Path() / "ROOM.LST").value_or("");

  const Table table = ParseTable(ReadFile(folder.Path() / "ROOM.PLT").value_or(""));
  const auto column = [&](const char* name) {
    const auto it = std::find(table.names.begin(), table.names.end(), name);
    // A missing name gives names.size(), which the ASSERT_LT checks below catch for TROOM and
    // TOUT.
    return static_cast<std::size_t>(it - table.names.begin());
  };
  const std::size_t time = column("TIME"), room = column("TROOM"), out = column("TOUT");
  ASSERT_LT(room, table.names.size());
  ASSERT_LT(out, table.names.size());
  ASSERT_GT(table.rows.size(), 100u);
  // The demo deck runs to hour 48.
  EXPECT_DOUBLE_EQ(table.rows.back()[time], 48);
  for (const auto& row : table.rows) {
    EXPECT_GT(row[out], -10);
    EXPECT_LT(row[out], 20);
    if (row[time] >= 8) {  // after warming up the thermostat holds the room near its set point
      EXPECT_GT(row[room], 18) << row[time];
      EXPECT_LT(row[room], 22) << row[time];
    }
  }
}

}  // namespace
}  // namespace velmoran::engine::testing
