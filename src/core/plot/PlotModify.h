#pragma once

#include <optional>
#include <string>

#include "core/common/Notice.h"
#include "core/plot/PlotRecord.h"

namespace velmoran {

// What the modification dialog holds when OK is pressed: the texts of its
// boxes as typed and the state of its other controls.
struct PlotModification {
  bool legend = false;
  std::string xLabel, yLabel;
  bool xGrid = false, yGrid = false;
  std::string minX, maxX, minY, maxY;
  std::string ticksX, ticksY;
  bool xLog = false, yLog = false;
  bool xFixed = true, yFixed = true;
  int xDecimals = 1, yDecimals = 1;
  int series = 0;  // 0-based: the series shown in the choosers
  std::string fromRow, toRow;
  int lineStyle = 1, symbol = 0, colour = 0;
  bool smoothing = false;
};

// The box whose value was refused; every value before it has been stored.
enum class ModifyField { None, MinX, MaxX, MinY, MaxY, TicksX, TicksY };

struct ModifyResult {
  ModifyField refused = ModifyField::None;
  std::optional<Notice> notice;  // none for a bound refused on a logarithmic axis (a beep only)

  bool Accepted() const { return refused == ModifyField::None; }
};

// Stores the dialog's values into the record in the dialog's order: legend,
// titles (cut to 30 characters) and gridlines; the four range bounds, each
// checked (a maximum must exceed its minimum, a logarithmic axis takes only
// positive bounds); the tick counts (whole numbers 1..100); the scaling,
// notation and decimals; then the chosen series' row range and looks. The
// first refused value stops the storing of everything after it.
ModifyResult ApplyPlotModification(PlotRecord& record, const PlotModification& change);

// Removes the series at `index` (0-based); the series after it move up with
// their contents unchanged. The last series is never removed: false tells the
// caller to close the plot instead.
bool DeletePlotSeries(Plot& plot, int index);

// The text a range box shows for a stored bound: the axis' notation and
// decimals, unless they would round the bound, which OK would then store
// changed (or refuse, on a logarithmic axis); such a bound shows in full.
std::string RangeBoxText(double value, bool fixed, int decimals);

// "Y vs. X" for the series list.
std::string SeriesTitle(const SeriesRecord& series);

// The plotted series as comma-separated values: one X and one Y column per
// series, a header of their names (with units in brackets), rows as long as
// the longest series, CR LF line ends.
std::string PlotSeriesCsv(const Plot& plot);

// Writes PlotSeriesCsv through the safe write layer; a notice when it fails.
std::optional<Notice> WritePlotCsv(std::string_view path, const Plot& plot);

}  // namespace velmoran
