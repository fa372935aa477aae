// Faulty decks and calls: the engine must fail with exit code 1, say why in
// the listing, and write no table.

#include <gtest/gtest.h>

#include "EngineProcess.h"

namespace velmoran::engine::testing {
namespace {

namespace fs = std::filesystem;

// Each deck has one fault. Its expected text is searched after a newline, so it must begin a
// listing line, and a prefix is enough where the message goes on.
TEST(EngineErrors, FaultyDecksAreReportedWithTheirLine) {
  // A star, a blank and 260 x's make 262 characters before the newline, past the 255 allowed.
  const std::string longLine = "* " + std::string(260, 'x') + "\n";
  const struct {
    std::string deck;
    const char* expected;  // the listing line, or its start
  } cases[] = {
      {"EQUATIONS 1\nA = B + 1\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 2: equation A: unknown name B"},
      {"EQUATIONS 1\nA = 1 +\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 2: equation A: syntax error"},
      {"EQUATIONS 1\nA = (1\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 2: equation A: syntax error"},
      {"EQUATIONS 1\nA = 1,2\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 2: equation A: a comma outside"},
      {"EQUATIONS 1\nA = FOO(1)\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 2: equation A: unknown function FOO"},
      {"EQUATIONS 1\nA = SIN\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 2: equation A: function SIN needs"},
      {"EQUATIONS 1\nA = 1 < 2\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 2: equation A: unexpected character '<'"},
      {"EQUATIONS 2\nA = 1\nA = B = 2\nSIMULATION 0 1 1\nEND\n",
       "*** ERROR line 3: equation A: unexpected character '='"},
      {"CONSTANTS 2\nA = B\nB = 1\nSIMULATION 0 1 1\nEND\n",
       "*** ERROR line 2: constant A: unknown name B (a constant may use only constants defined before it)"},
      {"CONSTANTS 1\nA = TIME\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 2: constant A: unknown name TIME"},
      {"CONSTANTS 1\nA = 1/0\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 2: constant A is not a finite number"},
      {"CONSTANTS 1\nA = 1\nEQUATIONS 1\nA = 2\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 4: A is defined twice"},
      {"EQUATIONS 1\nTIME = 2\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 2: TIME is a reserved name"},
      {"EQUATIONS 1\n2A = 2\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 2: \"2A\" is not a valid name"},
      {"EQUATIONS 1\nA = 1\nSIMULATION 0 1 0\nEND\n", "*** ERROR line 3: SIMULATION step must be greater than 0"},
      {"EQUATIONS 1\nA = 1\nSIMULATION 0 1 -1\nEND\n", "*** ERROR line 3: SIMULATION step must be greater than 0"},
      {"EQUATIONS 1\nA = 1\nSIMULATION 2 1 1\nEND\n", "*** ERROR line 3: SIMULATION stop 1 is before start 2"},
      {"EQUATIONS 1\nA = 1\nSIMULATION 0 1E9 1\nEND\n", "*** ERROR line 3: SIMULATION gives more than 1000000"},
      {"EQUATIONS 1\nA = 1\nSIMULATION 0 1 1E-300\nEND\n", "*** ERROR line 3: SIMULATION gives more than 1000000"},
      {"EQUATIONS 1\nA = 1\nSIMULATION 0 1\nEND\n", "*** ERROR line 3: SIMULATION needs three values"},
      {"EQUATIONS 1\nA = 1\nSIMULATION 0 X 1\nEND\n", "*** ERROR line 3: SIMULATION stop: unknown name X"},
      {"EQUATIONS 1\nA = 1\nEND\n", "*** ERROR: the deck has no SIMULATION line"},
      {"EQUATIONS 1\nA = 1\nSIMULATION 0 1 1\n", "*** ERROR line 3: the deck has no END line"},
      {"CONSTANTS 3\nA = 1\nB = 2\nEQUATIONS 1\nC = A\nSIMULATION 0 1 1\nEND\n",
       "*** ERROR line 4: CONSTANTS on line 1 expects 1 more line(s)"},
      {"CONSTANTS 1\nA = 1\nB = 2\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 3: definition outside a CONSTANTS"},
      {"CONSTANTS\nA = 1\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 1: CONSTANTS needs a count"},
      {"LIMITS 30 30\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 1: unknown keyword LIMITS"},
      {"ASSIGN out.O01\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 1: ASSIGN needs a file name and a unit number"},
      {"ASSIGN \"out.O01 7\nSIMULATION 0 1 1\nEND\n", "*** ERROR line 1: ASSIGN file name has no closing quote"},
      {"ASSIGN a.O01 7\nASSIGN ./a.O01 8\nSIMULATION 0 1 1\nEND\n", "*** ERROR: output file ./a.O01 is written twice"},
      {longLine + "SIMULATION 0 1 1\nEND\n", "*** ERROR line 1: line is longer than 255 characters"},
  };
  // A fresh folder for each case, so one case's listing or table cannot satisfy the next.
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string deck = folder.Write("bad.dck", c.deck);
    const EngineResult run = RunEngineOn(deck);
    EXPECT_EQ(run.exitCode, 1) << c.expected;
    const std::string listing = ReadFile(folder.Path() / "bad.LST").value_or("");
    EXPECT_NE(listing.find("\n" + std::string(c.expected)), std::string::npos) << c.expected << "\n" << listing;
    // Every faulty deck must end with no rows and no table file written whole.
    EXPECT_NE(listing.find("Summary: 0 time steps, 0 output files written"), std::string::npos) << c.expected;
    // Faults are found before the table files are opened, so not even an empty PLT appears.
    EXPECT_FALSE(fs::exists(folder.Path() / "bad.PLT")) << c.expected;
    // Standard error points the user to the listing because it was written.
    EXPECT_NE(run.errorOutput.find("see " + (folder.Path() / "bad.LST").string()), std::string::npos);
  }
}

TEST(EngineErrors, EveryFaultIsListedNotOnlyTheFirst) {
  TempFolder folder;
  const std::string deck = folder.Write("bad.dck",
                                        "CONSTANTS 2\nA = 1 +\nB = A*2\n"  // B may still use the broken A
                                        "EQUATIONS 2\nX = Y\nZ = FOO(1)\nSIMULATION 0 1 0\nEND\n");
  EXPECT_EQ(RunEngineOn(deck).exitCode, 1);
  const std::string listing = ReadFile(folder.Path() / "bad.LST").value_or("");
  for (const char* line : {"*** ERROR line 2:", "*** ERROR line 5:", "*** ERROR line 6:", "*** ERROR line 7:"}) {
    EXPECT_NE(listing.find(line), std::string::npos) << line;
  }
  // B uses the failed constant A and stays quiet, so one broken constant gives one message, not a
  // chain.
  EXPECT_EQ(listing.find("*** ERROR line 3:"), std::string::npos);
  EXPECT_NE(listing.find(", 4 errors"), std::string::npos);
}

// 1/(TIME-2) gives -0.5 at TIME 0 and -1 at TIME 1, then is infinite at 2. Two rows are written
// and the run stops; TIME 3 and 4 never come.
TEST(EngineErrors, ANonFiniteValueStopsTheRunAfterTheGoodRows) {
  TempFolder folder;
  const std::string deck = folder.Write("div.dck", "EQUATIONS 1\nA = 1/(TIME-2)\nSIMULATION 0 4 1\nEND\n");
  EXPECT_EQ(RunEngineOn(deck).exitCode, 1);
  const std::string listing = ReadFile(folder.Path() / "div.LST").value_or("");
  EXPECT_NE(listing.find("*** ERROR line 2: equation A is not a finite number at TIME = 2.000000E+00"),
            std::string::npos)
      << listing;
  EXPECT_NE(listing.find("Summary: 2 time steps"), std::string::npos);
  // ParseTable returns the data rows, each with TIME first.
  EXPECT_EQ(ParseTable(ReadFile(folder.Path() / "div.PLT").value_or("")).rows,
            (std::vector<std::vector<double>>{{0, -0.5}, {1, -1}}));
}

// Whenever the deck's name gives a base, a listing is written even if the deck cannot be read.
TEST(EngineErrors, AMissingDeckStillGetsAListing) {
  TempFolder folder;
  const EngineResult run = RunEngine({(folder.Path() / "none.dck").string(), "/N"}, folder.Path());
  EXPECT_EQ(run.exitCode, 1);
  const std::string listing = ReadFile(folder.Path() / "none.LST").value_or("");
  EXPECT_NE(listing.find("*** ERROR: cannot read deck file"), std::string::npos) << listing;

  // A folder as the deck is no deck either.
  fs::create_directories(folder.Path() / "folder.dck");
  EXPECT_EQ(RunEngine({(folder.Path() / "folder.dck").string()}, folder.Path()).exitCode, 1);
  EXPECT_NE(ReadFile(folder.Path() / "folder.LST").value_or("").find("cannot read deck file"), std::string::npos);

  // A path ending in a folder has no name to put a listing under.
  fs::create_directories(folder.Path() / "sub");
  // "sub/" has an empty file name, so there is no base: the error goes to stderr only.
  const EngineResult slash = RunEngine({(folder.Path() / "sub/").string()}, folder.Path());
  EXPECT_EQ(slash.exitCode, 1);
  EXPECT_NE(slash.errorOutput.find("gives no base name"), std::string::npos) << slash.errorOutput;
  // Neither a listing nor a table appears in the folder.
  EXPECT_TRUE(fs::is_empty(folder.Path() / "sub"));
}

// The deck's folder does not exist, so the listing cannot be written either. Every error then goes
// to standard error instead.
TEST(EngineErrors, NoWritableListingFolderFailsOnStandardError) {
  TempFolder folder;
  const EngineResult run = RunEngine({(folder.Path() / "gone/none.dck").string()}, folder.Path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errorOutput.find("cannot write the listing"), std::string::npos) << run.errorOutput;
  EXPECT_NE(run.errorOutput.find("cannot read deck file"), std::string::npos) << run.errorOutput;
}

// Without a deck word, the engine prints usage and exits with 2, before any file is touched.
TEST(EngineErrors, WithoutADeckNamePrintsUsage) {
  TempFolder folder;
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"/N", "/ZTX"}}) {
    const EngineResult run = RunEngine(arguments, folder.Path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errorOutput.find("usage:"), std::string::npos);
  }
  // Both calls together leave the folder empty.
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// base.PLT opens but the assigned file's folder is missing. Close's count is dropped on that path,
// so the listing reports 0 files.
TEST(EngineErrors, AnUnwritableTableFileIsAnError) {
  TempFolder folder;
  const std::string deck =
      folder.Write("w.dck", "EQUATIONS 1\nA = 1\nASSIGN \"no folder/w.O01\" 7\nSIMULATION 0 1 1\nEND\n");
  EXPECT_EQ(RunEngineOn(deck).exitCode, 1);
  const std::string listing = ReadFile(folder.Path() / "w.LST").value_or("");
  EXPECT_NE(listing.find("*** ERROR: cannot write output file no folder/w.O01"), std::string::npos) << listing;
  EXPECT_NE(listing.find("0 output files written"), std::string::npos);
}

