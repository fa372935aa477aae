/*
 * Draws a plot record and its series onto any QPainter: the frame, tick marks or gridlines with
 * number labels, the axis titles, the curves with their symbols, and the legend. Paint is the
 * entry point, and every size goes through the options' scale, so the same code serves each
 * target. SeriesPoints keeps each series' curve pixels in the PlotPainter and recomputes them only
 * when the frame size, axis ranges, log flags, data buffers or decimation change. Paint also
 * records where it placed labels in drawnXLabels_ and drawnYLabels_.
 */
#include "ui/plot/PlotPainter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/common/NumberFormat.h"
#include "core/plot/PlotAxis.h"
#include "core/plot/PlotMaking.h"

namespace velmoran {
namespace {

// Wide and dotted pens are drawn in runs of this many points: one long
// self-overlapping path is very slow to stroke.
constexpr int kSegmentRun = 32;

// Rounds to nearest, with ties to even under the default rounding mode. Example: scale 1.5 and 3
// pixels gives 4.5, which rounds to 4.
int Scaled(double scale, double pixels) { return static_cast<int>(std::nearbyint(scale * pixels)); }

// The result is one pixel thinner than the rounded scale but never below 1. Scale 1 gives 1, and
// scale 3 gives 2.
int ThinWidth(double scale) { return std::max(1, static_cast<int>(std::nearbyint(scale)) - 1); }

QPen SeriesPen(int style, const QColor& colour, double scale) {
  QPen pen(colour);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  // Style 2 is the wide pen, whose width doubles with scale and is capped at 5 (scale 4 gives 5).
  // Style 3 is thin and dotted, and any other style is thin and solid.
  switch (style) {
    case 2: pen.setWidth(std::min(5, Scaled(scale, 2))); break;
    case 3:
      pen.setWidth(ThinWidth(scale));
      pen.setStyle(Qt::DotLine);
      break;
    default: pen.setWidth(ThinWidth(scale)); break;
  }
  return pen;
}

enum class HAnchor { Left, Centre, Right };
enum class VAnchor { Top, Middle, Bottom };

// A number label: base text and a superscript exponent in a smaller font.
struct LabelText {
  QString base, exponent;
};

LabelText MakeLabel(double value, bool fixed, int decimals) {
  // Decimals are clamped to 0..9 before formatting, so a stored 12 formats with 9.
  const NumberFormat format{fixed, static_cast<std::int16_t>(std::clamp(decimals, 0, 9))};
  const AxisLabelParts parts = SplitAxisLabel(FormatNumber(format, value));
  return {QString::fromStdString(parts.base), QString::fromStdString(parts.exponent)};
}

class TextDrawer {
 public:
  TextDrawer(QPainter& painter, const QFont& font, const QFont& small)
      : painter_(painter), font_(font), small_(small), metrics_(font), smallMetrics_(small) {}

  // The height is measured on a fixed sample text rather than on each label, so every label row
  // gets the same height.
  int Height() const { return metrics_.boundingRect(QStringLiteral("TEST")).height(); }

  int Width(const LabelText& label) const {
    return metrics_.horizontalAdvance(label.base) +
           (label.exponent.isEmpty() ? 0 : smallMetrics_.horizontalAdvance(label.exponent));
  }
  int Width(const QString& text) const { return metrics_.horizontalAdvance(text); }

  // Draws a label anchored at (x, y); returns its box.
  QRect Draw(int x, int y, const LabelText& label, HAnchor h, VAnchor v) {
    const int width = Width(label);
    // Example: a 40-pixel label centred on x 200 starts at 180.
    const int left = h == HAnchor::Left ? x : h == HAnchor::Centre ? x - width / 2 : x - width;
    int baseline = y + metrics_.ascent();
    // Middle centres the span from ascent to descent on y. Bottom puts the lowest point of the
    // descent on y.
    if (v == VAnchor::Middle) baseline = y + (metrics_.ascent() - metrics_.descent()) / 2;
    if (v == VAnchor::Bottom) baseline = y - metrics_.descent();
    painter_.setFont(font_);
    painter_.drawText(QPoint(left, baseline), label.base);
    if (!label.exponent.isEmpty()) {
      painter_.setFont(small_);
      // The exponent follows the base text and sits 2/5 of the ascent above the baseline.
      painter_.drawText(QPoint(left + metrics_.horizontalAdvance(label.base), baseline - metrics_.ascent() * 2 / 5),
                        label.exponent);
      painter_.setFont(font_);
    }
    // The box covers the base font's full height. Paint uses its right edge to space x labels.
    return QRect(left, baseline - metrics_.ascent(), width, metrics_.height());
  }
  QRect Draw(int x, int y, const QString& text, HAnchor h, VAnchor v) { return Draw(x, y, LabelText{text, {}}, h, v); }

