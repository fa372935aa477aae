/*
 * These tests check how a table's finished runs are read back. Each run's output file is found
 * from the deck's ASSIGN names or its run deck name, and each run is labelled by its parameter
 * values. One column can be overlaid across runs, or reduced to a statistic per run and written as
 * CSV. A plot can show such a statistic against a parameter. Runs without usable output are
 * reported as missing instead of failing the whole request.
 */
#include "core/table/RunResults.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TableTestSupport.h"
#include "core/common/Files.h"
#include "core/table/RunDecks.h"

namespace velmoran {
namespace {

using testing::TableFromGrid;
using testing::TableScratch;

// Binary mode writes the \r\n endings exactly as given.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A deck of two constants and its three runs' output: TIME and T, T = K*TIME.
struct ThreeRuns {
  TableScratch dir{"results"};
  ParamTable table;
  // The default grid gives three runs, K = 1, 2, 3 and B = 5, 5, 6. The table's file name is used
  // in plot captions as ROOM.TBL.
  ThreeRuns(const std::string& deckText = "CONSTANTS 2\r\nK=1\r\nB=0\r\nEND\r\n") {
    Write(dir.File("ROOM.DCK"), deckText);
    table = TableFromGrid(dir.File("ROOM.DCK"), "K\tB\n1\t5\n2\t5\n3\t6\n");
    table.fileName = dir.File("ROOM.TBL");
  }
  // Writes a names line, a units line and five rows TIME = 0..4 with T = k*TIME. The last T is
  // then 4k and its integral 8k, for example 4 and 8 for k = 1.
  void Output(const std::string& name, double k) {
    std::string text = "TIME T\r\nh C\r\n";
    for (int t = 0; t <= 4; ++t) text += std::to_string(t) + " " + std::to_string(k * t) + "\r\n";
    Write(dir.File(name), text);
  }
};

TEST(RunResults, FindsEachRunsOwnOutputFile) {
  // Numbered ASSIGN names win over the run deck's base; a shared name belongs to no run.
  ThreeRuns f("CONSTANTS 1\r\nK=1\r\nASSIGN ROOM.OUT 6\r\nASSIGN ROOM.PLT 12\r\nASSIGN SHARED.PLT 13\r\nEND\r\n");
  const auto lines = *ReadTextLines(f.table.deckName.Text());
  f.Output("ROOM.PLT", 1);
  // Run 2's .PLT is absent, so its numbered .OUT from the other ASSIGN line is used.
  f.Output("ROOM1.OUT", 2);  // run 2 has only its .O* file
  f.Output("SHARED.PLT", 9);
  f.Output("room1.plt.bak", 9);
  EXPECT_EQ(RunOutputFile(lines, f.table.deckName.Text(), 1), f.dir.File("ROOM.PLT"));
  EXPECT_EQ(RunOutputFile(lines, f.table.deckName.Text(), 2), f.dir.File("ROOM1.OUT"));
  // Run 3 has no ROOM2 file. SHARED.PLT is unnumbered and room1.plt.bak is not an exact name, so
  // neither is taken.
  EXPECT_EQ(RunOutputFile(lines, f.table.deckName.Text(), 3), std::nullopt);
  // Without ASSIGN lines the engine writes beside the run deck, in any letter case.
  f.Output("room2.plt", 3);
  // The run deck's base plus .plt is found in lower case too.
  EXPECT_EQ(RunOutputFile({"CONSTANTS 1", "K=1", "END"}, f.table.deckName.Text(), 3), f.dir.File("room2.plt"));
}

TEST(RunResults, LabelsNameTheRunsByTheirValues) {
  ThreeRuns f;
  // Labels list name=value in column order, and 0.25 is shown without padding.
  EXPECT_EQ(RunLabel(f.table, 1), "K=1, B=5");
  f.table.columns[0].SetValue(3, 0.25);
  EXPECT_EQ(RunLabel(f.table, 3), "K=0.25, B=6");
}

TEST(RunResults, CompareDrawsOneCurvePerRunAndListsTheMissing) {
  ThreeRuns f;
  f.Output("ROOM.PLT", 1);
  f.Output("ROOM2.PLT", 3);
  // Column "t" matches T in any case. Run 2 has no output and is listed as missing. The last
  // field, 4, becomes the plot number in the caption. Run 3's curve ends at 3*4 = 12.
  const CompareResult r = CompareRuns(f.table, {"t", "", std::nullopt, 4});
  ASSERT_TRUE(r.plot) << (r.notice ? r.notice->text : "");
  EXPECT_EQ(r.plot->SeriesCount(), 2);
  EXPECT_EQ(r.missing, std::vector<int>{2});
  EXPECT_EQ(r.plot->record.series[0].yName, "K=1, B=5");
  EXPECT_EQ(r.plot->record.series[1].yName, "K=3, B=6");
  EXPECT_NE(r.plot->record.series[0].colour, r.plot->record.series[1].colour);
  EXPECT_EQ(r.plot->values[1].y.back(), 12.0);
  EXPECT_LE(r.plot->record.yMin, 0.0);
  EXPECT_GE(r.plot->record.yMax, 12.0);
  EXPECT_EQ(r.plot->record.legend, 1);
  EXPECT_EQ(r.plot->caption, "Plot 4: t across ROOM.TBL");

  // An unknown column gives no plot.
  EXPECT_FALSE(CompareRuns(f.table, {"NOPE", "", std::nullopt, 1}).plot);
  // A span of runs 5 to 9 covers none of the three runs, so no plot is made.
  EXPECT_FALSE(CompareRuns(f.table, {"T", "", RunSpan{5, 9}, 1}).plot);
}

TEST(RunResults, CompareTakesTheFirstFiftyRuns) {
  TableScratch dir("fifty");
  Write(dir.File("D.DCK"), "CONSTANTS 1\r\nK=1\r\nEND\r\n");
  std::string grid = "K\n";
  for (int run = 1; run <= 52; ++run) {
    grid += std::to_string(run) + "\n";
    // RunSuffix gives the same number the run decks use, so each run finds its own .PLT.
    Write(dir.File("D" + RunSuffix(run) + ".PLT"), "X Y\r\n0 1\r\n1 2\r\n");
  }
  const ParamTable t = TableFromGrid(dir.File("D.DCK"), grid);
  const CompareResult r = CompareRuns(t, {"Y", "", std::nullopt, 1});
  ASSERT_TRUE(r.plot);
  // 52 runs exceed the series limit, so only the first kMaxSeries are drawn, with an information
  // notice.
  EXPECT_EQ(r.plot->SeriesCount(), kMaxSeries);
  ASSERT_TRUE(r.notice);
  EXPECT_EQ(r.notice->kind, kNoticeInformation);
  // The span counts both ends: runs 40 to 52 give 13 series.
  EXPECT_EQ(CompareRuns(t, {"Y", "", RunSpan{40, 52}, 1}).plot->SeriesCount(), 13);
}

TEST(RunResults, StatisticsMatchHandComputedValues) {
  const std::vector<double> x = {0, 1, 3, 4};
  const std::vector<double> y = {2, 4, -1, 3};
  EXPECT_EQ(ComputeStatistic(x, y, Statistic::kLast), 3.0);
  EXPECT_EQ(ComputeStatistic(x, y, Statistic::kMinimum), -1.0);
  EXPECT_EQ(ComputeStatistic(x, y, Statistic::kMaximum), 4.0);
  // The mean is the plain average of y: (2+4-1+3)/4 = 2, not weighted by the x steps.
  EXPECT_DOUBLE_EQ(*ComputeStatistic(x, y, Statistic::kMean), 2.0);
  // (1)(2+4)/2 + (2)(4-1)/2 + (1)(-1+3)/2 = 3 + 3 + 1
  EXPECT_DOUBLE_EQ(*ComputeStatistic(x, y, Statistic::kIntegral), 7.0);
  // Empty input has no statistic.
  EXPECT_EQ(ComputeStatistic({}, {}, Statistic::kMean), std::nullopt);
}

TEST(RunResults, ParsesColumnStatistics) {
  // The list takes column:statistic pairs separated by commas, with the statistic name in any
  // case. A missing colon, an unknown name, an empty column or a trailing comma rejects the whole
  // list.
  const auto list = ParseColumnStatistics("TROOM:last, Heat:INTEGRAL");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[1].column, "Heat");
  EXPECT_EQ((*list)[1].statistic, Statistic::kIntegral);
  for (const char* bad : {"", "TROOM", "TROOM:median", ":last", "A:last,"})
    EXPECT_FALSE(ParseColumnStatistics(bad)) << bad;
}

TEST(RunResults, CollectsARowPerRunAndWritesCsv) {
  ThreeRuns f;
  f.Output("ROOM.PLT", 1);
  f.Output("ROOM1.PLT", 2);
  // The CSV holds a run number, each parameter, then one column per requested statistic. Run 3 has
  // no output, so its cells are empty. From the ThreeRuns rows, run 2 gives last 8 and integral
  // 16.
  const CollectResult r = CollectResults(f.table, {{"T", Statistic::kLast}, {"T", Statistic::kIntegral}});
  ASSERT_TRUE(r.results);
  EXPECT_EQ(r.results->missing, std::vector<int>{3});
  EXPECT_EQ(ResultsCsv(*r.results),
            "run,K,B,T:last,T:integral\r\n"
            "1,1,5,4,8\r\n"
            "2,2,5,8,16\r\n"
            "3,3,6,,\r\n");
  // The caption shows T:last against K with plot number 2. Run 3 has no value, so only runs 1 and
  // 2 appear.
  const auto plot = ResponsePlot(*r.results, 0, 0, 2);
  ASSERT_TRUE(plot);
  EXPECT_EQ(plot->values[0].x, (std::vector<double>{1, 2}));
  EXPECT_EQ(plot->values[0].y, (std::vector<double>{4, 8}));
  EXPECT_EQ(plot->caption, "Plot 2: T:last against K");
}

// A run that failed before its first step leaves its output's names and
// units only: it has no results, not results of zero.
TEST(RunResults, OutputWithoutRowsIsNoResult) {
  ThreeRuns f;
  f.Output("ROOM.PLT", 1);
  // Names and units with no rows count as missing output, while one row is enough: its maximum is
  // 7.
  Write(f.dir.File("ROOM1.PLT"), "TIME T\r\nh C\r\n");
  Write(f.dir.File("ROOM2.PLT"), "TIME T\r\nh C\r\n0 7\r\n");
  const CollectResult r = CollectResults(f.table, {{"T", Statistic::kMaximum}});
  ASSERT_TRUE(r.results);
  EXPECT_EQ(r.results->missing, std::vector<int>{2});
  EXPECT_EQ(ResultsCsv(*r.results),
            "run,K,B,T:max\r\n"
            "1,1,5,4\r\n"
            "2,2,5,\r\n"
            "3,3,6,7\r\n");
  // A column that no run's output has is named.
  const CollectResult typo = CollectResults(f.table, {{"T", Statistic::kLast}, {"TT", Statistic::kLast}});
  // One column that no output has rejects the whole request with a notice naming it.
  EXPECT_FALSE(typo.results);
  ASSERT_TRUE(typo.notice);
  EXPECT_EQ(typo.notice->text, "No run of the table has an output file with the column TT.");
  const CompareResult compared = CompareRuns(f.table, {"T", "", std::nullopt, 1});
  ASSERT_TRUE(compared.plot);
  EXPECT_EQ(compared.missing, std::vector<int>{2});
}

TEST(RunResults, MissingDeckIsNamed) {
  ThreeRuns f;
  // Without the deck the output names cannot be found, and the notice names the deck.
  std::filesystem::remove(f.dir.File("ROOM.DCK"));
  const CollectResult r = CollectResults(f.table, {{"T", Statistic::kLast}});
  ASSERT_TRUE(r.notice);
  EXPECT_NE(r.notice->text.find("ROOM.DCK"), std::string::npos);
}

}  // namespace
}  // namespace velmoran