TEST(EngineErrors, NoOutputReplacesTheDeck) {
  const char* const text = "EQUATIONS 1\nA = 1\nSIMULATION 0 1 1\nEND\n";
  TempFolder folder;
  // base.OUT of "case.OUT" is the deck itself, and so is an assigned table file.
  const std::string outDeck = folder.Write("case.OUT", text);
  EXPECT_EQ(RunEngineOn(outDeck).exitCode, 1);
  // The deck is unchanged byte for byte: the clash is found before any file is opened.
  EXPECT_EQ(ReadFile(outDeck), text);
  EXPECT_NE(ReadFile(folder.Path() / "case.LST").value_or("").find("is the deck itself"), std::string::npos);

  const std::string assigning = std::string("ASSIGN run.O01 7\n") + text;
  // The deck assigns itself as a table file, so the check on assigned files catches it too.
  const std::string o01Deck = folder.Write("run.O01", assigning);
  EXPECT_EQ(RunEngineOn(o01Deck).exitCode, 1);
  EXPECT_EQ(ReadFile(o01Deck), assigning);

  // The listing of "x.LST" would be the deck: it is left alone and stderr says so.
  const std::string lstDeck = folder.Write("x.LST", text);
  // The run itself has no error here. The exit code is 1 only because the listing could not be
  // written.
  const EngineResult run = RunEngineOn(lstDeck);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(ReadFile(lstDeck), text);
  EXPECT_NE(run.errorOutput.find("would replace the deck"), std::string::npos);
}

}  // namespace
}  // namespace velmoran::engine::testing