 private:
  QPainter& painter_;
  QFont font_, small_;
  QFontMetrics metrics_, smallMetrics_;
};

QFont PlotFont(int size) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  // A pixel size below 1 becomes 1, so very small scales still give a usable font.
  font.setPixelSize(std::max(1, size));
  return font;
}

// Symbols 1..7 are outlines filled white, 8..14 the same filled with the
// series colour, 15 a cross; values above 15 wrap.
void DrawSymbol(QPainter& p, int symbol, QPoint at, int s, const QColor& colour) {
  symbol = DrawnSymbol(symbol);
  if (symbol == 0) return;
  const int x = at.x(), y = at.y();
  if (symbol == 15) {
    p.drawLine(x - s, y - s, x + s, y + s);
    p.drawLine(x + s, y - s, x - s, y + s);
    return;
  }
  // Filled symbols use the series colour as their brush. The outline uses whatever pen the caller
  // has set.
  p.setBrush(symbol >= 8 ? QBrush(colour) : QBrush(Qt::white));
  // Example: symbol 10 is shape 3, the filled triangle with its point at the top.
  const int shape = symbol >= 8 ? symbol - 7 : symbol;
  switch (shape) {
    case 1: p.drawEllipse(QRect(QPoint(x - s, y - s), QPoint(x + s, y + s))); break;
    case 2: p.drawRect(x - s, y - s, 2 * s, 2 * s); break;
    case 3: p.drawPolygon(QPolygon({QPoint(x, y - s), QPoint(x - s, y + s), QPoint(x + s, y + s)})); break;
    case 4:
      p.drawPolygon(QPolygon({QPoint(x - s, y + s), QPoint(x + s, y - s), QPoint(x + s, y + s), QPoint(x - s, y - s)}));
      break;
    case 5: p.drawPolygon(QPolygon({QPoint(x, y + s), QPoint(x - s, y - s), QPoint(x + s, y - s)})); break;
    case 6:
      p.drawPolygon(QPolygon({QPoint(x - s, y - s), QPoint(x + s, y + s), QPoint(x - s, y + s), QPoint(x + s, y - s)}));
      break;
    case 7: p.drawPolygon(QPolygon({QPoint(x, y + s), QPoint(x - s, y), QPoint(x, y - s), QPoint(x + s, y)})); break;
    default: break;
  }
}

void DrawLine(QPainter& p, const std::vector<QPoint>& points, const QPen& pen) {
  if (points.size() < 2) return;
  p.setPen(pen);
  // A thin solid pen draws the whole polyline in one call. Any other pen draws in runs.
  if (pen.style() == Qt::SolidLine && pen.width() <= 1) {
    p.drawPolyline(points.data(), static_cast<int>(points.size()));
    return;
  }
  for (std::size_t start = 0; start + 1 < points.size(); start += kSegmentRun) {
    // Each run takes kSegmentRun + 1 points and starts on the last point of the run before, so the
    // runs join. Example: 70 points give runs starting at 0 (33 points), 32 (33 points) and 64 (6
    // points).
    const std::size_t count = std::min<std::size_t>(kSegmentRun + 1, points.size() - start);
    p.drawPolyline(points.data() + start, static_cast<int>(count));
  }
}

}  // namespace

void DrawSeriesSample(QPainter& p, int lineStyle, int symbol, int colour, QPoint at, int halfLength, double scale) {
  const QColor c = PlotColour(colour);
  p.save();
  // Line styles outside 1..3 draw no line, only the symbol.
  if (lineStyle >= 1 && lineStyle <= 3) {
    p.setPen(SeriesPen(lineStyle, c, scale));
    p.drawLine(at.x() - halfLength, at.y(), at.x() + halfLength, at.y());
  }
  // The symbol's pen stays thin even when the sample line is wide.
  p.setPen(QPen(c, ThinWidth(scale)));
  DrawSymbol(p, symbol, at, Scaled(scale, 3), c);
  p.restore();
}

QSize DefaultPlotClientSize() { return QSize(500, 340); }
QRect DefaultPlotFrame() { return QRect(QPoint(100, 20), QPoint(400, 225)); }

QColor PlotColour(int index) { return QColor::fromRgb(PlotColourRgb(index)); }

