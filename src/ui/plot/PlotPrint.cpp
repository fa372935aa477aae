/*
 * Prints a plot by scaling the window's client area and frame to the page and drawing them with a
 * fresh PlotPainter in printer mode, the caption first at the current print position. PrintHeight
 * and Print both get their scale from Scale, so the height the canvas reserves matches how far
 * Print moves state.y. OpenPlotForPrint reads a plot file and wraps it with the default window
 * frame and client size.
 */
#include "ui/plot/PlotPrint.h"

#include <QPainter>
#include <cmath>

#include "core/plot/PlotFile.h"
#include "core/print/PrintJob.h"
#include "ui/plot/PlotPainter.h"
#include "ui/print/render/PrintCanvas.h"

namespace velmoran {

PlotPrintDocument::PlotPrintDocument(std::shared_ptr<const Plot> plot, QString caption, QRect frame, QSize clientSize)
    : plot_(std::move(plot)), caption_(std::move(caption)), frame_(frame), clientSize_(clientSize) {}

double PlotPrintDocument::Scale(PrintCanvas& canvas) const {
  const PrintState& state = canvas.State();
  // Client sizes below 1 are raised to 1; the last argument tells whether the page is wider than
  // it is tall.
  return PlotPrintScale(state.pageWidth, state.pageHeight, std::max(1, clientSize_.width()),
                        std::max(1, clientSize_.height()), state.pageWidth > state.pageHeight);
}

int PlotPrintDocument::PrintHeight(PrintCanvas& canvas) const {
  return PlotPrintHeight(clientSize_.height(), Scale(canvas));
}

void PlotPrintDocument::Print(PrintCanvas& canvas) const {
  PrintState& state = canvas.State();
  const double s = Scale(canvas);
  state.scale = s;
  const int left = state.LeftMargin();
  const int top = state.y;
  // Maps a screen-pixel coordinate to device pixels, rounded to nearest; with s = 2.5, a frame
  // left edge at 100 lands 250 device pixels right of the left margin.
  const auto at = [s](int pixels) { return static_cast<int>(std::lround(pixels * s)); };

  QPainter& p = canvas.Draw();
  p.save();
  p.setFont(canvas.TextFont());
  p.setPen(Qt::black);
  // The caption stands above the frame, in the client area's top margin.
  canvas.DrawTextAt(left + at(frame_.left()), top, caption_);
  p.restore();

  PlotPaintOptions options;
  options.frame = QRect(QPoint(left + at(frame_.left()), top + at(frame_.top())),
                        QPoint(left + at(frame_.right()), top + at(frame_.bottom())));
  options.scale = s;
  options.target = PlotTarget::Printer;
  PlotPainter painter;
  painter.Paint(p, *plot_, options);
  // Moving y by the same PlotPrintHeight that PrintHeight reports keeps what follows below the
  // whole scaled client area, not just below the frame.
  state.y = top + PlotPrintHeight(clientSize_.height(), s);
}

std::shared_ptr<const PrintDocument> OpenPlotForPrint(const std::string& path, Notice& notice) {
  PlotFileRead read = ReadPlotFile(path);
  // A read that carries a notice yields no document; the notice is handed to the caller.
  if (read.notice) {
    notice = *read.notice;
    return nullptr;
  }
  // The caption is copied before the plot is moved into its shared pointer, after which read.plot
  // no longer holds it.
  const QString caption = QString::fromStdString(read.plot->caption);
  return std::make_shared<PlotPrintDocument>(std::make_shared<const Plot>(std::move(*read.plot)), caption,
                                             DefaultPlotFrame(), DefaultPlotClientSize());
}

}  // namespace velmoran
