/*
 * Stores the modification dialog's values into a PlotRecord, removes series from a plot, and
 * writes a plot's values as CSV. ApplyPlotModification hands each range and tick box to StoreBound
 * or StoreTicks, which either write the field or record the refusal in the shared ModifyResult
 * that the caller receives. DeletePlotSeries keeps record.series and values aligned by index.
 */
#include "core/plot/PlotModify.h"

#include <algorithm>
#include <cmath>

#include "core/common/Files.h"
#include "core/common/NumberCheck.h"
#include "core/common/NumberFormat.h"
#include "core/common/TextUtils.h"

namespace velmoran {
namespace {

// Only finite values within ±2e9 are taken, so the cast fits an int; the fraction is cut toward
// zero, so "3.7" gives 3 and "-2.5" gives -2.
std::optional<int> WholeNumber(std::string_view text) {
  const auto value = ReadNumber(text);
  if (!value || !std::isfinite(*value) || std::fabs(*value) > 2.0E9) return std::nullopt;
  return static_cast<int>(std::trunc(*value));
}

// One range bound: kind 0 takes any number, kind 1 one above `low`.
bool StoreBound(const std::string& text, int kind, double low, bool logarithmic, double& into, ModifyField field,
                ModifyResult& result) {
  const NumberCheck check = CheckNumberEdit(text, kind, low, 0.0);
  if (!check.ok) {
    result.refused = field;
    result.notice = check.notice;
    return false;
  }
  // A bound that passed the number check but is zero or negative is refused here with no notice
  // set.
  if (logarithmic && check.value <= 0) {
    result.refused = field;
    return false;
  }
  into = check.value;
  return true;
}

// A zero or fractional count would leave no ticks to walk.
bool StoreTicks(const std::string& text, std::int32_t& into, ModifyField field, ModifyResult& result) {
  // The 1..100 range is left to CheckNumberEdit; the trunc comparison then refuses a value such as
  // 2.5, which that range check would let through.
  const NumberCheck check = CheckNumberEdit(text, 6, 1, 100);
  if (!check.ok || check.value != std::trunc(check.value)) {
    result.refused = field;
    result.notice = check.notice;
    return false;
  }
  into = static_cast<std::int32_t>(check.value);
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

std::string Heading(const std::string& name, const std::string& units) {
  std::string text(Trimmed(name));
  const std::string_view u = Trimmed(units);
  if (!u.empty()) text += " [" + std::string(u) + "]";
  return CsvField(text);
}

}  // namespace

ModifyResult ApplyPlotModification(PlotRecord& record, const PlotModification& change) {
  ModifyResult result;
  // Legend, labels and gridlines are stored before any check, so they stay even when a later bound
  // is refused.
  record.legend = change.legend ? 1 : 0;
  record.xLabel = CutText(change.xLabel, kAxisLabelLength);
  record.yLabel = CutText(change.yLabel, kAxisLabelLength);
  record.xGrid = change.xGrid ? 1 : 0;
  record.yGrid = change.yGrid ? 1 : 0;

  // The || chain stops at the first refusal. Each maximum is checked against the minimum that the
  // call before it has just stored, so minX "5" with maxX "3" refuses MaxX.
  if (!StoreBound(change.minX, 0, 0, change.xLog, record.xMin, ModifyField::MinX, result) ||
      !StoreBound(change.maxX, 1, record.xMin, change.xLog, record.xMax, ModifyField::MaxX, result) ||
      !StoreBound(change.minY, 0, 0, change.yLog, record.yMin, ModifyField::MinY, result) ||
      !StoreBound(change.maxY, 1, record.yMin, change.yLog, record.yMax, ModifyField::MaxY, result) ||
      !StoreTicks(change.ticksX, record.xTicks, ModifyField::TicksX, result) ||
      !StoreTicks(change.ticksY, record.yTicks, ModifyField::TicksY, result)) {
    return result;
  }
  record.xLog = change.xLog ? 1 : 0;
  record.yLog = change.yLog ? 1 : 0;
  record.xFixed = change.xFixed ? 1 : 0;
  record.yFixed = change.yFixed ? 1 : 0;
  record.xDecimals = static_cast<std::int16_t>(std::clamp(change.xDecimals, 0, 9));
  record.yDecimals = static_cast<std::int16_t>(std::clamp(change.yDecimals, 0, 9));

  // A series index outside the stored series leaves every series untouched, and the result stays
  // accepted.
  if (change.series < 0 || change.series >= std::min(record.seriesCount, kMaxSeries)) return result;
  SeriesRecord& s = record.series[static_cast<std::size_t>(change.series)];
  if (s.rowRangeFlag != 0) {
    const auto from = WholeNumber(change.fromRow);
    // With rowCount 100: from "0" or "abc" gives 1; to "150", or any value not above the new first
    // row, gives 100; an unreadable to text leaves lastRow unchanged.
    s.firstRow = from && *from >= 1 ? *from : 1;
    if (const auto to = WholeNumber(change.toRow)) s.lastRow = *to > s.rowCount || *to <= s.firstRow ? s.rowCount : *to;
  }
  s.lineStyle = change.lineStyle;
  s.symbol = change.symbol;
  s.colour = change.colour;
  s.smoothing = change.smoothing ? 1 : 0;
  return result;
}

bool DeletePlotSeries(Plot& plot, int index) {
  const int count = plot.SeriesCount();
  // The count comes from values, not record.seriesCount; a lone series or an index out of range
  // changes nothing.
  if (count <= 1 || index < 0 || index >= count) return false;
  auto& series = plot.record.series;
  for (int k = index; k + 1 < count; ++k) series[static_cast<std::size_t>(k)] = series[static_cast<std::size_t>(k + 1)];
  // The vacated last slot is reset to a default SeriesRecord before seriesCount drops, so no copy
  // of the moved series remains past the count.
  series[static_cast<std::size_t>(count - 1)] = SeriesRecord{};
  plot.values.erase(plot.values.begin() + index);
  plot.record.seriesCount = count - 1;
  return true;
}

std::string RangeBoxText(double value, bool fixed, int decimals) {
  const std::string text =
      FormatNumber(NumberFormat{fixed, static_cast<std::int16_t>(std::clamp(decimals, 0, 9))}, value);
  // Example: 0.123 in fixed notation with 1 decimal formats as "0.1", which reads back as 0.1 and
  // not 0.123, so the shortest exact text "0.123" is shown instead.
  if (ReadNumber(text) == value) return text;
  return ShortestNumberText(value);
}

std::string SeriesTitle(const SeriesRecord& series) {
  return std::string(Trimmed(series.yName)) + " vs. " + std::string(Trimmed(series.xName));
}

std::string PlotSeriesCsv(const Plot& plot) {
  std::string csv;
  std::size_t rows = 0;
  for (int k = 0; k < plot.SeriesCount(); ++k) {
    const SeriesRecord& s = plot.record.series[static_cast<std::size_t>(k)];
    if (k > 0) csv += ',';
    csv += Heading(s.xName, s.xUnits) + ',' + Heading(s.yName, s.yUnits);
    // rows becomes the length of the longest X or Y vector over all series, so every series gets
    // the same number of lines.
    rows = std::max(
        {rows, plot.values[static_cast<std::size_t>(k)].x.size(), plot.values[static_cast<std::size_t>(k)].y.size()});
  }
  csv += "\r\n";
  for (std::size_t i = 0; i < rows; ++i) {
    for (int k = 0; k < plot.SeriesCount(); ++k) {
      const PlotSeriesValues& v = plot.values[static_cast<std::size_t>(k)];
      if (k > 0) csv += ',';
      // A shorter series leaves its cells empty.
      if (i < v.x.size()) csv += ShortestNumberText(v.x[i]);
      csv += ',';
      if (i < v.y.size()) csv += ShortestNumberText(v.y[i]);
    }
    csv += "\r\n";
  }
  return csv;
}

std::optional<Notice> WritePlotCsv(std::string_view path, const Plot& plot) {
  const auto error = SaveFileAtomically(path, PlotSeriesCsv(plot));
  if (error) return Notice{*error, kNoticeError, true};
  return std::nullopt;
}

}  // namespace velmoran
