/*
 * Tests reading and writing the binary plot file. The file holds a 256-byte caption block and an
 * 8232-byte plot record. Each series then follows with a 156-byte copy of its series record and
 * its x and y values. Strings are stored as a length byte followed by the text. A sample file
 * built independently from the byte layout is read field by field, written back, and compared byte
 * for byte. Damaged copies must give no plot and an error notice naming the path. Overlong strings
 * are cut to their capacity on writing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/common/Files.h"
#include "core/plot/PlotFile.h"

namespace velmoran {
namespace {

namespace fs = std::filesystem;

// Made by tests/fixtures/plot/make_vpl.py from the byte layout, not by the writer.
const std::string kFixture = std::string(VELMORAN_FIXTURES) + "/plot/two_series.VPL";

// Writes the bytes to a file under the gtest temp directory, creating the directory first, and
// returns the path. Equal names overwrite, so a loop can reuse one file.
std::string WriteBytes(const std::string& name, const std::string& bytes) {
  const fs::path dir = fs::path(::testing::TempDir()) / "plotfile";
  fs::create_directories(dir);
  const std::string path = (dir / name).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(PlotFile, ReadsTheFixtureFieldByField) {
  const PlotFileRead read = ReadPlotFile(kFixture);
  // The streamed text is evaluated only when the assertion fails, so it is not reached when notice
  // is empty.
  ASSERT_FALSE(read.notice) << read.notice->text;
  const Plot& p = *read.plot;
  const PlotRecord& r = p.record;
  EXPECT_EQ(p.caption, "Plot 2: from HOUSE.PLT");
  EXPECT_EQ(r.seriesCount, 2);
  // Reserved areas must be read and kept. Their 0xAB and 0xCD fills let the rewrite test see
  // whether they come back unchanged.
  EXPECT_EQ(r.reserved4[0], 0xAB);
  EXPECT_EQ(r.reserved4[255], 0xAB);
  EXPECT_EQ(r.reserved8200[31], 0xCD);
  EXPECT_EQ(r.xLabel, "TIME h");
  EXPECT_EQ(r.yLabel, "Tamb C");
  EXPECT_EQ(r.xMin, 0.0);
  EXPECT_EQ(r.yMin, -2.5);
  EXPECT_EQ(r.xMax, 10.0);
  EXPECT_EQ(r.yMax, 1.0);
  EXPECT_EQ(r.xGrid, 1);
  EXPECT_EQ(r.yGrid, 0);
  EXPECT_EQ(r.xReserved, 1);
  EXPECT_EQ(r.yReserved, 1);
  EXPECT_EQ(r.xTicks, 5);
  EXPECT_EQ(r.yTicks, 7);
  EXPECT_EQ(r.xFixed, 1);
  EXPECT_EQ(r.xDecimals, 1);
  EXPECT_EQ(r.yFixed, 0);
  EXPECT_EQ(r.yDecimals, 2);
  EXPECT_EQ(r.legend, 1);

  // The copy before the values wins over the stale one inside the record.
  const SeriesRecord& s1 = r.series[0];
  EXPECT_EQ(s1.yName, "Tamb");
  EXPECT_EQ(s1.pointCount, 3);
  EXPECT_EQ(s1.number, 1);
  EXPECT_EQ(s1.xUnits, "h");
  EXPECT_EQ(s1.xReference, 0x11111111u);
  EXPECT_EQ(s1.yReference, 0x22222222u);
  EXPECT_EQ(s1.lineStyle, 2);
  EXPECT_EQ(s1.symbol, 8);
  EXPECT_EQ(s1.colour, 14);
  EXPECT_EQ(s1.smoothing, 1);
  const SeriesRecord& s2 = r.series[1];
  EXPECT_EQ(s2.yName, "Troom");
  EXPECT_EQ(s2.rowRangeFlag, 1);
  EXPECT_EQ(s2.yColumn, 2);
  EXPECT_EQ(s2.firstRow, 2);
  EXPECT_EQ(s2.lastRow, 3);
  EXPECT_EQ(s2.colour, 16);
  ASSERT_EQ(p.values.size(), 2u);
  EXPECT_EQ(p.values[0].x, (std::vector<double>{0, 5, 10}));
  EXPECT_EQ(p.values[0].y, (std::vector<double>{-2.5, 0.25, 1}));
  // The second series covers rows 2 to 3 only, so it holds two points.
  EXPECT_EQ(p.values[1].x, (std::vector<double>{5, 10}));
  EXPECT_EQ(p.values[1].y, (std::vector<double>{0.5, 0.75}));
}

TEST(PlotFile, WritesTheFixtureBackByteForByteOnceTheRecordCopyIsCurrent) {
  const std::string original = *ReadFileBytes(kFixture);
  Plot plot = *ReadPlotFile(kFixture).plot;
  std::string written = EncodePlotFile(plot);
  ASSERT_EQ(written.size(), original.size());
  // The writer stores the current series record in both places; the fixture's
  // record holds a stale first name ("STALE" at 256 + 400 + 45).
  std::string expected = original;
  // The 21 bytes are the first series' y name inside the plot record: one length byte plus room
  // for 20 characters.
  const std::size_t at = 256 + 400 + 45;
  expected.replace(at, 21, written.substr(at, 21));
  EXPECT_EQ(written.substr(at, 5), std::string("\x04Tamb", 5));
  EXPECT_EQ(written, expected);

  const std::string path = WriteBytes("again.VPL", "");
  // A false result means the write succeeded. Reading the file back must then give a Plot equal to
  // the one written.
  ASSERT_FALSE(WritePlotFile(path, plot));
  EXPECT_EQ(*ReadFileBytes(path), written);
  EXPECT_EQ(*ReadPlotFile(path).plot, plot);
}

TEST(PlotFile, DamagedFilesGiveANoticeNamingThem) {
  const std::string original = *ReadFileBytes(kFixture);
  // Returns a copy of the file bytes with the given bytes written over them at offset at. The size
  // stays the same while the patch fits.
  auto patched = [&](std::size_t at, std::string bytes) {
    std::string copy = original;
    copy.replace(at, bytes.size(), bytes);
    return copy;
  };
  // Offset of the first series' own record, right after the caption block and plot record. Its
  // first four bytes hold the point count.
  const std::size_t series1 = 256 + 8232;
  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"shorter than the record", original.substr(0, 5000)},
      {"cut inside the values", original.substr(0, original.size() - 3)},
      {"cut inside a series record", original.substr(0, series1 + 100)},
      {"series count 51", patched(256, std::string("\x33\0\0\0", 4))},
      {"negative series count", patched(256, std::string("\xFF\xFF\xFF\xFF", 4))},
      {"point count beyond the file", patched(series1, std::string("\x00\x00\x00\x10", 4))},
      {"negative point count", patched(series1, std::string("\xFE\xFF\xFF\xFF", 4))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = WriteBytes("damaged.VPL", c.bytes);
    const PlotFileRead read = ReadPlotFile(path);
    EXPECT_FALSE(read.plot);
    ASSERT_TRUE(read.notice);
    EXPECT_EQ(read.notice->text, "The file " + path + " is damaged and cannot be read.");
    EXPECT_EQ(read.notice->kind, kNoticeError);
  }
  // A directory cannot be read as a plot file, so it also gives a notice.
  EXPECT_TRUE(ReadPlotFile(::testing::TempDir()).notice);
  const std::string missing = ::testing::TempDir() + "/no such plot.VPL";
  const PlotFileRead gone = ReadPlotFile(missing);
  EXPECT_FALSE(gone.plot);
  ASSERT_TRUE(gone.notice);
  // A missing file is reported with different wording from a damaged one.
  EXPECT_EQ(gone.notice->text, "File " + missing + " was not found.");
}

TEST(PlotFile, CaptionAndLabelsAreCutToTheirCapacity) {
  Plot plot;
  plot.caption = std::string(300, 'c');
  plot.record.xLabel = std::string(40, 'x');
  plot.values.push_back({{1, 2}, {3, 4}});
  plot.record.seriesCount = 1;
  plot.record.series[0].yName = std::string(25, 'y');
  const std::string bytes = EncodePlotFile(plot);
  // 256 caption bytes, plus the 8232-byte record, plus one 156-byte series record, plus 32 bytes
  // for two points of x and y at 8 bytes each.
  EXPECT_EQ(bytes.size(), 256u + 8232u + 156u + 32u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 255);
  // The x label's length byte sits at record offset 260 and shows 40 characters cut to 30.
  EXPECT_EQ(static_cast<unsigned char>(bytes[256 + 260]), 30);
  const Plot back = *ReadPlotFile(WriteBytes("cut.VPL", bytes)).plot;
  EXPECT_EQ(back.caption, std::string(255, 'c'));
  EXPECT_EQ(back.record.series[0].yName, std::string(20, 'y'));
  // The writer takes the point count from the values, because it was never set on this record.
  EXPECT_EQ(back.record.series[0].pointCount, 2);
}

}  // namespace
}  // namespace velmoran
