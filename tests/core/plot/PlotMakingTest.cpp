/*
 * Tests building plots from a table of columns read from a results file. It covers resolving typed
 * row ranges and adding series with their names, labels and style choices. It covers creating a
 * whole plot in one call, and the colour and symbol choosers. It also covers listing the plot
 * files that sit beside a deck file. SmallTable supplies a four-row, three-column table with
 * names, units and the column minima and maxima that the later tests read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "core/common/Files.h"
#include "core/plot/PlotFiles.h"
#include "core/plot/PlotMaking.h"

namespace velmoran {
namespace {

namespace fs = std::filesystem;

ColumnTable SmallTable() {
  ColumnTable t;
  t.fileName = "/somewhere/HOUSE.PLT";
  t.hasNames = t.hasUnits = true;
  t.rowCount = 4;
  t.columnCount = 3;
  t.names = {"TIME", "Tamb", "Troom_with_long_name"};
  t.units = {"h", "C", "C"};
  // One vector per column, so values[1] is the Tamb column, from -5 to 10.
  t.values = {{0, 1, 2, 3}, {-5, 0, 5, 10}, {20, 21, 22, 23}};
  t.minimum = {0, -5, 20};
  t.maximum = {3, 10, 23};
  return t;
}

TEST(PlotMaking, RowRanges) {
  const struct {
    const char* from;
    const char* to;
    int first, last;
  } cases[] = {
      {"1", "4", 1, 4}, {"2", "3", 2, 3}, {"x", "3", 1, 3}, {"0", "3", 1, 3},
      {"2", "9", 2, 4}, {"3", "3", 3, 4}, {"3", "2", 3, 4}, {"9", "2", 4, 4},  // a first row past the end stays inside
  };
  // An unparsable or zero start falls back to row 1, and a start past the end falls back to the
  // last row. An end past the table, or not above the start, becomes the row count. An unparsable
  // end such as "end" refuses the whole range.
  for (const auto& c : cases) {
    const auto range = ResolveRowRange(c.from, c.to, 4);
    ASSERT_TRUE(range) << c.from << ".." << c.to;
    EXPECT_EQ(range->first, c.first) << c.from << ".." << c.to;
    EXPECT_EQ(range->last, c.last) << c.from << ".." << c.to;
  }
  EXPECT_FALSE(ResolveRowRange("1", "end", 4));
}

TEST(PlotMaking, SeriesTakeTheirRowsNamesAndLabels) {
  const ColumnTable t = SmallTable();
  Plot plot;
  SeriesChoice first{0, 1, {2, 3}, 2, 8, 14, true};
  ASSERT_FALSE(AddSeries(plot, t, first));
  SeriesChoice second{0, 2, {1, 4}, 1, 0, 3, false};
  ASSERT_FALSE(AddSeries(plot, t, second));
  ASSERT_EQ(plot.SeriesCount(), 2);
  EXPECT_EQ(plot.record.seriesCount, 2);
  // Rows count from 1, so rows 2 to 3 take times 1 and 2 and Tamb values 0 and 5.
  EXPECT_EQ(plot.values[0].x, (std::vector<double>{1, 2}));
  EXPECT_EQ(plot.values[0].y, (std::vector<double>{0, 5}));
  const SeriesRecord& s = plot.record.series[0];
  EXPECT_EQ(s.pointCount, 2);
  EXPECT_EQ(s.rowCount, 4);
  EXPECT_EQ(s.number, 1);
  EXPECT_EQ(s.firstRow, 2);
  EXPECT_EQ(s.lastRow, 3);
  EXPECT_EQ(s.symbol, 8);
  EXPECT_EQ(s.smoothing, 1);
  // The name has exactly 20 characters, the y name capacity, so nothing is cut.
  EXPECT_EQ(plot.record.series[1].yName, "Troom_with_long_name");
  EXPECT_EQ(plot.record.series[1].number, 2);
  // Labels come from the first series only.
  EXPECT_EQ(plot.record.xLabel, "TIME h");
  EXPECT_EQ(plot.record.yLabel, "Tamb C");
}

TEST(PlotMaking, TheFiftyFirstSeriesIsRefused) {
  const ColumnTable t = SmallTable();
  Plot plot;
  // kMaxSeries series go in without a notice. The next one is refused with a notice and leaves the
  // count unchanged.
  for (int k = 0; k < kMaxSeries; ++k) ASSERT_FALSE(AddSeries(plot, t, {0, 1, {1, 4}}));
  const auto notice = AddSeries(plot, t, {0, 1, {1, 4}});
  ASSERT_TRUE(notice);
  EXPECT_EQ(plot.SeriesCount(), kMaxSeries);
}

TEST(PlotMaking, NewPlotAsTheDialogMakesIt) {
  const ColumnTable t = SmallTable();
  const NewPlotResult made = MakeNewPlot(t, {0, {1, 2}, std::nullopt, true, 1});
  ASSERT_TRUE(made.plot);
  const Plot& p = *made.plot;
  // The caption numbers the plot and names the table by its file name, without the directory.
  EXPECT_EQ(p.caption, "Plot 1: from HOUSE.PLT");
  EXPECT_EQ(p.record.legend, 1);
  EXPECT_EQ(p.record.xReserved, 1);
  EXPECT_EQ(p.record.xFixed, 1);
  // Y over both columns: -5..23.
  const AxisProposal y = ProposeAxis(-5, 23);
  EXPECT_EQ(p.record.yMin, y.min);
  EXPECT_EQ(p.record.yMax, y.max);
  EXPECT_EQ(p.record.yTicks, y.count);
  // Successive series get successive colours, 0 and then 1.
  EXPECT_EQ(p.record.series[0].colour, 0);
  EXPECT_EQ(p.record.series[1].colour, 1);
  EXPECT_EQ(p.record.series[1].symbol, 0);
  EXPECT_EQ(p.values[1].y.size(), 4u);
  // With no y columns chosen there is nothing to plot, so a notice comes back.
  EXPECT_TRUE(MakeNewPlot(t, {0, {}, std::nullopt, false, 1}).notice);
}

TEST(PlotMaking, ChoosersAdvancePerSeries) {
  EXPECT_EQ(AdvanceColour(14, 2), 16);
  EXPECT_EQ(PlotColourRgb(16), 0x000000u);
  EXPECT_EQ(PlotColourRgb(9), 0x00FFFFu);
  EXPECT_EQ(AdvanceSymbol(0, 3), 0);
  // Symbol 0 does not advance, while 2 moves on by 3 to 5.
  EXPECT_EQ(AdvanceSymbol(2, 3), 5);
}

TEST(PlotMaking, SymbolsAboveFifteenWrap) {
  const std::pair<int, int> cases[] = {{0, 0},
                                       {-3, 0},
                                       {1, 1},
                                       {15, 15},
                                       {16, 1},
                                       {17, 2},
                                       {30, 15},
                                       {31, 1},
                                       // A damaged file's symbol wraps at once, not by 143 million steps per point.
                                       {INT32_MAX, 7}};
  // The results fit (s - 1) mod 15 + 1 for stored symbols from 1 up, and 0 for zero or below. For
  // INT32_MAX that is 2147483646 mod 15 = 6, plus 1, which gives 7.
  for (const auto& [stored, drawn] : cases) EXPECT_EQ(DrawnSymbol(stored), drawn) << stored;
}

TEST(PlotFiles, ListsPltThenOutputFilesButNeverTheEngineListing) {
  const fs::path dir = fs::path(::testing::TempDir()) / "plotfiles";
  fs::remove_all(dir);
  fs::create_directories(dir / "sub.O1");
  for (const char* name :
       {"HOUSE.DCK", "b.plt", "A.PLT", "HOUSE.OUT", "HOUSE.O2", "solvik.out", "x.txt", "c.out.plt"}) {
    std::ofstream(dir / name) << "1 2\n";
  }
  const std::string deck = (dir / "HOUSE.DCK").string();
  std::vector<std::string> names;
  for (const auto& path : ListPlotFiles(deck)) names.push_back(FileNameOf(path));
  // Only the deck's directory is searched. .plt files in any case come first, sorted without
  // regard to case, followed by HOUSE.OUT and HOUSE.O2. The deck, x.txt, solvik.out and the sub.O1
  // directory are not listed.
  EXPECT_EQ(names, (std::vector<std::string>{"A.PLT", "b.plt", "c.out.plt", "HOUSE.O2", "HOUSE.OUT"}));
  EXPECT_TRUE(HasPlotFiles(deck));
  // An empty deck path has no directory to search.
  EXPECT_FALSE(HasPlotFiles(""));
  fs::remove(dir / "A.PLT");
  fs::remove(dir / "b.plt");
  fs::remove(dir / "c.out.plt");
  fs::remove(dir / "HOUSE.O2");
  fs::remove(dir / "HOUSE.OUT");
  // Only the deck, x.txt, solvik.out and the subdirectory remain, and none of them counts as a
  // plot file.
  EXPECT_FALSE(HasPlotFiles(deck));
}

}  // namespace
}  // namespace velmoran
