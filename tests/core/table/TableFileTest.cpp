/*
 * Checks the binary table file against a fixture: the extended-real conversion, the writer's exact
 * bytes, the reader's fields, a byte-exact read and save, the notice for damaged files, and how a
 * table finds its deck. ThreeByTwo builds through the model the same table the fixture holds, so
 * the writer's output can be compared with the fixture and the reader's fields with the model.
 * Scratch folders and raw bytes come from the test support helpers.
 */
#include "core/table/TableFile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TableTestSupport.h"
#include "core/common/ExtendedReal.h"

namespace velmoran {
namespace {

using testing::ReadBytes;
using testing::TableScratch;

// VELMORAN_FIXTURES is a compile definition giving the fixtures folder.
const std::string kFixture = std::string(VELMORAN_FIXTURES) + "/table/THREE_BY_TWO.TBL";

// The table the fixture holds, made through the model.
ParamTable ThreeByTwo() {
  ParamTable t = NewParamTable("MYDECK.DCK", {"HEIGHT", "Width"}, 3);
  t.originX = 10;
  t.originY = 20;
  t.client = {0, 0, 300, 120};
  // Only three run-deck names are set, since runDeckNames holds one entry more than the runs.
  t.runDeckNames[0].SetText("MYDECK.TMP");
  t.runDeckNames[1].SetText("MYDECK1.TMP");
  t.runDeckNames[2].SetText("MYDECK2.TMP");
  t.columns[0].SetValue(1, 2.5);
  t.columns[0].SetValue(2, 3.0);
  t.columns[1].format = {1, 2};
  t.columns[1].SetValue(1, 1.0);
  // Column 1's run 3 is never set and reads back as TABLE_UNSET, while column 2's run 2 holds
  // TABLE_BLANK; the file keeps the two apart.
  t.columns[1].SetValue(2, TABLE_BLANK);
  t.columns[1].SetValue(3, -0.125);
  return t;
}

TEST(ExtendedRealTest, KnownBytesAndExactRoundTrip) {
  struct Case {
    double value;
    ExtendedBytes bytes;
  };
  const Case cases[] = {
      {1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {2.5, {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0x40}},
      {-0.125, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFC, 0xBF}},
      {0.0, {}},
  };
  for (const Case& c : cases) {
    // Each case is checked both ways, double to bytes and bytes to double, for exact equality.
    EXPECT_EQ(ToExtended(c.value), c.bytes) << c.value;
    EXPECT_EQ(FromExtended(c.bytes), c.value);
  }
  // The sentinels, a value with no short binary form, the smallest subnormal and the largest
  // double all come back unchanged.
  for (double v : {TABLE_UNSET, TABLE_BLANK, 0.1, -3.0e-300, 4.9e-324, 1.7976931348623157e308})
    EXPECT_EQ(FromExtended(ToExtended(v)), v) << v;
  // Beyond double's range: an infinity, never undefined behaviour.
  const ExtendedBytes huge{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F};
  EXPECT_TRUE(std::isinf(FromExtended(huge)));
}

TEST(TableFileTest, WriterMatchesTheByteLayout) {
  const std::string fixture = ReadBytes(kFixture);
  ASSERT_EQ(fixture.size(), 866u);
  // TableFileSize(3, 4) gives the fixture's 866 bytes, and the writer's output must equal the
  // fixture byte for byte.
  EXPECT_EQ(TableFileSize(3, 4), 866u);
  EXPECT_EQ(TableFileBytes(ThreeByTwo()), fixture);
}

TEST(TableFileTest, ReaderTakesEveryField) {
  const auto read = ReadTableFile(kFixture);
  // On failure the notice's text is printed with the assertion.
  ASSERT_TRUE(read.table) << read.notice->text;
  const ParamTable& t = *read.table;
  EXPECT_EQ(t.deckName.Text(), "MYDECK.DCK");
  EXPECT_EQ(t.Runs(), 3);
  EXPECT_EQ(t.Variables(), 2);
  EXPECT_EQ(t.originX, 10);
  EXPECT_EQ(t.client.right, 300);
  EXPECT_EQ(t.client.bottom, 120);
  EXPECT_EQ(t.runDeckNames[2].Text(), "MYDECK2.TMP");
  EXPECT_EQ(t.columns[1].name.Text(), "Width");
  EXPECT_EQ(t.columns[1].number, 2);
  EXPECT_EQ(t.columns[1].format, (ColumnFormat{1, 2}));
  EXPECT_EQ(t.columns[0].Value(1), 2.5);
  EXPECT_EQ(t.columns[0].Value(3), TABLE_UNSET);
  EXPECT_EQ(t.columns[1].Value(3), -0.125);
  // A table that has just been read counts as unmodified.
  EXPECT_FALSE(t.modified);
}

TEST(TableFileTest, SaveAndReadKeepEveryByte) {
  TableScratch dir("roundtrip");
  // Spare bytes and 64-bit mantissas that no double holds survive a read and a save.
  std::string bytes = ReadBytes(kFixture);
  bytes[256 + 20 + 97 + 50] = 'x';            // after a run-deck name's text
  bytes[256 + 20 + 4 * 97 + 4] = 0x5A;        // a spare byte of the first record
  bytes[256 + 20 + 4 * 97 + 60 + 10] = 0x01;  // lowest mantissa bit of run 1's value
  // ParseTableBytes parses from memory; the name given appears in the notice on failure, as the
  // damaged-file test shows.
  const auto read = ParseTableBytes(bytes, "X.TBL");
  ASSERT_TRUE(read.table);
  ParamTable t = *read.table;
  // Set so that the save visibly clears the flag.
  t.modified = true;
  // SaveTable gives nothing on success; it also sets fileName to the new path and clears modified.
  ASSERT_FALSE(SaveTable(t, dir.File("COPY.TBL")));
  EXPECT_FALSE(t.modified);
  EXPECT_EQ(t.fileName, dir.File("COPY.TBL"));
  EXPECT_EQ(ReadBytes(dir.File("COPY.TBL")), bytes);
}

TEST(TableFileTest, DamagedFilesGiveANoticeNamingThem) {
  const std::string good = ReadBytes(kFixture);
  std::string hugeRows = good;
  hugeRows[260] = '\x7F';  // a row count far beyond the file
  hugeRows[263] = '\x7F';
  std::string negative = good;
  negative[259] = '\xFF';  // column count below zero
  std::string tooManyColumns = good;
  tooManyColumns[256] = 102;
  // Files one byte short, much shorter, empty, with impossible counts, or one byte too long all
  // get the same notice with the name as given, so the size must match exactly in both directions.
  for (const std::string& bytes :
       {good.substr(0, 865), good.substr(0, 100), std::string(), hugeRows, negative, tooManyColumns, good + "x"}) {
    const auto read = ParseTableBytes(bytes, "/data/BAD.TBL");
    EXPECT_FALSE(read.table);
    ASSERT_TRUE(read.notice);
    EXPECT_EQ(read.notice->text, "File /data/BAD.TBL is not a parametric table file or is damaged.");
  }
}

TEST(TableFileTest, MissingDeckFallsBackToTheTablesOwnBase) {
  TableScratch dir("fallback");
  const std::string deck = "CONSTANTS 1\r\nA=1\r\nEND\r\n";
  std::ofstream(dir.File("STUDY.DCK"), std::ios::binary) << deck;
  // The stored deck moved away; the deck beside the table has the table's base.
  const TableDeck found = ResolveTableDeck(dir.File("STUDY.TBL"), "/elsewhere/OLD.DCK");
  EXPECT_EQ(found.deckName, dir.File("STUDY.DCK"));
  EXPECT_FALSE(found.notice);
  const TableDeck stored = ResolveTableDeck(dir.File("OTHER.TBL"), dir.File("STUDY.DCK"));
  EXPECT_EQ(stored.deckName, dir.File("STUDY.DCK"));
  // A relative name is looked for beside the table when the working folder lacks it.
  const TableDeck beside = ResolveTableDeck(dir.File("OTHER.TBL"), "STUDY.DCK");
  EXPECT_EQ(beside.deckName, dir.File("STUDY.DCK"));
  EXPECT_FALSE(beside.notice);
  // With no deck anywhere, the notice names the fallback path NONE.DCK and is of the information
  // kind.
  const TableDeck none = ResolveTableDeck(dir.File("NONE.TBL"), "/elsewhere/OLD.DCK");
  ASSERT_TRUE(none.notice);
  EXPECT_EQ(none.notice->text, "File " + dir.File("NONE.DCK") + " which is used by this table was not found.");
  EXPECT_EQ(none.notice->kind, kNoticeInformation);
}

}  // namespace
}  // namespace velmoran
