#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

#include "core/plot/PlotRecord.h"

class QPainter;

namespace velmoran {

// Where a plot is drawn: the window, paper, or a copy for another program
// (labels not thinned, no legend box, nothing clipped).
enum class PlotTarget { Screen, Printer, Copy };

struct PlotPaintOptions {
  // The frame in device pixels, corners included.
  QRect frame{QPoint(100, 20), QPoint(400, 225)};
  double scale = 1.0;  // printing scale: device pixels per screen pixel
  PlotTarget target = PlotTarget::Screen;
  // Draw curves from a per-pixel-column reduction of the points; the full
  // polyline is kept for comparison.
  bool decimate = true;
};

// The default frame, window client size and text size of a plot window.
inline constexpr int kPlotTextSize = 12;
QSize DefaultPlotClientSize();
QRect DefaultPlotFrame();

// The colour of a series colour index (black outside 0..15).
QColor PlotColour(int index);

// A series' line sample from halfLength left to halfLength right of a point,
// with its symbol at the point: the legend's entries and the choosers.
void DrawSeriesSample(QPainter& painter, int lineStyle, int symbol, int colour, QPoint at, int halfLength,
                      double scale);

// Draws a plot record and its values with a QPainter: frame, ticks,
// gridlines, labels, titles, curves, symbols and legend. Needs only Qt Gui, so
// windows, printing, copies and the command line share it. Keeps each
// series' reduced points until the frame or the data change.
class PlotPainter {
 public:
  void Paint(QPainter& painter, const Plot& plot, const PlotPaintOptions& options);

  // Forget the reduced points (the data changed in place).
  void Invalidate() { cache_.clear(); }

  // Where the Y-axis labels and title ended up at the last paint (for tests):
  // the centre y of each Y label drawn.
  const std::vector<int>& DrawnYLabels() const { return drawnYLabels_; }
  // The box of each X label drawn, left to right.
  const std::vector<QRect>& DrawnXLabels() const { return drawnXLabels_; }

 private:
  struct SeriesCache {
    QRect frame;  // at the origin: only the frame's size matters
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool xLog = false, yLog = false;
    const double* x = nullptr;
    const double* y = nullptr;
    std::size_t count = 0;
    bool decimated = true;
    std::vector<QPoint> points;
  };

  const std::vector<QPoint>& SeriesPoints(std::size_t k, const Plot& plot, const PlotPaintOptions& options);

  std::vector<SeriesCache> cache_;
  std::vector<int> drawnYLabels_;
  std::vector<QRect> drawnXLabels_;
};

// The pixel points of one series: every point, or the first, lowest, highest
// and last point of each run of points in one pixel column (the same pixels
// for a 1-pixel pen, with far fewer points).
std::vector<QPoint> SeriesPixels(const PlotRecord& record, const PlotSeriesValues& values, const QRect& frame,
                                 bool decimate);

}  // namespace velmoran
