/*
 * Reads each run's output back through the table's deck and turns it into comparisons and
 * statistics. RunOutputFile finds a run's plot or output file from the deck's ASSIGN lines as
 * rewritten for that run, and falls back to names made from the run deck. RunOutput reads that
 * file into columns. CompareRuns overlays one column from a span of runs in one plot.
 * CollectResults reduces named columns of every run through ComputeStatistic into a results table,
 * which ResultsCsv writes as text and ResponsePlot draws against one variable.
 * ParseColumnStatistics and StatisticNamed turn "column:statistic" text into requests.
 */
#include "core/table/RunResults.h"

#include <algorithm>
#include <cmath>

#include "core/common/Files.h"
#include "core/common/NumberFormat.h"
#include "core/common/TextUtils.h"
#include "core/formdeck/DirectiveFields.h"
#include "core/plot/PlotAxis.h"
#include "core/plot/PlotMaking.h"
#include "core/table/RunDecks.h"
#include "core/table/TableFile.h"

namespace velmoran {

namespace {

constexpr int kColoursInTurn = 15;  // every plot colour but the last, a second yellow

bool IsAbsolute(std::string_view path) {
  // A leading separator or a drive letter such as "C:" makes a path absolute; anything else is
  // joined to the deck's folder.
  return (!path.empty() && IsSeparator(path[0])) || (path.size() >= 2 && path[1] == ':');
}

// 0 for a ".PLT" file, 1 for ".O*" (never the engine's own SOLVIK.OUT), -1 for anything else.
int PlotFileRank(std::string_view path) {
  // A lower rank wins, so a .PLT file is preferred to any .O* file.
  if (SameTextUpper(FileNameOf(path), "SOLVIK.OUT")) return -1;
  const std::string ext = ExtensionOf(path);
  if (ext == ".PLT") return 0;
  if (StartsWith(ext, ".O")) return 1;
  return -1;
}

int ColumnNamed(const ColumnTable& table, std::string_view name) {
  // An exact match wins over a match in another case, so of "T" and "t" the one asked for is
  // taken; -1 when neither exists.
  for (std::size_t i = 0; i < table.names.size(); ++i)
    if (table.names[i] == name) return static_cast<int>(i);
  for (std::size_t i = 0; i < table.names.size(); ++i)
    if (SameTextUpper(table.names[i], name)) return static_cast<int>(i);
  return -1;
}

// The run's output read into columns; nothing when the run left none.
std::optional<ColumnTable> RunOutput(const std::vector<std::string>& deckLines, const ParamTable& table, int run) {
  const auto file = RunOutputFile(deckLines, table.deckName.Text(), run);
  if (!file) return std::nullopt;
  ColumnTable columns = ReadPlt(*file);
  // A file that cannot be read, or one with no columns, counts as no output.
  if (columns.notice || columns.columnCount == 0) return std::nullopt;
  // The plot reader shows a file of names and units alone (a run that failed
  // before its first step) as one row of zeros; for results that is no row.
  if (columns.noDataRows) return std::nullopt;
  return columns;
}

Notice DeckMissing(const ParamTable& table) {
  return Notice{"File " + table.deckName.Text() + " which is used by this table was not found.", kNoticeError, true};
}

}  // namespace

std::optional<std::string> RunOutputFile(const std::vector<std::string>& deckLines, std::string_view deckName,
                                         int run) {
  const DeckStem stem = DeckStemOf(deckName);
  const std::string folder = DirectoryOf(deckName);
  const std::string suffix = RunSuffix(run);
  // Example: base name BEAM and run 3 give the suffix "2", so only ASSIGN names starting with
  // BEAM2. are taken.
  const std::string runBase = UpperText(stem.baseName + suffix) + ".";
  std::optional<std::string> found;
  int foundRank = 2;
  for (const std::string& line : deckLines) {
    // An empty variable list means only the ASSIGN names change, as they do in the run deck; the
    // line is then parsed.
    const BoundLine bound = ReadBoundLine(RunDeckLine(line, stem.baseName, suffix, {}), 0);
    if (bound.shape != BoundLine::Shape::kAssign) continue;
    // Only the names that carry the run's number belong to this run alone.
    if (!StartsWith(UpperText(FileNameOf(bound.file)), runBase)) continue;
    const int rank = PlotFileRank(bound.file);
    // The starting rank 2 admits both kinds. Once a .PLT exists, later .O* lines and later .PLT
    // lines are skipped.
    if (rank < 0 || rank >= foundRank) continue;
    const std::string path = IsAbsolute(bound.file) ? bound.file : JoinPath(folder, bound.file);
    // Only files that exist count, so a missing .PLT lets an existing .O* file win.
    if (auto file = FindPathAnyCase(path)) {
      found = file;
      foundRank = rank;
    }
  }
  if (found) return found;
  // Without such ASSIGN lines the engine names its files after the run deck.
  for (const char* extension : {".PLT", ".OUT"})
    if (auto file = FindPathAnyCase(stem.stem + suffix + extension)) return file;
  return std::nullopt;
}

ResultsTableFile ReadResultsTable(std::string_view tableFile) {
  TableReadResult read = ReadTableFile(tableFile);
  if (!read.table) return {std::nullopt, read.notice};
  const TableDeck deck = ResolveTableDeck(tableFile, read.table->deckName.Text());
  // The deck that ResolveTableDeck settles on replaces the stored name, so later reads use it. Its
  // notice is returned alongside the table.
  if (deck.deckName != read.table->deckName.Text()) read.table->deckName.SetText(deck.deckName);
  return {std::move(read.table), deck.notice};
}

std::vector<std::string> RunOutputColumns(const ParamTable& table) {
  const auto deckLines = ReadTextLines(table.deckName.Text());
  if (!deckLines) return {};
  for (int run = 1; run <= table.Runs(); ++run)
    if (auto columns = RunOutput(*deckLines, table, run)) return columns->names;
  return {};
}

std::string RunLabel(const ParamTable& table, int run) {
  std::string label;
  for (const TableColumn& column : table.columns) {
    if (!label.empty()) label += ", ";
    const double value = column.Value(run);
    label += TrimSpaces(column.name.Text(), std::string::npos) + "=" +
             (value >= TABLE_BLANK ? "" : ShortestNumberText(value));
  }
  return label;
}

CompareResult CompareRuns(const ParamTable& table, const CompareRequest& request) {
  CompareResult result;
  const auto deckLines = ReadTextLines(table.deckName.Text());
  if (!deckLines) {
    result.notice = DeckMissing(table);
    return result;
  }
  // With no span given, all runs are used, clamped to 1..Runs: {0, 50} on a 10-run table becomes
  // 1..10.
  RunSpan span = request.runs.value_or(RunSpan{1, table.Runs()});
  span.first = std::max(span.first, 1);
  span.last = std::min(span.last, table.Runs());
  if (span.first > span.last) {
    result.notice = Notice{"The table has no runs in that range.", kNoticeError, true};
    return result;
  }
  // This notice only informs. The plot is still made from the cut span, unless a later error
  // notice replaces it.
  if (span.last - span.first + 1 > kMaxSeries) {
    result.notice =
        Notice{"A plot holds at most " + std::to_string(kMaxSeries) + " curves: runs " + std::to_string(span.first) +
                   " to " + std::to_string(span.first + kMaxSeries - 1) + " are drawn.",
               kNoticeInformation, true};
    span.last = span.first + kMaxSeries - 1;
  }

  Plot plot;
  // The sentinels make the first series drawn set all four bounds.
  double xLow = 1e60, xHigh = -1e60, yLow = 1e60, yHigh = -1e60;
  std::string xUnits, fileName;
  for (int run = span.first; run <= span.last; ++run) {
    const auto columns = RunOutput(*deckLines, table, run);
    const int y = columns ? ColumnNamed(*columns, request.column) : -1;
    // An empty x name uses column 0. A run that lacks either column, or has no output, is listed
    // as missing and drawn not at all.
    const int x = !columns ? -1 : request.xColumn.empty() ? 0 : ColumnNamed(*columns, request.xColumn);
    if (y < 0 || x < 0) {
      result.missing.push_back(run);
      continue;
    }
    SeriesChoice choice;
    choice.xColumn = x;
    choice.yColumn = y;
    // Rows run from 1 to rowCount, and never fewer than one.
    choice.rows = RowRange{1, std::max(columns->rowCount, 1)};
    // Colours go round in turn, so the 16th curve drawn reuses the first colour.
    choice.colour = plot.SeriesCount() % kColoursInTurn;
    if (auto notice = AddSeries(plot, *columns, choice)) {
      result.notice = notice;
      return result;
    }
    SeriesRecord& series = plot.record.series[static_cast<std::size_t>(plot.SeriesCount() - 1)];
    // The series just added is the last one. Its name becomes the run's values, so the legend
    // tells runs apart.
    series.yName = CutText(RunLabel(table, run), kColumnNameLength);
    const auto xi = static_cast<std::size_t>(x), yi = static_cast<std::size_t>(y);
    xLow = std::min(xLow, columns->minimum[xi]);
    xHigh = std::max(xHigh, columns->maximum[xi]);
    yLow = std::min(yLow, columns->minimum[yi]);
    yHigh = std::max(yHigh, columns->maximum[yi]);
    // The axis labels come from the first run drawn.
    if (plot.SeriesCount() == 1) {
      plot.record.xLabel = CutText(columns->names[xi], kAxisLabelLength);
      plot.record.yLabel = CutText(columns->names[yi], kAxisLabelLength);
    }
  }
  if (plot.SeriesCount() == 0) {
    result.notice =
        Notice{"No run of the table has an output file with the column " + request.column + ".", kNoticeError, true};
    return result;
  }
  PlotRecord& r = plot.record;
  const AxisProposal xp = ProposeAxis(xLow, xHigh);
  const AxisProposal yp = ProposeAxis(yLow, yHigh);
  r.xMin = xp.min;
  r.xMax = xp.max;
  r.yMin = yp.min;
  r.yMax = yp.max;
  // An axis that could not be rounded gets 5 ticks.
  r.xTicks = xp.rounded ? xp.count : 5;
  r.yTicks = yp.rounded ? yp.count : 5;
  r.xDecimals = static_cast<std::int16_t>(xp.decimals);
  r.yDecimals = static_cast<std::int16_t>(yp.decimals);
  r.legend = 1;
  plot.caption = "Plot " + std::to_string(request.plotNumber) + ": " + request.column + " across " +
                 FileNameOf(table.fileName.empty() ? table.deckName.Text() : table.fileName);
  result.plot = std::move(plot);
  return result;
}

std::optional<Statistic> StatisticNamed(std::string_view name) {
  const std::string upper = UpperText(name);
  // Names compare in any case, so "Mean" and "MEAN" both give kMean.
  if (upper == "LAST") return Statistic::kLast;
  if (upper == "MIN") return Statistic::kMinimum;
  if (upper == "MAX") return Statistic::kMaximum;
  if (upper == "MEAN") return Statistic::kMean;
  if (upper == "INTEGRAL") return Statistic::kIntegral;
  return std::nullopt;
}

std::string StatisticName(Statistic statistic) {
  switch (statistic) {
    case Statistic::kLast: return "last";
    case Statistic::kMinimum: return "min";
    case Statistic::kMaximum: return "max";
    case Statistic::kMean: return "mean";
    case Statistic::kIntegral: return "integral";
  }
  return "";
}

std::optional<double> ComputeStatistic(const std::vector<double>& x, const std::vector<double>& y,
                                       Statistic statistic) {
  // Empty y gives no value, and so does an integral with one point.
  if (y.empty()) return std::nullopt;
  switch (statistic) {
    case Statistic::kLast: return y.back();
    case Statistic::kMinimum: return *std::min_element(y.begin(), y.end());
    case Statistic::kMaximum: return *std::max_element(y.begin(), y.end());
    case Statistic::kMean: {
      double sum = 0;
      for (double v : y) sum += v;
      return sum / static_cast<double>(y.size());
    }
    case Statistic::kIntegral: {
      double sum = 0;
      const std::size_t n = std::min(x.size(), y.size());
      // The integral is the trapezoid rule over the pairs both vectors have. x {0,1,2} and y
      // {0,2,2} give 1*(0+2)/2 + 1*(2+2)/2 = 3.
      for (std::size_t i = 1; i < n; ++i) sum += (x[i] - x[i - 1]) * (y[i] + y[i - 1]) / 2;
      return sum;
    }
  }
  return std::nullopt;
}

CollectResult CollectResults(const ParamTable& table, const std::vector<ColumnStatistic>& requests) {
  CollectResult result;
  const auto deckLines = ReadTextLines(table.deckName.Text());
  if (!deckLines) {
    result.notice = DeckMissing(table);
    return result;
  }
  ResultsTable results;
  for (const TableColumn& column : table.columns)
    results.variableNames.push_back(TrimSpaces(column.name.Text(), std::string::npos));
  for (const ColumnStatistic& request : requests)
    results.statisticNames.push_back(request.column + ":" + StatisticName(request.statistic));
  for (int run = 1; run <= table.Runs(); ++run) {
    RunResultRow row;
    row.run = run;
    // Every run keeps its variable values, even one with no output.
    for (const TableColumn& column : table.columns) row.variables.push_back(column.Value(run));
    const auto columns = RunOutput(*deckLines, table, run);
    if (!columns) results.missing.push_back(run);
    for (const ColumnStatistic& request : requests) {
      const int y = columns ? ColumnNamed(*columns, request.column) : -1;
      if (y < 0) {
        // An empty value keeps each statistic in line with its position in statisticNames.
        row.statistics.emplace_back();
        continue;
      }
      row.statistics.push_back(
          ComputeStatistic(columns->values[0], columns->values[static_cast<std::size_t>(y)], request.statistic));
    }
    results.rows.push_back(std::move(row));
  }
  // A name that no output has (a typing error) would give an empty column and
  // no word; runs without output at all are listed as missing instead.
  if (results.missing.size() < results.rows.size())
    for (std::size_t i = 0; i < requests.size(); ++i)
      if (std::none_of(results.rows.begin(), results.rows.end(),
                       [i](const RunResultRow& row) { return row.statistics[i].has_value(); })) {
        // A request fails only when no run answers it. When every run lacks output, the runs are
        // listed as missing and no notice is given.
        result.notice = Notice{"No run of the table has an output file with the column " + requests[i].column + ".",
                               kNoticeError, true};
        return result;
      }
  result.results = std::move(results);
  return result;
}

std::optional<std::vector<ColumnStatistic>> ParseColumnStatistics(std::string_view text) {
  std::vector<ColumnStatistic> list;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // Without a comma the item runs to the end. An empty item, such as one from a trailing comma,
    // makes the whole text fail.
    const std::string item = TrimSpaces(text.substr(start, comma - start), std::string::npos);
    // Splitting at the last colon lets a column name hold colons: "a:b:max" asks for column "a:b".
    const std::size_t colon = item.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    const auto statistic = StatisticNamed(item.substr(colon + 1));
    if (!statistic) return std::nullopt;
    list.push_back({TrimSpaces(item.substr(0, colon), std::string::npos), *statistic});
    if (comma == std::string_view::npos) return list;
    start = comma + 1;
  }
}

