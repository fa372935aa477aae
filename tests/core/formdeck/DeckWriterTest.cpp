/*
 * Exercises WriteDeckFile, which reads a deck, applies WriteItems in line order, encodes lines
 * through a LineCodec when the target calls for it, and writes the target, keeping a backup when a
 * deck is written onto itself. The fixture gives each test its own temporary folder, named after
 * the test, with helpers that write and read raw bytes. ShiftCodec makes encoded output
 * predictable. Later tests cover failures: a line the codec refuses, a missing folder or source,
 * and an injected full-disk error, each of which must leave existing files as they were. DeckLines
 * covers the helpers that build equation and ASSIGN lines, numbers and backup names.
 */
#include "core/formdeck/DeckWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/common/Files.h"

namespace velmoran {
namespace {

namespace fs = std::filesystem;
using Kind = WriteItem::Kind;

// A stand-in codec: every byte shifted by one, which a test can read back.
LineCodec ShiftCodec() {
  // decode subtracts one from every byte and encode adds one, so the two undo each other. The int
  // argument to encode is ignored.
  LineCodec codec;
  codec.decode = [](std::string_view line) {
    std::string out(line);
    for (char& c : out) c = static_cast<char>(c - 1);
    return out;
  };
  codec.encode = [](std::string_view line, int) -> std::optional<std::string> {
    std::string out(line);
    for (char& c : out) {
      c = static_cast<char>(c + 1);
      // A byte that turns into a line break would split the line on disk, so encode refuses the
      // whole line, and the writer then reports codec.refusal.
      if (c == '\n' || c == '\r') return std::nullopt;
    }
    return out;
  };
  // The line number arrives counted from one, as the notice checked in
  // ALineThatCannotBeEncodedWritesNothing shows.
  codec.refusal = [](int line) { return Notice{"Line " + std::to_string(line) + " cannot be encoded.", 0, true}; };
  return codec;
}

class DeckWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the folder after the running test keeps tests from sharing files. remove_all first
    // clears whatever an earlier run left behind.
    dir_ = fs::path(::testing::TempDir()) /
           (std::string("writer_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  std::string Write(const std::string& name, const std::string& text) {
    // The temporary stream is flushed and closed at the end of this statement, before the path is
    // handed back.
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  // A missing file reads as "<missing>", so a comparison fails with a visible value instead of
  // dereferencing an empty result.
  std::string Read(const std::string& path) { return ReadFileBytes(path).value_or("<missing>"); }
  fs::path dir_;
};

// The trailing comments number the lines from one, which is the numbering every WriteItem's first
// field uses.
const char* const kDeck =
    "CONSTANTS 2\r\n"                      // 1
    "TAU = 8\r\n"                          // 2
    "*|Time constant|h|h|0|1|0|100|3\r\n"  // 3
    "*|[OPTION|Options\r\n"                // 4
    "HEAT = 30\r\n"                        // 5
    "*|Heater|kW|BTU/h|0|3412|0|99|4\r\n"  // 6
    "*|]\r\n"                              // 7
    "ASSIGN weather.dat 10\r\n"            // 8
    "*|?Weather file|0\r\n"                // 9
    "END\r\n";                             // 10

TEST_F(DeckWriter, ReplacesBoundLinesAndMarksHiddenSections) {
  const std::string deck = Write("room.pnr", kDeck);
  WriteDeckRequest request;
  request.deckFile = deck;
  request.target = (dir_ / "out.pnr").string();
  request.items = {
      {2, Kind::Replace, false, true, EquationLine("TAU ", DeckNumber(1.0)), false},
      {4, Kind::Section, false, false, "", false},
      {5, Kind::Replace, true, true, EquationLine("HEAT ", DeckNumber(25)), false},
      {8, Kind::Replace, false, true, AssignLine("my weather.dat", 10), false},
  };
  const WriteDeckResult result = WriteDeckFile(request, ShiftCodec());
  ASSERT_TRUE(result.ok) << (result.notice ? result.notice->text : "");
  EXPECT_EQ(Read(request.target),
            "CONSTANTS 2\r\n"
            "TAU = 1.0000000000000E+00\r\n"
            "*|Time constant|h|h|0|1|0|100|3\r\n"
            "*|#*|[OPTION|Options\r\n"
            "*|#HEAT = 2.5000000000000E+01\r\n"
            "*|#*|Heater|kW|BTU/h|0|3412|0|99|4\r\n"
            "*|#*|]\r\n"
            "ASSIGN \"my weather.dat\" 10\r\n"
            "*|?Weather file|0\r\n"
            "END\r\n");
  EXPECT_TRUE(result.backup.empty());  // another target: no backup
  // Writing to another target leaves the source deck as it was.
  EXPECT_EQ(Read(deck), kDeck);
}

TEST_F(DeckWriter, ShowingASectionAgainRemovesTheMarkers) {
  const std::string deck = Write("room.pnr",
                                 "*|#*|[OPTION|Options\r\n"
                                 "*|#HEAT = 30\r\n"
                                 "*|#*|]\r\n"
                                 "END\r\n");
  // The same Section item with its fourth field true strips the *|# prefix from every line of the
  // section.
  WriteDeckRequest request{deck, false, deck, {{1, Kind::Section, false, true, "", false}}};
  const WriteDeckResult result = WriteDeckFile(request, ShiftCodec());
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(Read(deck), "*|[OPTION|Options\r\nHEAT = 30\r\n*|]\r\nEND\r\n");
  // Written onto itself: the previous content is the backup.
  EXPECT_EQ(result.backup, (dir_ / "room.BAK").string());
  EXPECT_EQ(Read(result.backup), "*|#*|[OPTION|Options\r\n*|#HEAT = 30\r\n*|#*|]\r\nEND\r\n");
}

TEST_F(DeckWriter, ItemsAreTakenInLineOrder) {
  const std::string deck = Write("d.pnr", "X = 1\r\n*|*Heading|text\r\n*|Value|m|ft|0|1|0|9|0\r\n");
  // The input (bound to line 1) follows the text line (line 2) in the form.
  WriteDeckRequest request{
      deck,
      false,
      (dir_ / "o.pnr").string(),
      {{2, Kind::Replace, false, true, "*|*Heading|new", false}, {1, Kind::Replace, false, true, "X = 2", false}}};
  ASSERT_TRUE(WriteDeckFile(request, ShiftCodec()).ok);
  EXPECT_EQ(Read(request.target), "X = 2\r\n*|*Heading|new\r\n*|Value|m|ft|0|1|0|9|0\r\n");
}

TEST_F(DeckWriter, ItemsOfOneLineApplyTheFirstAndTheWalkGoesOn) {
  // A text line directly followed by an input: both carry the text line's number.
  const std::string deck = Write("d.pnr",
                                 "*|*Heading|text\r\n"           // 1
                                 "*|Value|m|ft|0|1|0|9|0\r\n"    // 2, bound to line 1
                                 "X = 1\r\n"                     // 3
                                 "*|Later|m|ft|0|1|0|9|0\r\n");  // 4
  WriteDeckRequest request{deck,
                           false,
                           (dir_ / "o.pnr").string(),
                           {{1, Kind::Replace, false, true, "*|*Heading|new text", false},
                            {1, Kind::Replace, false, true, "Value= 1", false},
                            {3, Kind::Replace, false, true, EquationLine("X ", DeckNumber(7)), false}}};
  ASSERT_TRUE(WriteDeckFile(request, ShiftCodec()).ok);
  EXPECT_EQ(Read(request.target),
            "*|*Heading|new text\r\n*|Value|m|ft|0|1|0|9|0\r\nX = 7.0000000000000E+00\r\n*|Later|m|ft|0|1|0|9|0\r\n");
}

TEST_F(DeckWriter, AnInputThatIsNotANumberKeepsItsLine) {
  const std::string deck = Write("d.pnr", "TAU = 8\r\n*|Tau|h|h|0|1|0|100|3\r\n");
  WriteDeckRequest request{deck, false, (dir_ / "o.pnr").string(), {{1, Kind::Replace, false, true, "", true}}};
  ASSERT_TRUE(WriteDeckFile(request, ShiftCodec()).ok);
  EXPECT_EQ(Read(request.target), "TAU = 8\r\n*|Tau|h|h|0|1|0|100|3\r\n");
}

TEST_F(DeckWriter, EncodedTargetsAndSources) {
  const std::string deck = Write("d.pnr", "TAU = 8\r\n*|Tau|h|h|0|1|0|100|3\r\n");
  // The .pnx target is written encoded. In the expected bytes each line is shifted by the codec,
  // while the CRLF endings stay unshifted.
  WriteDeckRequest toPnx{deck,
                         false,
                         (dir_ / "d.pnx").string(),
                         {{1, Kind::Replace, false, true, EquationLine("TAU ", DeckNumber(2)), false}}};
  ASSERT_TRUE(WriteDeckFile(toPnx, ShiftCodec()).ok);
  EXPECT_EQ(Read(toPnx.target), "UBV!>!3/1111111111111F,11\r\n+}Ubv}i}i}1}2}1}211}4\r\n");

  // An encoded deck is read decoded, and written plain to a plain target.
  WriteDeckRequest fromPnx{toPnx.target, true, (dir_ / "back.PNR").string(), {}};
  ASSERT_TRUE(WriteDeckFile(fromPnx, ShiftCodec()).ok);
  EXPECT_EQ(Read(fromPnx.target), "TAU = 2.0000000000000E+00\r\n*|Tau|h|h|0|1|0|100|3\r\n");

  // Written onto itself, an encoded deck stays encoded and is not encoded twice.
  WriteDeckRequest self{toPnx.target, true, toPnx.target, {}};
  ASSERT_TRUE(WriteDeckFile(self, ShiftCodec()).ok);
  EXPECT_EQ(Read(toPnx.target), "UBV!>!3/1111111111111F,11\r\n+}Ubv}i}i}1}2}1}211}4\r\n");
}

TEST_F(DeckWriter, ALineThatCannotBeEncodedWritesNothing) {
  const std::string deck = Write("d.pnr", "A = 1\r\nB = \x0C\r\n");  // 0x0C shifts to a line feed
  // The target already exists, so the test can show that a refused line leaves its old bytes in
  // place.
  const std::string target = Write("d.pnx", "previous");
  WriteDeckRequest request{deck, false, target, {}};
  const WriteDeckResult result = WriteDeckFile(request, ShiftCodec());
  EXPECT_FALSE(result.ok);
  ASSERT_TRUE(result.notice);
  EXPECT_EQ(result.notice->text, "Line 2 cannot be encoded.");
  EXPECT_EQ(Read(target), "previous");
}

TEST_F(DeckWriter, AFailedWriteLeavesTheTargetAlone) {
  const std::string deck = Write("d.pnr", "A = 1\r\n");
  // The target's folder does not exist. The notice is expected to name the target file.
  WriteDeckRequest request{deck, false, (dir_ / "no such folder" / "o.pnr").string(), {}};
  const WriteDeckResult result = WriteDeckFile(request, ShiftCodec());
  EXPECT_FALSE(result.ok);
  ASSERT_TRUE(result.notice);
  EXPECT_NE(result.notice->text.find("o.pnr"), std::string::npos);

  // A source that does not exist also fails, and no target file is created for it.
  WriteDeckRequest missing{(dir_ / "gone.pnr").string(), false, (dir_ / "o.pnr").string(), {}};
  EXPECT_FALSE(WriteDeckFile(missing, ShiftCodec()).ok);
  EXPECT_FALSE(fs::exists(dir_ / "o.pnr"));
}

TEST_F(DeckWriter, AFullDiskKeepsThePreviousBackupAndNamesTheCause) {
  // Written onto itself on a full disk: the old backup used to be cut to the
  // deck's first bytes, with a notice that blamed a rename.
  const std::string deck = Write("HOUSE.PNR", kDeck);
  // A backup from an earlier save, which must survive the failed write unchanged.
  const std::string backup = Write("HOUSE.BAK", "the backup before\r\n");
  // The fault stays set until it is reset with nullopt, so it is cleared right after the call and
  // before any assertion could return early from the test.
  InjectWriteFault(std::errc::no_space_on_device);
  const WriteDeckResult result = WriteDeckFile(
      WriteDeckRequest{deck, false, deck, {{2, Kind::Replace, false, true, "TAU = 9", false}}}, ShiftCodec());
  InjectWriteFault(std::nullopt);
  EXPECT_FALSE(result.ok);
  ASSERT_TRUE(result.notice);
  // The notice carries the system's own description of the full disk.
  EXPECT_NE(result.notice->text.find("No space left on device"), std::string::npos) << result.notice->text;
  EXPECT_EQ(Read(backup), "the backup before\r\n");
  EXPECT_EQ(Read(deck), kDeck);
  // No temporary or partly written file is left behind: only the deck and its backup remain in the
  // folder.
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_TRUE(entry.path().filename() == "HOUSE.PNR" || entry.path().filename() == "HOUSE.BAK") << entry.path();
}

TEST(DeckLines, NamesAssignmentsAndNumbers) {
  // The name keeps its trailing blank, and EquationLine appends "= " and the value after it.
  EXPECT_EQ(EquationLine("HEATING_LIMIT_W ", "1"), "HEATING_LIMIT_W = 1");  // kept whole
  // A name without blanks is written bare. One already in quotes is kept as given, not quoted a
  // second time.
  EXPECT_EQ(AssignLine("plain.dat", 10), "ASSIGN plain.dat 10");
  EXPECT_EQ(AssignLine("\"already quoted.dat\"", 3), "ASSIGN \"already quoted.dat\" 3");
  // DeckNumber writes one leading digit, thirteen decimals and a signed exponent of at least two
  // digits, for example -0.00125 becomes -1.2500000000000E-03.
  EXPECT_EQ(DeckNumber(1.0), "1.0000000000000E+00");
  EXPECT_EQ(DeckNumber(-0.00125), "-1.2500000000000E-03");
  EXPECT_EQ(DeckNumber(1e99), "inf");
  // The folder and stem are kept, and the extension becomes upper-case BAK.
  EXPECT_EQ(BackupName("/runs/house.pnr"), "/runs/house.BAK");
}

}  // namespace
}  // namespace velmoran
