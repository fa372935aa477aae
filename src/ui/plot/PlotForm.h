#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

#include "core/plot/PlotRecord.h"
#include "ui/plot/PlotPainter.h"

namespace velmoran {

class UiServices;

// A plot window: draws one plot record and its curves, lets the user move
// and resize the frame with the mouse, saves and opens plot-settings files
// and copies the plot for other programs. The shell puts it into an MDI
// child; it reports upward by signals.
class TPlotForm : public QWidget {
  Q_OBJECT

 public:
  TPlotForm(UiServices& services, Plot plot, QWidget* parent = nullptr);

  // A window for a plot-settings file; nothing (after a notice) when the file
  // cannot be read.
  static std::unique_ptr<TPlotForm> FromFile(UiServices& services, const QString& fileName, QWidget* parent = nullptr);

  int Tag() const;
  const Plot& PlotData() const { return plot_; }
  // Changes the plot in place; the window forgets its reduced curves and repaints.
  Plot& EditPlot();
  void PlotChanged();

  QString FileName() const { return fileName_; }
  // Writes the plot-settings file and remembers its name; false after a notice.
  bool Save(const QString& fileName);
  // Reads a plot-settings file into this window; false after a notice.
  bool Open(const QString& fileName);

  QRect Frame() const { return frame_; }
  void SetFrame(const QRect& frame);
  // The 20 x 20 square centred on the frame's bottom-right corner.
  QRect ResizeHandle() const;

  // Draws the plot as the window shows it, with a printing scale.
  void PaintTo(QPainter& painter, const PlotPaintOptions& options);
  // Puts the plot on the clipboard as an image and as SVG, drawn unclipped
  // with every label and without the legend box.
  void CopyToClipboard();

  // Asks whether to save before closing; false keeps the window open.
  bool FormCloseQuery();

  QSize sizeHint() const override;

 Q_SIGNALS:
  // A double click asks for the modification dialog.
  void modifyRequested(TPlotForm* form);
  // The window became the current plot.
  void activated(TPlotForm* form);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void UpdateCursor(QPoint at);

  UiServices& services_;
  Plot plot_;
  QString fileName_;
  QRect frame_;
  PlotPainter painter_;
  bool moving_ = false;
  bool resizing_ = false;
  bool ignoreNextPress_ = false;
  QPoint lastMouse_;
  QRect rubberBand_;
};

}  // namespace velmoran
