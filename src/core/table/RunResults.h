#pragma once

// Results across the runs of a table: each run's own output file, a curve
// per run for one column, and statistics per run gathered into one table.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Notice.h"
#include "core/plot/ColumnTable.h"
#include "core/plot/PlotRecord.h"
#include "core/table/TableModel.h"

namespace velmoran {

// The output file of a run that can be plotted: the deck's ASSIGN files as
// the run deck names them (".PLT" first, then ".O*"), else the files the
// engine writes beside the run deck under its base. Relative names are taken
// from the deck's folder. Nothing when the run left no such file.
std::optional<std::string> RunOutputFile(const std::vector<std::string>& deckLines, std::string_view deckName, int run);

// A table file read with its deck settled as opening it does (the command
// line and these results share it); the notice says why not, or warns of a
// deck found under its second name.
struct ResultsTableFile {
  std::optional<ParamTable> table;
  std::optional<Notice> notice;
};
ResultsTableFile ReadResultsTable(std::string_view tableFile);

// The output columns of the first run that left an output file.
std::vector<std::string> RunOutputColumns(const ParamTable& table);

// How a run is named in a legend and a results table: "TAU=10, TAMB=20".
std::string RunLabel(const ParamTable& table, int run);

// The runs to take, 1-based and inclusive.
struct RunSpan {
  int first = 1;
  int last = 1;
};

// One column of every run's output in one plot, a series per run, coloured
// in turn and named by the run's values. At most 50 runs: more gives the
// first 50 and a notice. Runs without an output file or without the column
// are skipped and listed in `missing`.
struct CompareResult {
  std::optional<Plot> plot;
  std::optional<Notice> notice;  // an error when plot is empty, else information
  std::vector<int> missing;
};
struct CompareRequest {
  std::string column;           // the Y column's name, in any case
  std::string xColumn;          // empty: the file's first column
  std::optional<RunSpan> runs;  // default: every run
  int plotNumber = 1;
};
CompareResult CompareRuns(const ParamTable& table, const CompareRequest& request);

enum class Statistic { kLast, kMinimum, kMaximum, kMean, kIntegral };
std::optional<Statistic> StatisticNamed(std::string_view name);  // last, min, max, mean, integral
std::string StatisticName(Statistic statistic);

// A statistic of y over the rows; the integral is over x by the trapezoid
// rule. Nothing for no rows.
std::optional<double> ComputeStatistic(const std::vector<double>& x, const std::vector<double>& y, Statistic statistic);

struct ColumnStatistic {
  std::string column;
  Statistic statistic = Statistic::kLast;
};

// One row per run: its number, the varied values, then each statistic
// (empty where the run left no output or the column is missing).
struct RunResultRow {
  int run = 0;
  std::vector<double> variables;
  std::vector<std::optional<double>> statistics;
};
struct ResultsTable {
  std::vector<std::string> variableNames;
  std::vector<std::string> statisticNames;  // "NAME:STAT"
  std::vector<RunResultRow> rows;
  std::vector<int> missing;  // runs without an output file
};
struct CollectResult {
  std::optional<ResultsTable> results;
  std::optional<Notice> notice;
};
CollectResult CollectResults(const ParamTable& table, const std::vector<ColumnStatistic>& requests);

// Parses "NAME:STAT[,NAME:STAT...]"; nothing for a malformed list.
std::optional<std::vector<ColumnStatistic>> ParseColumnStatistics(std::string_view text);

// The results as comma-separated values with a header row; empty cells for
// missing values, names quoted when they need it.
std::string ResultsCsv(const ResultsTable& results);

// A statistic against one varied variable, one point per run that has it,
// in run order, as a plot of one series.
std::optional<Plot> ResponsePlot(const ResultsTable& results, int variable, int statistic, int plotNumber);

}  // namespace velmoran
