#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

#include "core/plot/PlotRecord.h"
#include "ui/plot/PlotPainter.h"

namespace velmoran {

// The drawing area of a plot window: paints the plot record and its curves,
// and lets the user move the frame and resize it with the mouse.
class TPlotCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit TPlotCanvas(Plot plot, QWidget* parent = nullptr);

  const Plot& PlotData() const { return *plot_; }
  // The plot as it stands, for work that outlives a repaint (printing).
  std::shared_ptr<const Plot> SharedPlot() const { return plot_; }
  // Changes the plot in place; call PlotChanged afterwards.
  Plot& EditPlot();
  // The reduced curves are made again and the plot repainted.
  void PlotChanged();

  QRect Frame() const { return frame_; }
  void SetFrame(const QRect& frame);
  // The 20 x 20 square centred on the frame's bottom-right corner.
  QRect ResizeHandle() const;

  // Draws the plot as the window shows it, with a printing scale.
  void PaintTo(QPainter& painter, const PlotPaintOptions& options);
  // Puts the plot on the clipboard as an image and as SVG, drawn unclipped
  // with every label and without the legend box.
  void CopyToClipboard();

  QSize sizeHint() const override;

 Q_SIGNALS:
  // A double click asks for the modification dialog.
  void modifyRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void UpdateCursor(QPoint at);

  std::shared_ptr<Plot> plot_;
  QRect frame_;
  PlotPainter painter_;
  bool moving_ = false;
  bool resizing_ = false;
  bool ignoreNextPress_ = false;
  QPoint lastMouse_;
  QRect rubberBand_;
};

}  // namespace velmoran
