#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <cmath>

#include "ui/plot/PlotPainter.h"
#include "ui/print/render/PrintCanvas.h"
#include "ui/print/render/PrintDocument.h"

namespace velmoran {

namespace {

int Times(double scale, int pixels) { return static_cast<int>(std::lround(scale * pixels)); }

}  // namespace

double PlotPrintDocument::Scale(const PrintCanvas& canvas) const {
  const PrintState& state = canvas.State();
  return PlotPrintScale(state.pageWidth, state.pageHeight, client_.width(), client_.height(), canvas.Landscape());
}

int PlotPrintDocument::PrintHeight(PrintCanvas& canvas) const {
  return PlotPrintHeight(client_.height(), Scale(canvas));
}

void PlotPrintDocument::Print(PrintCanvas& canvas) const {
  PrintState& state = canvas.State();
  const double s = Scale(canvas);
  state.scale = s;
  QPainter& painter = canvas.Draw();
  painter.save();
  // The client area's top-left corner goes to the left margin at the print
  // position; everything in it grows by the print scale.
  painter.translate(state.LeftMargin(), state.y);
  const QRect frame(QPoint(Times(s, frame_.left()), Times(s, frame_.top())),
                    QPoint(Times(s, frame_.right()), Times(s, frame_.bottom())));

  // The caption as the title, centred over the frame in the space above it.
  QFont title(QStringLiteral("Arial"));
  title.setStyleHint(QFont::SansSerif);
  title.setBold(true);
  title.setPixelSize(std::max(1, Times(s, kPlotTextSize)));
  painter.setFont(title);
  painter.setPen(Qt::black);
  const QFontMetrics metrics(title, &canvas.Device());
  const int baseline = std::max(metrics.ascent(), frame.top() - Times(s, 4) - metrics.descent());
  const int width = metrics.horizontalAdvance(caption_);
  painter.drawText(std::max(0, frame.center().x() - width / 2), baseline, caption_);

  PlotPaintOptions options;
  options.frame = frame;
  options.scale = s;
  options.target = PlotTarget::Printer;
  PlotPainter().Paint(painter, *plot_, options);
  painter.restore();
  state.y += PlotPrintHeight(client_.height(), s);
}

}  // namespace velmoran
