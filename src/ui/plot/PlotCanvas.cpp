/*
 * Shows one plot in a widget and lets the mouse move or stretch its frame. The plot is held
 * through a shared pointer, so SharedPlot can hand it to longer work while EditPlot copies it
 * first whenever another holder exists. The PlotPainter member keeps reduced curves between
 * repaints and is invalidated on every edit. A left press on the resize handle or inside the frame
 * starts a drag, moves update a rubber band drawn by XOR over the painted plot, and the release
 * commits the band through SetFrame.
 */
#include "ui/plot/PlotCanvas.h"

#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>

namespace velmoran {

TPlotCanvas::TPlotCanvas(Plot plot, QWidget* parent)
    : QWidget(parent), plot_(std::make_shared<Plot>(std::move(plot))), frame_(DefaultPlotFrame()) {
  setObjectName(QStringLiteral("PlotCanvas"));
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  setAutoFillBackground(true);
  resize(DefaultPlotClientSize());
  // Passing the default frame through SetFrame applies its clamping and sets the minimum size the
  // scroll area scrolls by.
  SetFrame(frame_);
}

Plot& TPlotCanvas::EditPlot() {
  // The painter drops its reduced curves before any change can be made through the returned
  // reference.
  painter_.Invalidate();
  // A copy held elsewhere (a print job) keeps the plot it was given.
  if (plot_.use_count() > 1) plot_ = std::make_shared<Plot>(*plot_);
  return *plot_;
}

void TPlotCanvas::PlotChanged() {
  painter_.Invalidate();
  update();
}

void TPlotCanvas::SetFrame(const QRect& frame) {
  // normalized swaps corners, so a frame dragged up or left still has a positive width and height.
  frame_ = frame.normalized();
  // Past the left or top edge a frame could not be scrolled back to.
  frame_.moveTo(std::max(frame_.left(), 0), std::max(frame_.top(), 0));
  // The window scrolls to a frame larger than it, with room for the labels below.
  setMinimumSize(frame_.right() + 20, frame_.bottom() + 60);
  update();
}

QRect TPlotCanvas::ResizeHandle() const {
  // Example: a frame with right 400 and bottom 225 gives a handle from (390, 215) to (410, 235).
  // It is tested before the frame itself, so its outer half still counts as the handle.
  return QRect(QPoint(frame_.right() - 10, frame_.bottom() - 10), QPoint(frame_.right() + 10, frame_.bottom() + 10));
}

QSize TPlotCanvas::sizeHint() const { return DefaultPlotClientSize(); }

void TPlotCanvas::PaintTo(QPainter& painter, const PlotPaintOptions& options) {
  painter_.Paint(painter, *plot_, options);
}

void TPlotCanvas::CopyToClipboard() {
  PlotPaintOptions options;
  options.frame = frame_;
  options.target = PlotTarget::Copy;
  // The painter of the copy keeps no reduced curves of the window's.
  PlotPainter copyPainter;

  // The image takes the whole widget size, so the labels and legend outside the frame are
  // included.
  QImage image(size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    copyPainter.Paint(p, *plot_, options);
  }
  QByteArray svg;
  {
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size());
    generator.setViewBox(rect());
    generator.setTitle(QString::fromStdString(plot_->caption));
    QPainter p(&generator);
    copyPainter.Paint(p, *plot_, options);
  }
  // The clipboard takes ownership of the MIME data.
  auto* mime = new QMimeData;
  mime->setImageData(image);
  mime->setData(QStringLiteral("image/svg+xml"), svg);
  QGuiApplication::clipboard()->setMimeData(mime);
}

void TPlotCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  PlotPaintOptions options;
  options.frame = frame_;
  painter_.Paint(p, *plot_, options);
  if (moving_ || resizing_) {
    // The rubber band inverts what lies under it.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    const QRect band = rubberBand_.normalized();
    p.drawRect(band.left(), band.top(), band.right() - band.left(), band.bottom() - band.top());
  }
}

void TPlotCanvas::mousePressEvent(QMouseEvent* event) {
  // The first press after a double click is dropped, so it starts no drag.
  if (ignoreNextPress_) {
    ignoreNextPress_ = false;
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  lastMouse_ = at;
  // A press outside both the handle and the frame sets neither flag, so later moves only update
  // the cursor.
  rubberBand_ = frame_;
  if (ResizeHandle().contains(at)) {
    resizing_ = true;
    setCursor(Qt::SizeFDiagCursor);
  } else if (frame_.contains(at)) {
    moving_ = true;
    setCursor(Qt::SizeAllCursor);
  }
  update();
}

void TPlotCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (moving_) {
    setCursor(Qt::DragMoveCursor);
    // The band moves by the step since the last event. Example: a move from (150, 100) to (155,
    // 98) shifts it by (5, -2).
    rubberBand_.translate(at - lastMouse_);
    lastMouse_ = at;
    update();
  } else if (resizing_) {
    // The band's top-left stays pinned while its bottom-right follows the mouse, which may pass
    // above or left of the top-left.
    rubberBand_.setBottomRight(at);
    update();
  } else {
    UpdateCursor(at);
  }
}

void TPlotCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (!moving_ && !resizing_) return;
  // SetFrame clamps the moved band to a non-negative left and top.
  if (moving_) SetFrame(rubberBand_);
  // A frame turned inside out by the resize is put the right way round.
  if (resizing_) SetFrame(QRect(frame_.topLeft(), rubberBand_.bottomRight()));
  moving_ = resizing_ = false;
  UpdateCursor(event->position().toPoint());
  update();
}

void TPlotCanvas::mouseDoubleClickEvent(QMouseEvent*) {
  ignoreNextPress_ = true;
  Q_EMIT modifyRequested();
}

void TPlotCanvas::UpdateCursor(QPoint at) {
  if (ResizeHandle().contains(at)) {
    setCursor(Qt::SizeAllCursor);
  } else if (frame_.contains(at)) {
    setCursor(Qt::CrossCursor);
  } else {
    setCursor(Qt::ArrowCursor);
  }
}

}  // namespace velmoran
