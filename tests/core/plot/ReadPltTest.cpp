/*
 * Tests ReadPlt, which reads a text file of numeric columns into a ColumnTable holding names,
 * units, column-major values and per-column minimum and maximum. Each test writes its bytes to a
 * temporary file with WriteTemp and reads that file back. The cases pin down how the first lines
 * are judged to be names, units or data, how separators and bad numbers are handled, and the
 * limits on columns and name lengths. Further tests cover files large enough to span several read
 * chunks, missing paths, a file growing while it is read, and a table too large for memory.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/plot/ColumnTable.h"

namespace velmoran {
namespace {

namespace fs = std::filesystem;

// Writes in binary mode so "\r\n" line ends reach the reader unchanged. The ofstream is a
// temporary, so it is closed and flushed before the path is returned. Calls with the same name
// truncate and reuse one file.
std::string WriteTemp(const std::string& name, const std::string& bytes) {
  const fs::path dir = fs::path(::testing::TempDir()) / "readplt";
  fs::create_directories(dir);
  const fs::path file = dir / name;
  std::ofstream(file, std::ios::binary) << bytes;
  return file.string();
}

using Column = std::vector<double>;

// One input and the table it must produce; values holds one vector per column, not per row.
struct ReadCase {
  const char* label;
  std::string bytes;
  bool hasNames, hasUnits;
  std::vector<std::string> names, units;
  std::vector<Column> values;
};

TEST(PlotReadPlt, NamesUnitsAndRows) {
  // Where there is no names line the expected names are "TIME" then "Col N", and the units are
  // empty strings. In the short-row case the first row takes 1, then 2 from the next line, and the
  // 9 left on that line is dropped as an extra value.
  const ReadCase cases[] = {
      {"names and units",
       "TIME Tamb Troom\r\nh C C\r\n0 1.5 20\r\n1 -2 21\r\n",
       true,
       true,
       {"TIME", "Tamb", "Troom"},
       {"h", "C", "C"},
       {{0, 1}, {1.5, -2}, {20, 21}}},
      {"no names: first line is data",
       "0 5\n1 6\n2 7",
       false,
       false,
       {"TIME", "Col 2"},
       {"", ""},
       {{0, 1, 2}, {5, 6, 7}}},
      {"a sign or a point starts data",
       "-1 .5\n+2 3.\n",
       false,
       false,
       {"TIME", "Col 2"},
       {"", ""},
       {{-1, 2}, {.5, 3}}},
      {"one blank then a letter is a names line", " X Y\nm s\n1 2\n", true, true, {"X", "Y"}, {"m", "s"}, {{1}, {2}}},
      {"a units line of lone dashes is units, not a row of zeros",
       "TIME TOUT LOSS\n- - -\n0 .75 -1.5\n",
       true,
       true,
       {"TIME", "TOUT", "LOSS"},
       {"-", "-", "-"},
       {{0}, {.75}, {-1.5}}},
      {"a sign or point before a digit starts data",
       "T V W\n-.5 1 2\n.25 3 4\n+1 5 6\n",
       true,
       false,
       {"T", "V", "W"},
       {"", "", ""},
       {{-.5, .25, 1}, {1, 3, 5}, {2, 4, 6}}},
      {"names then numbers: no units line", "A B\n1 2\n3 4\n", true, false, {"A", "B"}, {"", ""}, {{1, 3}, {2, 4}}},
      {"names then right-aligned numbers: no units line either",
       " A     B\n   1.0  -2.0\n   3.0   4.0\n",
       true,
       false,
       {"A", "B"},
       {"", ""},
       {{1, 3}, {-2, 4}}},
      {"mixed separators and runs of them",
       "TIME,  Tamb\t,Troom ,\nh,C\t\tC\n1 2 3\n",
       true,
       true,
       {"TIME", "Tamb", "Troom"},
       {"h", "C", "C"},
       {{1}, {2}, {3}}},
      {"nothing after the names: one row of zeros", "TIME Q\nh W\n", true, true, {"TIME", "Q"}, {"h", "W"}, {{0}, {0}}},
      {"blank lines hold no row, not even a last one",
       "T V\r\n1 2\r\n\r\n \t\n3 4\n\n",
       true,
       false,
       {"T", "V"},
       {"", ""},
       {{1, 3}, {2, 4}}},
      {"a bad number reads as zero and the row goes on",
       "T V W\n1 x 3\n4 5 6\n",
       true,
       false,
       {"T", "V", "W"},
       {"", "", ""},
       {{1, 4}, {0, 5}, {3, 6}}},
      {"nan, inf and out-of-range numbers read as zero; a plus sign is kept",
       "T V W X\ns - - -\nnan -inf 1e999 +5\n",
       true,
       true,
       {"T", "V", "W", "X"},
       {"s", "-", "-", "-"},
       {{0}, {0}, {0}, {5}}},
      {"extra values on a line are dropped",
       "T V\n1 2 99 98\n3 4\n",
       true,
       false,
       {"T", "V"},
       {"", ""},
       {{1, 3}, {2, 4}}},
      {"a short row takes its values from the next line",
       "T V\n1\n2 9\n3 4\n",
       true,
       false,
       {"T", "V"},
       {"", ""},
       {{1, 3, 0}, {2, 4, 0}}},
  };
  for (const ReadCase& c : cases) {
    // Puts the case label on any failure in this iteration.
    SCOPED_TRACE(c.label);
    // Every case writes over the same case.plt, so no file is left over from an earlier case.
    const ColumnTable t = ReadPlt(WriteTemp("case.plt", c.bytes));
    EXPECT_EQ(t.hasNames, c.hasNames);
    EXPECT_EQ(t.hasUnits, c.hasUnits);
    EXPECT_EQ(t.names, c.names);
    EXPECT_EQ(t.units, c.units);
    // The column count must match the number of expected names.
    EXPECT_EQ(t.columnCount, static_cast<int>(c.names.size()));
    // A mismatch ends the whole test here, before values[k] is indexed out of range below.
    ASSERT_EQ(t.values.size(), c.values.size());
    // Each case expects at least one row (a file with nothing after its names reads as one row of
    // zeros), so c.values[0] always exists.
    EXPECT_EQ(t.rowCount, static_cast<int>(c.values[0].size()));
    for (std::size_t k = 0; k < c.values.size(); ++k) {
      EXPECT_EQ(t.values[k], c.values[k]) << "column " << k;
      // The bounds come from the expected values; for {1.5, -2} the minimum is -2 and the maximum
      // is 1.5.
      EXPECT_EQ(t.minimum[k], *std::min_element(c.values[k].begin(), c.values[k].end()));
      EXPECT_EQ(t.maximum[k], *std::max_element(c.values[k].begin(), c.values[k].end()));
    }
  }
}

TEST(PlotReadPlt, ColumnAndNameLimits) {
  std::string names, row;
  // Builds 30 names, "C1" to "C30", and a row of 30 values, each followed by a blank.
  for (int c = 1; c <= 30; ++c) {
    names += "C" + std::to_string(c) + " ";
    row += std::to_string(c) + " ";
  }
  const ColumnTable wide = ReadPlt(WriteTemp("wide.plt", names + "\n" + row + "\n"));
  // Only the first 25 columns are kept, and the values past them are dropped.
  ASSERT_EQ(wide.columnCount, 25);
  EXPECT_EQ(wide.names[24], "C25");
  EXPECT_EQ(wide.values[24], Column{25});
  EXPECT_EQ(wide.rowCount, 1);

  // Names and units are cut to 20 characters; the names line to 255.
  const std::string longLine =
      "A_name_of_twenty_five_chars " + std::string(300, 'B') + " C\nunit_of_more_than_20_chars\n1 2 3\n";
  // The names line is 28 characters, then 300 'B's, then " C": 328 characters in all. Cutting it
  // to 255 ends it inside the B's, so "C" is lost and only 2 columns remain. The row's third value
  // then has no column and is dropped.
  const ColumnTable cut = ReadPlt(WriteTemp("cut.plt", longLine));
  ASSERT_EQ(cut.columnCount, 2);
  EXPECT_EQ(cut.names[0], "A_name_of_twenty_fiv");
  EXPECT_EQ(cut.names[1], std::string(20, 'B'));
  EXPECT_EQ(cut.units[0], "unit_of_more_than_20");
  EXPECT_EQ(cut.values[1], Column{2});
}

// When every value in a column is equal, the minimum and the maximum are that same value.
TEST(PlotReadPlt, ConstantColumnHasEqualBounds) {
  const ColumnTable t = ReadPlt(WriteTemp("const.plt", "T C\n1 7.25\n2 7.25\n3 7.25\n"));
  EXPECT_EQ(t.minimum[1], 7.25);
  EXPECT_EQ(t.maximum[1], 7.25);
}

TEST(PlotReadPlt, LongFileAcrossReadChunks) {
  // Several megabytes, so numbers and lines straddle the reader's chunks.
  std::string text = "TIME VALUE OTHER\nh kW -\n";
  // 200000 rows of about 20 bytes each make a file of several megabytes.
  const int rows = 200000;
  for (int i = 0; i < rows; ++i) {
    // x.125 is exact in binary, so column 0 can be compared with EXPECT_EQ. Values like 97e-1 are
    // not exact, which is why column 1 uses EXPECT_DOUBLE_EQ.
    text += std::to_string(i) + ".125 " + std::to_string(i % 977) + "e-1 -" + std::to_string(i) + "\r\n";
  }
  const ColumnTable t = ReadPlt(WriteTemp("long.plt", text));
  ASSERT_EQ(t.rowCount, rows);
  // Samples at the start and end of the file and near the 4096 and 65536 power-of-two offsets.
  for (int i : {0, 1, 4095, 65536, 123457, rows - 1}) {
    EXPECT_EQ(t.values[0][static_cast<std::size_t>(i)], i + 0.125) << i;
    EXPECT_DOUBLE_EQ(t.values[1][static_cast<std::size_t>(i)], (i % 977) * 0.1) << i;
    EXPECT_EQ(t.values[2][static_cast<std::size_t>(i)], -i) << i;
  }
  // The largest value in column 0 is 199999.125, and the smallest in column 2 is -199999.
  EXPECT_EQ(t.maximum[0], rows - 1 + 0.125);
  EXPECT_EQ(t.minimum[2], -(rows - 1));
}

TEST(PlotReadPlt, MissingFileOrFolderLeavesAnEmptyTable) {
  // The empty x.plt is written only to get the folder path; the ".none" path beside it does not
  // exist.
  const ColumnTable missing = ReadPlt(WriteTemp("x.plt", "") + ".none");
  EXPECT_EQ(missing.columnCount, 0);
  EXPECT_TRUE(missing.values.empty());
  // A folder opened as a file must give an empty table too.
  const ColumnTable folder = ReadPlt(::testing::TempDir());
  EXPECT_EQ(folder.columnCount, 0);
}

TEST(PlotReadPlt, FileGrowingWhileReadGivesItsCompleteRows) {
  // An engine appends rows, lines cut in the middle, while the plot reads the
  // file again and again: every read ends, and every whole row it holds is right.
  const std::string path = WriteTemp("growing.plt", "TIME VALUE\n");
  const int rows = 20000;
  std::atomic<bool> written{false};
  // Writes each line in two halves and flushes after the first half, so a read can see a line cut
  // in the middle of a number. The second half is flushed only every 50 lines.
  std::thread engine([&] {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    for (int i = 0; i < rows; ++i) {
      const std::string line = std::to_string(i) + " " + std::to_string(2 * i) + "\n";
      const std::size_t half = line.size() / 2;
      std::fwrite(line.data(), 1, half, f);
      std::fflush(f);
      std::fwrite(line.data() + half, 1, line.size() - half, f);
      if (i % 50 == 0) std::fflush(f);
    }
    std::fclose(f);
    // Set only after fclose, so once it reads true the whole file is on disk.
    written = true;
  });
  int reads = 0;
  std::int32_t last = 0;
  for (bool done = false; !done; ++reads) {
    // Sampled before the read, so the read in the last iteration starts after the writer has
    // closed the file and must see every row.
    done = written.load();
    const ColumnTable t = ReadPlt(path);
    ASSERT_EQ(t.columnCount, 2);
    // Rows are only appended, so the count may never fall from one read to the next.
    ASSERT_GE(t.rowCount, last);
    ASSERT_LE(t.rowCount, rows);
    last = t.rowCount;
    // The last row may have been cut in the middle of a number.
    const std::size_t whole = done ? static_cast<std::size_t>(t.rowCount) : static_cast<std::size_t>(t.rowCount - 1);
    for (std::size_t r = 0; r < whole; ++r) {
      ASSERT_EQ(t.values[0][r], static_cast<double>(r)) << "read " << reads;
      ASSERT_EQ(t.values[1][r], 2.0 * static_cast<double>(r)) << "read " << reads;
    }
  }
  engine.join();
  EXPECT_EQ(last, rows);
  // At least one read ran before the writer had finished.
  EXPECT_GT(reads, 1);
}

TEST(PlotReadPlt, WordsAreSplitAndCut) {
  // Commas, blanks and tabs all separate words, and a run of them counts as one separator.
  EXPECT_EQ(SplitColumnWords("a,,b\t \tc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SplitColumnWords(""), std::vector<std::string>{});
}

}  // namespace
}  // namespace velmoran

namespace velmoran {
namespace {

// 25 names followed by 11 million lines of "1" make a 22 MB file. The test expects the reader to
// give up with a notice naming the path, an empty value list and the column count still set to 25.
TEST(PlotReadPlt, MoreValuesThanMemoryHoldsGiveANoticeNotACrash) {
  // 25 columns of 11 million one-value rows: 2.2 GB of values from a 22 MB file.
  std::string text;
  for (int c = 1; c <= 25; ++c) text += "C" + std::to_string(c) + " ";
  text += "\n";
  for (int r = 0; r < 11'000'000; ++r) text += "1\n";
  const std::string path = WriteTemp("huge.plt", text);
  const ColumnTable t = ReadPlt(path);
  ASSERT_TRUE(t.notice);
  EXPECT_EQ(t.notice->text, "Insufficient memory available for reading " + path);
  EXPECT_TRUE(t.values.empty());
  EXPECT_EQ(t.columnCount, 25);
}

}  // namespace
}  // namespace velmoran