std::vector<QPoint> SeriesPixels(const PlotRecord& r, const PlotSeriesValues& values, const QRect& frame,
                                 bool decimate) {
  const std::size_t n = std::min(values.x.size(), values.y.size());
  std::vector<QPoint> out;
  // x maps from left to right, and y maps from the frame's bottom up, so larger y values sit
  // higher.
  const auto px = [&](double v) { return ValueToPixel(v, r.xMin, r.xMax, r.xLog != 0, frame.left(), frame.right()); };
  const auto py = [&](double v) { return ValueToPixel(v, r.yMin, r.yMax, r.yLog != 0, frame.bottom(), frame.top()); };
  if (!decimate) {
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.emplace_back(px(values.x[i]), py(values.y[i]));
    return out;
  }
  // When decimating, each run of consecutive points in one pixel column keeps its first, lowest,
  // highest and last pixel, and exact repeats are dropped, so the curve keeps its extremes.
  const auto push = [&out](int x, int y) {
    if (out.empty() || out.back().x() != x || out.back().y() != y) out.emplace_back(x, y);
  };
  int runX = 0, first = 0, last = 0, low = 0, high = 0;
  std::size_t lowAt = 0, highAt = 0;
  bool active = false;
  const auto flush = [&]() {
    push(runX, first);
    // Low and high go out in the order they occurred. Example: y pixels 10, 30, 5, 12 in column 50
    // give (50,10), (50,30), (50,5), (50,12).
    if (lowAt < highAt) {
      push(runX, low);
      push(runX, high);
    } else {
      push(runX, high);
      push(runX, low);
    }
    push(runX, last);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const int x = px(values.x[i]);
    const int y = py(values.y[i]);
    // A run ends as soon as x changes, so a column that is revisited later starts a new run.
    if (active && x == runX) {
      if (y < low) {
        low = y;
        lowAt = i;
      }
      if (y > high) {
        high = y;
        highAt = i;
      }
      last = y;
      continue;
    }
    if (active) flush();
    active = true;
    runX = x;
    first = last = low = high = y;
    lowAt = highAt = i;
  }
  if (active) flush();
  return out;
}

const std::vector<QPoint>& PlotPainter::SeriesPoints(std::size_t k, const Plot& plot, const PlotPaintOptions& options) {
  // The cache grows to the number of series and is never shrunk.
  if (cache_.size() < plot.values.size()) cache_.resize(plot.values.size());
  SeriesCache& c = cache_[k];
  const PlotRecord& r = plot.record;
  const PlotSeriesValues& v = plot.values[k];
  // Kept relative to the frame's top-left corner: moving the frame keeps them.
  const QRect frame(QPoint(0, 0), options.frame.size());
  // Data is matched by the x and y buffer addresses and the x length, not by content.
  const bool same = c.frame == frame && c.xMin == r.xMin && c.xMax == r.xMax && c.yMin == r.yMin && c.yMax == r.yMax &&
                    c.xLog == (r.xLog != 0) && c.yLog == (r.yLog != 0) && c.x == v.x.data() && c.y == v.y.data() &&
                    c.count == v.x.size() && c.decimated == options.decimate;
  if (!same) {
    c.frame = frame;
    c.xMin = r.xMin;
    c.xMax = r.xMax;
    c.yMin = r.yMin;
    c.yMax = r.yMax;
    c.xLog = r.xLog != 0;
    c.yLog = r.yLog != 0;
    c.x = v.x.data();
    c.y = v.y.data();
    c.count = v.x.size();
    c.decimated = options.decimate;
    c.points = SeriesPixels(r, v, frame, options.decimate);
  }
  return c.points;
}

