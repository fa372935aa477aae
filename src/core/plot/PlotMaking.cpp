/*
 * Builds a plot from a ColumnTable. ResolveRowRange turns the row boxes' text into a valid range.
 * ProposeXAxis and ProposeYAxis round the chosen columns' limits through ProposeAxis. AddSeries
 * copies the chosen rows into a new series slot and keeps the record's series count equal to the
 * number of value arrays. MakeNewPlot combines these: caption, axes and then one series per Y
 * column, returning nothing if any series fails. DrawnSymbol and PlotColourRgb map stored style
 * numbers to drawing values.
 */
#include "core/plot/PlotMaking.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/common/NumberFormat.h"
#include "core/common/TextUtils.h"

namespace velmoran {
namespace {

std::optional<int> WholeNumber(std::string_view text) {
  const auto value = ReadNumber(text);
  // Values beyond 2E9 are refused so that the int cast stays in range; "3.7" becomes 3, since
  // trunc cuts toward zero.
  if (!value || !std::isfinite(*value) || std::fabs(*value) > 2.0E9) return std::nullopt;
  return static_cast<int>(std::trunc(*value));
}

std::string Label(const std::string& name, const std::string& units) {
  return CutText(name + " " + units, kAxisLabelLength);
}

// The value a range box gives back after showing the proposal.
double Shown(double value, int decimals) { return ReadNumber(AxisValueText(value, decimals)).value_or(value); }

}  // namespace

std::optional<RowRange> ResolveRowRange(std::string_view fromText, std::string_view toText, int rowCount) {
  const auto to = WholeNumber(toText);
  if (!to) return std::nullopt;
  // A missing or unreadable "to" text gives no range at all, while a bad "from" text falls back to
  // row 1.
  rowCount = std::max(rowCount, 1);
  RowRange range;
  const auto from = WholeNumber(fromText);
  range.first = from && *from >= 1 ? *from : 1;
  // A first row past the end would leave a negative point count.
  range.first = std::min(range.first, rowCount);
  // A "to" past the end, or not above the first row, takes the last row. With 100 rows, "200" to
  // "50" gives 100..100, and "" to "0" gives 1..100.
  range.last = *to > rowCount || *to <= range.first ? rowCount : *to;
  return range;
}

std::optional<Notice> AddSeries(Plot& plot, const ColumnTable& table, const SeriesChoice& choice) {
  if (plot.SeriesCount() >= kMaxSeries) {
    return Notice{"A plot holds at most " + std::to_string(kMaxSeries) + " curves.", kNoticeError, true};
  }
  const auto columns = static_cast<int>(table.values.size());
  if (choice.xColumn < 0 || choice.xColumn >= columns || choice.yColumn < 0 || choice.yColumn >= columns) {
    return Notice{"No such column in " + table.fileName, kNoticeError, true};
  }
  // Both ends are clamped into the table with last never before first. Rows are 1-based and
  // inclusive: rows 2..5 copy indices 1..4, which is 4 points.
  const int first = std::clamp(choice.rows.first, 1, std::max(table.rowCount, 1));
  const int last = std::clamp(choice.rows.last, first, std::max(table.rowCount, first));
  const auto begin = static_cast<std::size_t>(first - 1);
  // The end is also capped by the stored length of the first column, which the column check above
  // guarantees exists.
  const auto end = std::min(static_cast<std::size_t>(last), table.values[0].size());

  PlotSeriesValues values;
  const auto& xs = table.values[static_cast<std::size_t>(choice.xColumn)];
  const auto& ys = table.values[static_cast<std::size_t>(choice.yColumn)];
  if (begin < end) {
    values.x.assign(xs.begin() + static_cast<std::ptrdiff_t>(begin), xs.begin() + static_cast<std::ptrdiff_t>(end));
    values.y.assign(ys.begin() + static_cast<std::ptrdiff_t>(begin), ys.begin() + static_cast<std::ptrdiff_t>(end));
  }

  const int k = plot.SeriesCount();
  // The new series takes the next free slot. The kMaxSeries check above keeps this index within
  // the series array.
  SeriesRecord& s = plot.record.series[static_cast<std::size_t>(k)];
  s = SeriesRecord{};
  s.pointCount = static_cast<std::int32_t>(values.x.size());
  s.rowCount = table.rowCount;
  s.rowRangeFlag = 0;
  s.number = k + 1;
  s.xColumn = choice.xColumn;
  s.yColumn = choice.yColumn;
  const auto name = [&](const std::vector<std::string>& list, int c) {
    return c < static_cast<int>(list.size()) ? CutText(list[static_cast<std::size_t>(c)], kColumnNameLength)
                                             : std::string();
  };
  s.xName = name(table.names, choice.xColumn);
  s.yName = name(table.names, choice.yColumn);
  s.xUnits = name(table.units, choice.xColumn);
  s.yUnits = name(table.units, choice.yColumn);
  s.firstRow = first;
  s.lastRow = last;
  s.lineStyle = choice.lineStyle;
  s.symbol = choice.symbol;
  s.colour = choice.colour;
  s.smoothing = choice.smoothing ? 1 : 0;
  // Only the first series sets the axis labels, from its column name and units.
  if (s.number == 1) {
    plot.record.xLabel = Label(s.xName, s.xUnits);
    plot.record.yLabel = Label(s.yName, s.yUnits);
  }
  plot.values.push_back(std::move(values));
  // Updated after the push so that the count always equals the number of value arrays.
  plot.record.seriesCount = static_cast<std::int32_t>(plot.values.size());
  return std::nullopt;
}

AxisProposal ProposeXAxis(const ColumnTable& table, int xColumn) {
  if (xColumn < 0 || xColumn >= static_cast<int>(table.minimum.size())) return {};
  const auto c = static_cast<std::size_t>(xColumn);
  return ProposeAxis(table.minimum[c], table.maximum[c]);
}

AxisProposal ProposeYAxis(const ColumnTable& table, const std::vector<int>& yColumns) {
  // The limits start far outside any real data, so the first valid column replaces them. With no
  // valid column the inverted pair reaches ProposeAxis, which returns it unrounded.
  double low = 1.0E60, high = -1.0E60;
  for (int y : yColumns) {
    if (y < 0 || y >= static_cast<int>(table.minimum.size())) continue;
    low = std::min(low, table.minimum[static_cast<std::size_t>(y)]);
    high = std::max(high, table.maximum[static_cast<std::size_t>(y)]);
  }
  return ProposeAxis(low, high);
}

std::string NewPlotCaption(int plotNumber, std::string_view fileName) {
  return "Plot " + std::to_string(plotNumber) + ": from " + std::string(fileName);
}

int AdvanceSymbol(int chooser, int offset) { return chooser == 0 ? 0 : chooser + offset; }
int AdvanceColour(int chooser, int offset) { return chooser + offset; }

NewPlotResult MakeNewPlot(const ColumnTable& table, const NewPlotRequest& request) {
  if (request.yColumns.empty()) return {std::nullopt, Notice{"No Y column chosen.", kNoticeError, true}};
  if (request.yColumns.size() > static_cast<std::size_t>(kMaxSeries)) {
    return {std::nullopt,
            Notice{"A plot holds at most " + std::to_string(kMaxSeries) + " curves.", kNoticeError, true}};
  }
  Plot plot;
  std::string name = table.fileName;
  const std::size_t slash = name.find_last_of("/\\");
  // The caption names the file without its folder; either slash kind ends the folder part.
  if (slash != std::string::npos) name.erase(0, slash + 1);
  plot.caption = NewPlotCaption(request.plotNumber, name);
  PlotRecord& r = plot.record;
  const AxisProposal x = ProposeXAxis(table, request.xColumn);
  const AxisProposal y = ProposeYAxis(table, request.yColumns);
  // The stored limits are the values the range boxes show, so reading a box back yields the same
  // number.
  r.xMin = Shown(x.min, x.decimals);
  r.xMax = Shown(x.max, x.decimals);
  r.yMin = Shown(y.min, y.decimals);
  r.yMax = Shown(y.max, y.decimals);
  r.xTicks = 5;
  r.yTicks = 5;
  // The proposed tick count is used only when ProposeAxis rounded the range; otherwise it stays 5.
  if (x.rounded) r.xTicks = x.count;
  if (y.rounded) r.yTicks = y.count;
  r.xDecimals = static_cast<std::int16_t>(x.decimals);
  r.yDecimals = static_cast<std::int16_t>(y.decimals);
  r.legend = request.legend ? 1 : 0;
  // Without a row range the series take every row of the table.
  const RowRange rows = request.rows.value_or(RowRange{1, std::max(table.rowCount, 1)});
  for (std::size_t i = 0; i < request.yColumns.size(); ++i) {
    SeriesChoice choice;
    choice.xColumn = request.xColumn;
    choice.yColumn = request.yColumns[i];
    choice.rows = rows;
    choice.lineStyle = 1;
    choice.symbol = AdvanceSymbol(0, static_cast<int>(i));
    // Series i gets colour index i, so the curves differ in colour.
    choice.colour = AdvanceColour(0, static_cast<int>(i));
    if (auto notice = AddSeries(plot, table, choice)) return {std::nullopt, std::move(notice)};
  }
  return {std::move(plot), std::nullopt};
}

int DrawnSymbol(int symbol) {
  if (symbol <= 0) return 0;
  // Symbols above 15 wrap around to 1..15: 16 becomes 1, and 17 becomes 2.
  return symbol > 15 ? (symbol - 1) % 15 + 1 : symbol;
}

unsigned PlotColourRgb(int index) {
  static constexpr std::array<unsigned, 16> kColours = {0x000000, 0x0000FF, 0xFF0000, 0x008000, 0x800080, 0x800000,
                                                        0xFFFF00, 0x00FF00, 0x808000, 0x00FFFF, 0x808080, 0xFF00FF,
                                                        0x000080, 0x008080, 0xC0C0C0, 0xFFFF00};
  // An index outside the table gives 0x000000.
  return index >= 0 && index < 16 ? kColours[static_cast<std::size_t>(index)] : 0x000000;
}

}  // namespace velmoran
