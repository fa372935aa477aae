/*
 * Tests how a plot modification, given as typed text and choices, is checked and stored into a
 * plot record. It also tests deleting series, series titles and CSV export. ApplyPlotModification
 * stores the labels, legend and gridlines first. It then checks axis limits and tick counts in a
 * fixed order, storing each accepted value until one is refused. Scaling, notation and the chosen
 * series' style are stored only after every check has passed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/common/Files.h"
#include "core/plot/PlotModify.h"

namespace velmoran {
namespace {

// Two series of ten rows each, both covering all rows. These are the values a refused change must
// leave in place.
PlotRecord StartRecord() {
  PlotRecord r;
  r.seriesCount = 2;
  r.xLabel = "old x";
  r.yLabel = "old y";
  r.xMin = 0, r.xMax = 10, r.yMin = -1, r.yMax = 1;
  r.xTicks = r.yTicks = 5;
  r.xDecimals = r.yDecimals = 1;
  for (int k = 0; k < 2; ++k) {
    SeriesRecord& s = r.series[static_cast<std::size_t>(k)];
    s.number = k + 1;
    s.rowCount = 10;
    s.firstRow = 1;
    s.lastRow = 10;
  }
  return r;
}

// A change that passes every check. The tests spoil one field at a time. The x axis is logarithmic
// with a minimum of 1, which a log axis allows.
PlotModification GoodChange() {
  PlotModification m;
  m.legend = true;
  m.xLabel = "Time of the day in hours since midnight";  // longer than 30
  m.yLabel = "Temperature";
  m.xGrid = true;
  m.yGrid = false;
  m.minX = "1";
  m.maxX = "1000";
  m.minY = "0.5";
  m.maxY = "2.5";
  m.ticksX = "3";
  m.ticksY = "4";
  m.xLog = true;
  m.xFixed = false;
  m.xDecimals = 2;
  m.yDecimals = 0;
  // Indexes the series array from 0, so this styles the second series.
  m.series = 1;
  m.lineStyle = 3;
  m.symbol = 9;
  m.colour = 4;
  m.smoothing = true;
  return m;
}

TEST(PlotModify, AcceptedChangeStoresEverything) {
  PlotRecord r = StartRecord();
  const ModifyResult result = ApplyPlotModification(r, GoodChange());
  ASSERT_TRUE(result.Accepted());
  EXPECT_EQ(r.legend, 1);
  // Labels are cut to 30 characters.
  EXPECT_EQ(r.xLabel, "Time of the day in hours since");
  EXPECT_EQ(r.yLabel, "Temperature");
  EXPECT_EQ(r.xGrid, 1);
  EXPECT_EQ(r.yGrid, 0);
  EXPECT_EQ(r.xMin, 1);
  EXPECT_EQ(r.xMax, 1000);
  EXPECT_EQ(r.yMin, 0.5);
  EXPECT_EQ(r.yMax, 2.5);
  EXPECT_EQ(r.xTicks, 3);
  EXPECT_EQ(r.yTicks, 4);
  EXPECT_EQ(r.xLog, 1);
  EXPECT_EQ(r.yLog, 0);
  EXPECT_EQ(r.xFixed, 0);
  EXPECT_EQ(r.yFixed, 1);
  EXPECT_EQ(r.xDecimals, 2);
  EXPECT_EQ(r.yDecimals, 0);
  const SeriesRecord& s = r.series[1];
  EXPECT_EQ(s.lineStyle, 3);
  EXPECT_EQ(s.symbol, 9);
  EXPECT_EQ(s.colour, 4);
  EXPECT_EQ(s.smoothing, 1);
  // The series that was not chosen stays exactly as it was.
  EXPECT_EQ(r.series[0], StartRecord().series[0]);
}

// Each check refuses in turn: the values before it are stored, the rest not.
TEST(PlotModify, RefusedValueStopsTheStoring) {
  const struct {
    const char* what;
    void (*spoil)(PlotModification&);
    // The check expected to refuse. The comparisons below assume MinX to TicksY are numbered 1 to
    // 6 in check order.
    ModifyField refused;
    // Whether the refusal comes with a notice text. A zero minimum on a log axis and a fractional
    // tick count are refused without one.
    bool message;
  } cases[] = {
      {"X minimum not a number", [](PlotModification& m) { m.minX = "abc"; }, ModifyField::MinX, true},
      {"X minimum zero on a log axis", [](PlotModification& m) { m.minX = "0"; }, ModifyField::MinX, false},
      {"X maximum not above the minimum", [](PlotModification& m) { m.maxX = "1"; }, ModifyField::MaxX, true},
      {"Y minimum not a number", [](PlotModification& m) { m.minY = ""; }, ModifyField::MinY, true},
      {"Y minimum negative on a log axis",
       [](PlotModification& m) {
         m.yLog = true;
         m.minY = "-2";
       },
       ModifyField::MinY, false},
      {"Y maximum below the minimum", [](PlotModification& m) { m.maxY = "0.1"; }, ModifyField::MaxY, true},
      {"X ticks zero", [](PlotModification& m) { m.ticksX = "0"; }, ModifyField::TicksX, true},
      {"Y ticks fractional", [](PlotModification& m) { m.ticksY = "2.5"; }, ModifyField::TicksY, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlotRecord r = StartRecord();
    const PlotRecord before = r;
    PlotModification m = GoodChange();
    c.spoil(m);
    const ModifyResult result = ApplyPlotModification(r, m);
    EXPECT_EQ(result.refused, c.refused);
    EXPECT_EQ(result.notice.has_value(), c.message);
    if (c.message) {
      EXPECT_FALSE(result.notice->text.empty());
    }

    // Titles, legend and gridlines always come first.
    EXPECT_EQ(r.legend, 1);
    EXPECT_EQ(r.yLabel, "Temperature");
    EXPECT_EQ(r.xGrid, 1);
    // Fields checked before the refused one were stored. For example, refusing MaxY (4) keeps xMin
    // 1, xMax 1000 and yMin 0.5, while yMax keeps its earlier value.
    const int failed = static_cast<int>(c.refused);
    EXPECT_EQ(r.xMin, failed > 1 ? 1.0 : before.xMin);
    EXPECT_EQ(r.xMax, failed > 2 ? 1000.0 : before.xMax);
    EXPECT_EQ(r.yMin, failed > 3 ? 0.5 : before.yMin);
    EXPECT_EQ(r.yMax, failed > 4 ? 2.5 : before.yMax);
    EXPECT_EQ(r.xTicks, failed > 5 ? 3 : before.xTicks);
    // TicksY is the last check, and every case is refused at it or earlier, so yTicks never
    // changes.
    EXPECT_EQ(r.yTicks, before.yTicks);
    // Scaling, notation and the series come after every check.
    EXPECT_EQ(r.xLog, before.xLog);
    EXPECT_EQ(r.xFixed, before.xFixed);
    EXPECT_EQ(r.xDecimals, before.xDecimals);
    EXPECT_EQ(r.series[1], before.series[1]);
  }
}

TEST(PlotModify, RowRangeOnlyForFlaggedSeries) {
  const struct {
    int flag;
    const char* from;
    const char* to;
    int first, last;
  } cases[] = {
      {0, "3", "5", 1, 10},  {1, "3", "5", 3, 5},  {1, "x", "5", 1, 5},    {1, "-4", "5", 1, 5},
      {1, "3", "99", 3, 10}, {1, "6", "6", 6, 10}, {1, "6", "end", 6, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + ".." + c.to);
    PlotRecord r = StartRecord();
    r.series[1].rowRangeFlag = c.flag;
    PlotModification m = GoodChange();
    m.fromRow = c.from;
    m.toRow = c.to;
    // Unlike ResolveRowRange, an unparsable end such as "end" does not refuse the change. It
    // leaves the last row at 10. With the flag at 0, the range stays 1..10 whatever is typed.
    ASSERT_TRUE(ApplyPlotModification(r, m).Accepted());
    EXPECT_EQ(r.series[1].firstRow, c.first);
    EXPECT_EQ(r.series[1].lastRow, c.last);
  }
}

// Three series: series k has k+1 points, with x values k and y values 10k, so each one can be
// recognised after a deletion.
Plot ThreeSeries() {
  Plot plot;
  plot.caption = "Plot 1: from HOUSE.PLT";
  for (int k = 0; k < 3; ++k) {
    SeriesRecord& s = plot.record.series[static_cast<std::size_t>(k)];
    s.number = k + 1;
    s.yName = "Y" + std::to_string(k + 1);
    s.colour = k + 1;
    s.pointCount = k + 1;
    plot.values.push_back({std::vector<double>(static_cast<std::size_t>(k + 1), k),
                           std::vector<double>(static_cast<std::size_t>(k + 1), 10 * k)});
  }
  plot.record.seriesCount = 3;
  return plot;
}

TEST(PlotModify, DeleteKeepsTheOthersInOrder) {
  Plot plot = ThreeSeries();
  const Plot before = plot;
  // Deleting index 1 moves the third series down with its contents, number included, and clears
  // the freed last slot.
  ASSERT_TRUE(DeletePlotSeries(plot, 1));
  EXPECT_EQ(plot.record.seriesCount, 2);
  ASSERT_EQ(plot.SeriesCount(), 2);
  EXPECT_EQ(plot.record.series[0], before.record.series[0]);
  EXPECT_EQ(plot.record.series[1], before.record.series[2]);  // contents unchanged, number too
  EXPECT_EQ(plot.record.series[2], SeriesRecord{});
  EXPECT_EQ(plot.values[0], before.values[0]);
  EXPECT_EQ(plot.values[1], before.values[2]);

  ASSERT_TRUE(DeletePlotSeries(plot, 1));  // the last of several
  EXPECT_EQ(plot.SeriesCount(), 1);
  EXPECT_EQ(plot.record.series[0].yName, "Y1");

  // The only series stays: the caller closes the window instead.
  EXPECT_FALSE(DeletePlotSeries(plot, 0));
  EXPECT_EQ(plot.SeriesCount(), 1);
  // An index past the series count is refused.
  EXPECT_FALSE(DeletePlotSeries(plot, 5));
}

TEST(PlotModify, SeriesTitle) {
  SeriesRecord s;
  s.xName = "TIME  ";
  s.yName = "Tamb";
  // Trailing spaces of the x name are trimmed before joining the names as "y vs. x".
  EXPECT_EQ(SeriesTitle(s), "Tamb vs. TIME");
}

TEST(PlotModify, CsvOfTwoSeries) {
  Plot plot;
  plot.record.seriesCount = 2;
  plot.record.series[0].xName = "TIME";
  plot.record.series[0].xUnits = "h";
  plot.record.series[0].yName = "Tamb";
  plot.record.series[0].yUnits = "C";
  plot.record.series[1].xName = "TIME";
  plot.record.series[1].xUnits = "h";
  plot.record.series[1].yName = "Load, \"net\"";
  plot.values = {{{0, 0.5, 1}, {-5, 0.1, 1e-20}}, {{0, 2}, {3, 12345678.9}}};
  // Columns come in x,y pairs, one pair per series, with headers "name [units]" and no brackets
  // when units are empty. Fields with commas or quotes are quoted, with inner quotes doubled. Rows
  // end in CRLF, and a shorter series leaves its fields empty.
  EXPECT_EQ(PlotSeriesCsv(plot),
            "TIME [h],Tamb [C],TIME [h],\"Load, \"\"net\"\"\"\r\n"
            "0,-5,0,3\r\n"
            "0.5,0.1,2,12345678.9\r\n"
            "1,1e-20,,\r\n");

  const std::string path = (std::filesystem::path(testing::TempDir()) / "plot-two.csv").string();
  // A false result means success. A missing directory gives a true result instead.
  ASSERT_FALSE(WritePlotCsv(path, plot));
  EXPECT_EQ(*ReadFileBytes(path), PlotSeriesCsv(plot));
  std::filesystem::remove(path);
  EXPECT_TRUE(WritePlotCsv((std::filesystem::path(testing::TempDir()) / "no-such-dir" / "x.csv").string(), plot));
}

}  // namespace
}  // namespace velmoran