void PlotPainter::Paint(QPainter& p, const Plot& plot, const PlotPaintOptions& o) {
  const PlotRecord& r = plot.record;
  const QRect& f = o.frame;
  const double s = o.scale;
  const bool copy = o.target == PlotTarget::Copy;
  drawnYLabels_.clear();
  drawnXLabels_.clear();

  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  QPen framePen(Qt::black, ThinWidth(s));
  framePen.setCapStyle(Qt::FlatCap);
  QPen gridPen(PlotColour(9), 1);
  gridPen.setCapStyle(Qt::FlatCap);

  // 1. The frame.
  p.fillRect(QRect(f.left(), f.top(), f.right() - f.left(), f.bottom() - f.top()), Qt::white);
  p.setPen(framePen);
  p.setBrush(Qt::NoBrush);
  p.drawRect(f.left(), f.top(), f.right() - f.left(), f.bottom() - f.top());

  const int textSize = Scaled(s, kPlotTextSize);
  // The small font is for exponents: two pixels less below size 16, otherwise two thirds. Example:
  // 12 gives 10, and 18 gives 12.
  const int smallSize = textSize < 16 ? textSize - 2 : textSize * 2 / 3;
  TextDrawer text(p, PlotFont(textSize), PlotFont(smallSize));
  const int h = text.Height();
  const int tick = std::max(2, Scaled(s, 5));
  p.setPen(Qt::black);

  // Ticks, labels and titles are drawn only when the plot has series. An empty plot shows just the
  // frame.
  if (plot.SeriesCount() > 0) {
    // X ticks, gridlines and labels.
    int previousRight = std::numeric_limits<int>::min() / 2;
    const int gap = text.Width(QStringLiteral(" "));
    for (const AxisTick& t : AxisTicks(r.xMin, r.xMax, r.xTicks, r.xLog != 0)) {
      const int x = ValueToPixel(t.value, r.xMin, r.xMax, r.xLog != 0, f.left(), f.right());
      // Inside the frame a gridded axis draws a full gridline. Every other tick draws short marks
      // on both the bottom and top edges.
      if (r.xGrid && x > f.left() && x < f.right()) {
        p.setPen(gridPen);
        p.drawLine(x, f.top(), x, f.bottom());
      } else {
        p.setPen(framePen);
        p.drawLine(x, f.bottom(), x, f.bottom() - tick);
        p.drawLine(x, f.top(), x, f.top() + tick);
      }
      if (!t.labelled) continue;
      const LabelText label = MakeLabel(t.value, r.xFixed != 0, r.xDecimals);
      const int width = text.Width(label);
      // Labels that would touch read as one number ("800010000"): keep a blank between them.
      if (x - width / 2 <= previousRight + gap) continue;
      p.setPen(Qt::black);
      // A label's bottom sits one and a half text heights below the frame.
      const QRect box = text.Draw(x, f.bottom() + h * 3 / 2, label, HAnchor::Centre, VAnchor::Bottom);
      previousRight = box.right();
      drawnXLabels_.push_back(box);
    }

    // Y ticks, gridlines and labels; labels closer than 11 pixels are left out.
    int widest = 0;
    std::optional<int> previousY;
    for (const AxisTick& t : AxisTicks(r.yMin, r.yMax, r.yTicks, r.yLog != 0)) {
      const int y = ValueToPixel(t.value, r.yMin, r.yMax, r.yLog != 0, f.bottom(), f.top());
      if (r.yGrid && y > f.top() && y < f.bottom()) {
        p.setPen(gridPen);
        p.drawLine(f.left(), y, f.right(), y);
      } else {
        p.setPen(framePen);
        p.drawLine(f.left(), y, f.left() + tick, y);
        p.drawLine(f.right(), y, f.right() - tick, y);
      }
      if (!t.labelled) continue;
      // A copy keeps every y label. Other targets skip a label within 10 pixels of the last one
      // drawn.
      if (!copy && previousY && std::abs(y - *previousY) <= 10) continue;
      const LabelText label = MakeLabel(t.value, r.yFixed != 0, r.yDecimals);
      // Only labels that are drawn count toward the widest, which places the Y title.
      widest = std::max(widest, text.Width(label));
      p.setPen(Qt::black);
      text.Draw(f.left() - Scaled(s, 3), y, label, HAnchor::Right, VAnchor::Middle);
      previousY = y;
      drawnYLabels_.push_back(y);
    }

    // Axis titles: X under the numbers, Y turned upward left of the widest label.
    p.setPen(Qt::black);
    text.Draw((f.left() + f.right()) / 2, f.bottom() + h * 3 / 2 + h / 4, QString::fromStdString(r.xLabel),
              HAnchor::Centre, VAnchor::Top);
    p.save();
    // Example: with frame left 100, scale 1, widest label 30 and h 12, the title is centred at x
    // 100 - 3 - 30 - 6 - 3 = 58.
    p.translate(f.left() - Scaled(s, 3) - widest - h / 2 - h / 4, (f.top() + f.bottom()) / 2);
    p.rotate(-90);
    // After the -90 degree turn the text reads upward, and Bottom anchoring puts its bottom edge
    // toward the labels.
    text.Draw(0, 0, QString::fromStdString(r.yLabel), HAnchor::Centre, VAnchor::Bottom);
    p.restore();
  }

  // The curves and their symbols.
  const QRect device(0, 0, p.device() ? p.device()->width() : 0, p.device() ? p.device()->height() : 0);
  // The frame is grown by one pixel so its outline counts. A painter without a device, or a copy,
  // always counts as visible.
  const bool frameVisible = !p.device() || device.intersects(f.adjusted(-1, -1, 1, 1)) || copy;
  const int symbolSize = Scaled(s, 3);
  for (std::size_t k = 0; k < plot.values.size() && k < r.series.size(); ++k) {
    // Only screen painting stops here. Other targets draw the curves even when the frame lies off
    // the device.
    if (!frameVisible && o.target == PlotTarget::Screen) break;
    const SeriesRecord& series = r.series[k];
    const QColor colour = PlotColour(series.colour);
    p.save();
    // A copy is drawn unclipped, so its curves can run past the frame.
    if (!copy) p.setClipRect(QRect(f.left(), f.top(), f.width(), f.height()));
    if (series.lineStyle >= 1 && series.lineStyle <= 3) {
      p.save();
      // Curve points are kept relative to the frame's top-left, so the painter moves there first.
      p.translate(f.topLeft());
      DrawLine(p, SeriesPoints(k, plot, o), SeriesPen(series.lineStyle, colour, s));
      p.restore();
    }
    if (series.symbol != 0) {
      p.setPen(QPen(colour, ThinWidth(s)));
      const PlotSeriesValues& v = plot.values[k];
      const std::size_t n = std::min(v.x.size(), v.y.size());
      QPoint previous(std::numeric_limits<int>::min(), 0);
      for (std::size_t i = 0; i < n; ++i) {
        // Symbols are mapped point by point, without the cache or decimation.
        const QPoint at(ValueToPixel(v.x[i], r.xMin, r.xMax, r.xLog != 0, f.left(), f.right()),
                        ValueToPixel(v.y[i], r.yMin, r.yMax, r.yLog != 0, f.bottom(), f.top()));
        // Consecutive points that land on one pixel draw a single symbol. previous starts at the
        // int minimum, so the first point is compared with no real position.
        if (at == previous) continue;  // the same symbol again
        DrawSymbol(p, series.symbol, at, symbolSize, colour);
        previous = at;
      }
    }
    p.restore();
  }

  // The legend.
  if (r.legend && plot.SeriesCount() > 0) {
    const int count = plot.SeriesCount();
    int widestName = 0;
    for (int k = 0; k < count; ++k) {
      widestName =
          std::max(widestName, text.Width(QString::fromStdString(r.series[static_cast<std::size_t>(k)].yName)));
    }
    const int row = Scaled(s, 20);
    // Columns stand apart by at least the widest name and the next column's line sample, so that names never run
    // into the entries beside them.
    const int column = std::max(Scaled(s, 55), Scaled(s, 15 + 2 + 6) + widestName);
    std::vector<QPoint> at;
    int x = f.right() + Scaled(s, 20);
    int y = f.top() + row / 2;
    int rows = 0;
    for (int k = 0; k < count; ++k) {
      // Entries flow down from the frame's top and start a new column when the next one would pass
      // the frame's bottom. The first entry stays at the top of the first column.
      if (k > 0 && y + row / 2 > f.bottom()) {
        x += column;
        y = f.top() + row / 2;
      }
      at.emplace_back(x, y);
      // rows counts the entries in the first column, which sets the box height.
      if (at.back().x() == at.front().x()) ++rows;
      y += row;
    }
    if (o.target == PlotTarget::Screen) {
      // The box holds every column of entries.
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::white);
      // The box's sizes are unscaled. Its right edge is 25 pixels past the last column's x plus
      // the widest name.
      p.drawRect(QRect(QPoint(f.right() + 10, f.top()), QPoint(at.back().x() + 25 + widestName, f.top() + 20 * rows)));
    }
    for (int k = 0; k < count; ++k) {
      const SeriesRecord& series = r.series[static_cast<std::size_t>(k)];
      const QPoint entry = at[static_cast<std::size_t>(k)];
      // Each sample reaches 6 scaled pixels to each side of its point, and its name starts 15
      // scaled pixels to the right.
      DrawSeriesSample(p, series.lineStyle, series.symbol, series.colour, entry, Scaled(s, 6), s);
      p.setPen(Qt::black);
      text.Draw(entry.x() + Scaled(s, 15), entry.y(), QString::fromStdString(series.yName), HAnchor::Left,
                VAnchor::Middle);
    }
  }
  p.restore();
}

}  // namespace velmoran