std::string ResultsCsv(const ResultsTable& results) {
  std::string csv = "run";
  for (const std::string& name : results.variableNames) csv += "," + CsvField(name);
  for (const std::string& name : results.statisticNames) csv += "," + CsvField(name);
  csv += "\r\n";
  for (const RunResultRow& row : results.rows) {
    csv += std::to_string(row.run);
    // Blank variables and missing statistics both leave empty fields, so every row has the
    // header's field count.
    for (double v : row.variables) csv += "," + (v >= TABLE_BLANK ? std::string() : ShortestNumberText(v));
    for (const auto& v : row.statistics) csv += "," + (v ? ShortestNumberText(*v) : std::string());
    csv += "\r\n";
  }
  return csv;
}

std::optional<Plot> ResponsePlot(const ResultsTable& results, int variable, int statistic, int plotNumber) {
  if (variable < 0 || variable >= static_cast<int>(results.variableNames.size()) || statistic < 0 ||
      statistic >= static_cast<int>(results.statisticNames.size()))
    return std::nullopt;
  ColumnTable columns;
  columns.columnCount = 2;
  columns.names = {CutText(results.variableNames[static_cast<std::size_t>(variable)], kColumnNameLength),
                   CutText(results.statisticNames[static_cast<std::size_t>(statistic)], kColumnNameLength)};
  columns.units = {"", ""};
  columns.values.resize(2);
  for (const RunResultRow& row : results.rows) {
    const double x = row.variables[static_cast<std::size_t>(variable)];
    const auto& y = row.statistics[static_cast<std::size_t>(statistic)];
    // Runs with a blank variable or no statistic are left out; with none left, there is no plot.
    if (!y || x >= TABLE_BLANK) continue;
    columns.values[0].push_back(x);
    columns.values[1].push_back(*y);
  }
  if (columns.values[0].empty()) return std::nullopt;
  columns.rowCount = static_cast<std::int32_t>(columns.values[0].size());
  // Each column's range is filled in as a read file would carry it.
  for (const auto& values : columns.values) {
    columns.minimum.push_back(*std::min_element(values.begin(), values.end()));
    columns.maximum.push_back(*std::max_element(values.begin(), values.end()));
  }
  columns.fileName = "results";
  NewPlotRequest request;
  request.xColumn = 0;
  request.yColumns = {1};
  request.plotNumber = plotNumber;
  NewPlotResult made = MakeNewPlot(columns, request);
  if (!made.plot) return std::nullopt;
  made.plot->caption = "Plot " + std::to_string(plotNumber) + ": " +
                       results.statisticNames[static_cast<std::size_t>(statistic)] + " against " +
                       results.variableNames[static_cast<std::size_t>(variable)];
  // Each run is one point, so a symbol marks each point on the curve.
  made.plot->record.series[0].symbol = 1;  // runs are points: mark each one
  return made.plot;
}

}  // namespace velmoran
