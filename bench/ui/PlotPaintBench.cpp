// Painting plots of many points: repaints of 50 curves of 1,000,000 points
// each once their per-column reductions are made, and the first paint of a
// 2-pixel pen over 1,000,000 noisy points (reduction included).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <random>

#include "RatioReporter.h"
#include "ui/plot/PlotPainter.h"

namespace velmoran::bench {
namespace {

// `series` noisy curves of `points` points each over 0..1 x 0..1.
Plot NoisyPlot(int series, int points, int lineStyle) {
  Plot plot;
  plot.caption = "Plot 1: from BENCH.PLT";
  PlotRecord& r = plot.record;
  r.xMin = 0;
  r.xMax = 1;
  r.yMin = 0;
  r.yMax = 1;
  r.legend = 1;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> noise(-0.05, 0.05);
  for (int k = 0; k < series; ++k) {
    PlotSeriesValues values;
    values.x.resize(static_cast<std::size_t>(points));
    values.y.resize(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
      const double x = static_cast<double>(i) / points;
      values.x[static_cast<std::size_t>(i)] = x;
      values.y[static_cast<std::size_t>(i)] = 0.5 + 0.4 * std::sin(6.28 * x + k * 0.1) + noise(random);
    }
    SeriesRecord& s = r.series[static_cast<std::size_t>(k)];
    s.number = k + 1;
    s.pointCount = points;
    s.lineStyle = lineStyle;
    s.colour = k % 16;
    s.yName = "Q" + std::to_string(k + 1);
    plot.values.push_back(std::move(values));
  }
  r.seriesCount = series;
  return plot;
}

// Every repaint after the first reuses the reduced curves.
void PlotRepaint(benchmark::State& state) {
  const Plot plot = NoisyPlot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 1);
  QImage image(DefaultPlotClientSize(), QImage::Format_RGB32);
  PlotPainter painter;
  const PlotPaintOptions options;
  {
    QPainter p(&image);
    painter.Paint(p, plot, options);
  }
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter p(&image);
    painter.Paint(p, plot, options);
  }
}

// The first paint: the reduction of every point, then the drawing.
void PlotFirstPaint(benchmark::State& state) {
  const Plot plot =
      NoisyPlot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  QImage image(DefaultPlotClientSize(), QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    PlotPainter painter;
    QPainter p(&image);
    painter.Paint(p, plot, PlotPaintOptions{});
  }
}

BENCHMARK(PlotRepaint)->Args({50, 1000000})->Unit(benchmark::kMillisecond);
BENCHMARK(PlotFirstPaint)->Args({1, 1000000, 2})->Args({50, 1000000, 1})->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool goals = AddGoal("PlotRepaint/50/1000000", {Goal::Kind::kSeconds, 0.050}) &&
                                    AddGoal("PlotFirstPaint/1/1000000/2", {Goal::Kind::kSeconds, 0.100});

}  // namespace
}  // namespace velmoran::bench
