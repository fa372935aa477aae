#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Notice.h"
#include "core/plot/ColumnTable.h"
#include "core/plot/PlotAxis.h"
#include "core/plot/PlotRecord.h"

namespace velmoran {

// The rows a series takes, 1-based and inclusive.
struct RowRange {
  int first = 1;
  int last = 1;
};

// The row range from the two boxes' texts: a first row that is no number or
// below 1 is 1; a last row above the row count or not above the first is the
// row count. Nothing when the last row's text is not a number.
std::optional<RowRange> ResolveRowRange(std::string_view fromText, std::string_view toText, int rowCount);

// What one new series takes from the dialog.
struct SeriesChoice {
  int xColumn = 0;  // 0-based columns of the table
  int yColumn = 1;
  RowRange rows;
  int lineStyle = 1;
  int symbol = 0;
  int colour = 0;
  bool smoothing = false;
};

// Appends a series made from the table's columns. The first series of a plot
// also names its axes. A 51st series is refused with a notice.
std::optional<Notice> AddSeries(Plot& plot, const ColumnTable& table, const SeriesChoice& choice);

// The proposal for the X column, and for the Y columns together.
AxisProposal ProposeXAxis(const ColumnTable& table, int xColumn);
AxisProposal ProposeYAxis(const ColumnTable& table, const std::vector<int>& yColumns);

// The caption of a new plot: "Plot N: from " and the file's name.
std::string NewPlotCaption(int plotNumber, std::string_view fileName);

// The symbol or colour of the series at `offset` among the new ones: the
// chooser's value plus the offset, 0 staying 0 for symbols.
int AdvanceSymbol(int chooser, int offset);
int AdvanceColour(int chooser, int offset);

// A new plot made as the setup dialog's OK makes it with the proposals and
// the default choices: X on its proposal, Y on the proposal over yColumns,
// line 1, symbol 0, colour 0, both axes linear in fixed notation.
struct NewPlotRequest {
  int xColumn = 0;
  std::vector<int> yColumns;
  std::optional<RowRange> rows;  // default: every row
  bool legend = false;
  int plotNumber = 1;
};
struct NewPlotResult {
  std::optional<Plot> plot;
  std::optional<Notice> notice;
};
NewPlotResult MakeNewPlot(const ColumnTable& table, const NewPlotRequest& request);

// The colour of an index; indices outside 0..15 are black. 0xRRGGBB.
unsigned PlotColourRgb(int index);

// The symbol a value draws: values above 15 wrap by 15 (16 is 1, 30 is 15),
// values below 1 draw none (0).
int DrawnSymbol(int symbol);

}  // namespace velmoran
