/*
 * These tests check how a deck and its parameter table become one run deck per row. Run 1 takes
 * the deck's stem with .TMP, and run n adds n-1 to the stem. In each run deck, a line that sets a
 * table variable gets that run's value. ASSIGN file names with the deck's base get the same
 * number. WriteTableDeck writes the runs in order and stops at the first problem, returning a
 * notice and the decks written so far.
 */
#include "core/table/RunDecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "TableTestSupport.h"
#include "core/common/Files.h"
#include "core/common/TextUtils.h"

namespace velmoran {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TableFromGrid;
using testing::TableScratch;

TEST(RunDecksTest, NamesAndSuffixes) {
  EXPECT_EQ(RunDeckName("/work/MYDECK.DCK", 1), "/work/MYDECK.TMP");
  EXPECT_EQ(RunDeckName("/work/MYDECK.DCK", 2), "/work/MYDECK1.TMP");
  EXPECT_EQ(RunDeckName("/work/MYDECK.DCK", 3), "/work/MYDECK2.TMP");
  // Run 11 gets suffix 10, and the stem keeps its letter case while the extension becomes .TMP.
  EXPECT_EQ(RunDeckName("C:\\WORK\\MyDeck.dck", 11), "C:\\WORK\\MyDeck10.TMP");
  EXPECT_EQ(DeckStemOf("C:\\WORK\\MyDeck.dck").baseName, "MyDeck");
  // The stem starts after the last slash, backslash or drive colon.
  EXPECT_EQ(DeckStemOf("C:deck").baseName, "deck");
  // A name without a dot keeps the whole name as its stem.
  EXPECT_EQ(RunDeckName("NODOT", 2), "NODOT1.TMP");
}

TEST(RunDecksTest, LinesOfARun) {
  // A variable keeps its table spelling, so a deck line "TSET = 18" is written back as Tset.
  const std::vector<RunVariable> vars{{"HEIGHT", "3.0000E+00"}, {"Tset", "20.0"}};
  struct Case {
    const char* line;
    const char* expected;
  };
  // A line is rewritten only when its left side is exactly a variable name in any case. Blanks and
  // a trailing ! comment are dropped. Longer names, expressions and an empty name stay as they
  // are. An ASSIGN name whose base equals the deck's base, quoted or not, gets the suffix; other
  // names, names that only contain the base, and lines starting with * stay.
  const Case cases[] = {
      {"   HEIGHT = 2.5   ", "HEIGHT=3.0000E+00"},
      {"HEIGHTMAX=4", "HEIGHTMAX=4"},
      {"height=1 ! comment dropped", "HEIGHT=3.0000E+00"},
      {"TSET = 18", "Tset=20.0"},
      {"Q = HEIGHT*2", "Q = HEIGHT*2"},
      {"=HEIGHT", "=HEIGHT"},
      {"ASSIGN MYDECK.OUT 23", "ASSIGN MYDECK7.OUT 23"},
      {"assign \"out/mydeck.plt\" 24", "assign \"out/mydeck7.plt\" 24"},
      {"ASSIGN OTHER.OUT 24", "ASSIGN OTHER.OUT 24"},
      {"ASSIGN XMYDECK.OUT 25", "ASSIGN XMYDECK.OUT 25"},
      {"* ASSIGN MYDECK.OUT 23", "* ASSIGN MYDECK.OUT 23"},
      {"* a comment in lower case", "* a comment in lower case"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunDeckLine(c.line, "MYDECK", "7", vars), c.expected) << c.line;
  // An empty suffix, as for run 1, leaves ASSIGN names unchanged.
  EXPECT_EQ(RunDeckLine("ASSIGN MYDECK.OUT 23", "MYDECK", "", vars), "ASSIGN MYDECK.OUT 23");
}

// Each folder holds a deck, table.txt (the grid as names and runs), an
// optional format.txt ("COLUMN KIND DECIMALS" lines) and the expected run decks.
TEST(RunDecksTest, GoldenFolders) {
  const fs::path root = fs::path(VELMORAN_FIXTURES) / "table" / "rundecks";
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(root)) {
    SCOPED_TRACE(entry.path().filename().string());
    // A run deck's name is stored in 96 bytes, so the scratch folder's name
    // stays short whatever the fixture is called.
    TableScratch dir("golden" + std::to_string(cases));
    std::string deck;
    for (const auto& file : fs::directory_iterator(entry.path())) {
      if (!file.is_regular_file()) continue;
      fs::copy_file(file.path(), dir.Path() / file.path().filename());
      // The extension is compared in upper case, so a .dck fixture is found too.
      const std::string ext = UpperText(file.path().extension().string());
      if (ext == ".DCK") deck = (dir.Path() / file.path().filename()).string();
    }
    ASSERT_FALSE(deck.empty());
    ParamTable t = TableFromGrid(deck, ReadBytes(dir.Path() / "table.txt"));
    std::ifstream formats(dir.Path() / "format.txt");
    // Column numbers in format.txt count from 1, and each line sets that column's kind and
    // decimals.
    for (int col, kind, decimals; formats >> col >> kind >> decimals;)
      t.columns[static_cast<std::size_t>(col - 1)].format = {static_cast<std::uint8_t>(kind),
                                                             static_cast<std::int16_t>(decimals)};
    const RunDeckResult result = WriteTableDeck(t);
    ASSERT_FALSE(result.failed()) << result.notice->text;
    std::vector<std::string> expected;
    for (const auto& file : fs::directory_iterator(entry.path() / "expected")) expected.push_back(file.path().string());
    // Directory order is not fixed, so the expected files are sorted. They line up with the runs
    // only when their names sort in run order.
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(result.runDecks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(FileNameOf(result.runDecks[i]), fs::path(expected[i]).filename().string());
      EXPECT_EQ(ReadBytes(result.runDecks[i]), ReadBytes(expected[i])) << result.runDecks[i];
      // WriteTableDeck also records each run deck's path in the table.
      EXPECT_EQ(t.runDeckNames[i].Text(), result.runDecks[i]);
    }
    ++cases;
  }
  // At least two fixture folders must have run, so an empty fixture root cannot pass.
  EXPECT_GE(cases, 2);
}

TEST(RunDecksTest, AnUndefinedValueStopsAfterTheEarlierRuns) {
  TableScratch dir("undefined");
  std::ofstream(dir.File("MYDECK.DCK"), std::ios::binary) << "CONSTANTS 1\r\nA=1\r\nEND\r\n";
  ParamTable t = TableFromGrid(dir.File("MYDECK.DCK"), "A\n1\n2\n3\n");
  // Run 2 loses its value. Run 1's deck is written before the gap is found, and run 2's is never
  // created.
  t.columns[0].SetValue(2, TABLE_UNSET);
  const RunDeckResult result = WriteTableDeck(t);
  ASSERT_TRUE(result.failed());
  // Column and run are counted from 1 in the notice.
  EXPECT_EQ(result.notice->text, "Parameter in the col #1, run #2 isn't defined");
  EXPECT_EQ(result.runDecks, std::vector<std::string>{dir.File("MYDECK.TMP")});
  EXPECT_TRUE(FileFound(dir.File("MYDECK.TMP")));
  EXPECT_FALSE(FileFound(dir.File("MYDECK1.TMP")));
  // A cleared cell is not a value either, nor a damaged file's NaN.
  for (const double unset : {TABLE_BLANK, std::numeric_limits<double>::quiet_NaN()}) {
    t.columns[0].SetValue(2, unset);
    const RunDeckResult again = WriteTableDeck(t);
    ASSERT_TRUE(again.failed());
    EXPECT_EQ(again.notice->text, "Parameter in the col #1, run #2 isn't defined");
  }
}

TEST(RunDecksTest, ARunDeckThatCannotBeWrittenSaysWhy) {
  TableScratch dir("unwritable");
  // A name longer than the table can keep: refused before anything is written.
  const fs::path deep = dir.Path() / std::string(100, 'd');
  fs::create_directories(deep);
  std::ofstream((deep / "MYDECK.DCK").string(), std::ios::binary) << "A=1\r\n";
  ParamTable t = TableFromGrid((deep / "MYDECK.DCK").string(), "A\n1\n");
  RunDeckResult result = WriteTableDeck(t);
  ASSERT_TRUE(result.failed());
  EXPECT_EQ(result.notice->text.rfind("Error writing table file " + (deep / "MYDECK.TMP").string() + "\n", 0), 0u);
  EXPECT_NE(result.notice->text.find("at most 96 characters"), std::string::npos);
  EXPECT_FALSE(FileFound((deep / "MYDECK.TMP").string()));
  EXPECT_TRUE(t.runDeckNames[0].Text().empty());

  // A file in the way that cannot be replaced: the notice carries the cause.
  std::ofstream(dir.File("MYDECK.DCK"), std::ios::binary) << "A=1\r\n";
  // A directory under the run deck's name cannot be replaced by a file, so the write itself fails.
  fs::create_directory(dir.File("MYDECK.TMP"));
  t = TableFromGrid(dir.File("MYDECK.DCK"), "A\n1\n");
  result = WriteTableDeck(t);
  ASSERT_TRUE(result.failed());
  const std::string& text = result.notice->text;
  EXPECT_EQ(text.rfind("Error writing table file " + dir.File("MYDECK.TMP") + "\n", 0), 0u);
  // The notice's first line names the file and a second line follows after the first newline.
  EXPECT_GT(text.size(), text.find('\n') + 1) << "the second line names the cause";
}

// The scanner lists a second A as A2, but no line of the deck reads "A2 =":
// such a variable would leave every run with the deck's own value.
TEST(RunDecksTest, AVariableWithoutAConstantLineIsReported) {
  TableScratch dir("unset");
  std::ofstream(dir.File("MYDECK.DCK"), std::ios::binary) << "CONSTANTS 1\r\nA = 1\r\nCONSTANTS 1\r\nA = 2\r\nEND\r\n";
  // Header "a" matches the deck's "A" regardless of case, while A2 has no line of its own. The
  // check fails before any run deck is written.
  ParamTable t = TableFromGrid(dir.File("MYDECK.DCK"), "a\tA2\n5\t6\n");
  const RunDeckResult result = WriteTableDeck(t);
  ASSERT_TRUE(result.failed());
  EXPECT_EQ(result.notice->text,
            "File " + dir.File("MYDECK.DCK") + " has no line that sets the parameter A2 in the col #2.");
  EXPECT_TRUE(result.runDecks.empty());
  EXPECT_FALSE(FileFound(dir.File("MYDECK.TMP")));
  ParamTable first = TableFromGrid(dir.File("MYDECK.DCK"), "a\n5\n");
  ASSERT_FALSE(WriteTableDeck(first).failed());
  // Both A lines take run 1's value, spelled as in the table and formatted 5.0000E+00, and the
  // deck's CRLF endings are kept.
  EXPECT_EQ(ReadBytes(dir.File("MYDECK.TMP")), "CONSTANTS 1\r\na=5.0000E+00\r\nCONSTANTS 1\r\na=5.0000E+00\r\nEND\r\n");
}

TEST(RunDecksTest, AMissingDeckIsReported) {
  ParamTable t = TableFromGrid("/nonexistent/MYDECK.DCK", "A\n1\n");
  const RunDeckResult result = WriteTableDeck(t);
  ASSERT_TRUE(result.failed());
  // The notice names the deck path as the table holds it.
  EXPECT_EQ(result.notice->text, "File /nonexistent/MYDECK.DCK which is used by this table was not found.");
}

}  // namespace
}  // namespace velmoran
