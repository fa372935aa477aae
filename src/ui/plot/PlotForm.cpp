#include "ui/plot/PlotForm.h"

#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgGenerator>

#include "core/plot/PlotFile.h"
#include "core/shell/WindowKind.h"
#include "ui/shell/Services.h"

namespace velmoran {

TPlotForm::TPlotForm(UiServices& services, Plot plot, QWidget* parent)
    : QWidget(parent), services_(services), plot_(std::move(plot)), frame_(DefaultPlotFrame()) {
  setObjectName(QStringLiteral("PlotForm"));
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  setWindowTitle(QString::fromStdString(plot_.caption));
  setAutoFillBackground(true);
  resize(DefaultPlotClientSize());
}

std::unique_ptr<TPlotForm> TPlotForm::FromFile(UiServices& services, const QString& fileName, QWidget* parent) {
  auto form = std::make_unique<TPlotForm>(services, Plot{}, parent);
  if (!form->Open(fileName)) return nullptr;
  return form;
}

int TPlotForm::Tag() const { return kPlotWindow; }

Plot& TPlotForm::EditPlot() {
  painter_.Invalidate();
  return plot_;
}

void TPlotForm::PlotChanged() {
  painter_.Invalidate();
  setWindowTitle(QString::fromStdString(plot_.caption));
  update();
}

bool TPlotForm::Save(const QString& fileName) {
  if (auto notice = WritePlotFile(fileName.toStdString(), plot_)) {
    ShowNotice(services_, *notice);
    return false;
  }
  fileName_ = fileName;
  return true;
}

bool TPlotForm::Open(const QString& fileName) {
  PlotFileRead read = ReadPlotFile(fileName.toStdString());
  if (read.notice) {
    ShowNotice(services_, *read.notice);
    return false;
  }
  plot_ = std::move(*read.plot);
  fileName_ = fileName;
  PlotChanged();
  return true;
}

void TPlotForm::SetFrame(const QRect& frame) {
  frame_ = frame.normalized();
  update();
}

QRect TPlotForm::ResizeHandle() const {
  return QRect(QPoint(frame_.right() - 10, frame_.bottom() - 10), QPoint(frame_.right() + 10, frame_.bottom() + 10));
}

QSize TPlotForm::sizeHint() const { return DefaultPlotClientSize(); }

void TPlotForm::PaintTo(QPainter& painter, const PlotPaintOptions& options) { painter_.Paint(painter, plot_, options); }

void TPlotForm::CopyToClipboard() {
  PlotPaintOptions options;
  options.frame = frame_;
  options.target = PlotTarget::Copy;
  // The painter of the copy keeps no reduced curves of the window's.
  PlotPainter copyPainter;

  QImage image(size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    copyPainter.Paint(p, plot_, options);
  }
  QByteArray svg;
  {
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size());
    generator.setViewBox(rect());
    generator.setTitle(windowTitle());
    QPainter p(&generator);
    copyPainter.Paint(p, plot_, options);
  }
  auto* mime = new QMimeData;
  mime->setImageData(image);
  mime->setData(QStringLiteral("image/svg+xml"), svg);
  QGuiApplication::clipboard()->setMimeData(mime);
}

bool TPlotForm::FormCloseQuery() {
  const std::string who = fileName_.isEmpty() ? std::string("This plot") : fileName_.toStdString();
  const int answer = ShowNotice(services_, who + " has been changed.  Save it?", kNoticeWarningYesNoCancel, true);
  if (answer == kButtonCancel) return false;
  if (answer != kButtonYes) return true;
  QString name = fileName_;
  if (name.isEmpty()) {
    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.fileName = QStringLiteral("*.VPL");
    request.filters = {QStringLiteral("Plot files (*.VPL)")};
    request.defaultSuffix = QStringLiteral("VPL");
    request.confirmOverwrite = true;
    const auto chosen = services_.SaveFileName(request);
    if (!chosen) return false;
    name = chosen->fileName;
  }
  return Save(name);
}

void TPlotForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  PlotPaintOptions options;
  options.frame = frame_;
  painter_.Paint(p, plot_, options);
  if (moving_ || resizing_) {
    // The rubber band inverts what lies under it.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    const QRect band = rubberBand_.normalized();
    p.drawRect(band.left(), band.top(), band.right() - band.left(), band.bottom() - band.top());
  }
}

void TPlotForm::mousePressEvent(QMouseEvent* event) {
  if (ignoreNextPress_) {
    ignoreNextPress_ = false;
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  lastMouse_ = at;
  rubberBand_ = frame_;
  if (ResizeHandle().contains(at)) {
    resizing_ = true;
    setCursor(Qt::SizeFDiagCursor);
  } else if (frame_.contains(at)) {
    moving_ = true;
    setCursor(Qt::ClosedHandCursor);
  }
  update();
}

void TPlotForm::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (moving_) {
    rubberBand_.translate(at - lastMouse_);
    lastMouse_ = at;
    update();
  } else if (resizing_) {
    rubberBand_.setBottomRight(at);
    update();
  } else {
    UpdateCursor(at);
  }
}

void TPlotForm::mouseReleaseEvent(QMouseEvent* event) {
  if (!moving_ && !resizing_) return;
  if (moving_) frame_ = rubberBand_;
  // A frame turned inside out by the resize is put the right way round.
  if (resizing_) frame_ = QRect(frame_.topLeft(), rubberBand_.bottomRight()).normalized();
  moving_ = resizing_ = false;
  UpdateCursor(event->position().toPoint());
  update();
}

void TPlotForm::mouseDoubleClickEvent(QMouseEvent*) {
  ignoreNextPress_ = true;
  Q_EMIT modifyRequested(this);
}

void TPlotForm::UpdateCursor(QPoint at) {
  if (ResizeHandle().contains(at)) {
    setCursor(Qt::SizeAllCursor);
  } else if (frame_.contains(at)) {
    setCursor(Qt::CrossCursor);
  } else {
    setCursor(Qt::ArrowCursor);
  }
}

void TPlotForm::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  event->accept();
}

void TPlotForm::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  Q_EMIT activated(this);
}

}  // namespace velmoran
