/*
 * Wraps a paged device in a painter and a PrintJob, and serves as that job's PageSink, so the job
 * calls back PrintFooter and NewPage as pages end. Begin must run first, because it creates the
 * job that Draw, Job, State and End use. Drawing goes through Draw, which tells the job through
 * Touch before it hands out the painter. End finishes the job before it closes the painter.
 */
#include "ui/print/render/PrintCanvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QScreen>

#include "platform/QtText.h"

namespace velmoran {

PrintCanvas::PrintCanvas(QPagedPaintDevice& device, PrintJobOptions options)
    : device_(device), options_(std::move(options)), textFont_(QStringLiteral("Arial"), 9) {
  // A zero or negative DPI asks the primary screen. 96 is used when there is no screen or when the
  // screen reports a non-positive value.
  if (options_.screenDpi <= 0) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    options_.screenDpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    if (options_.screenDpi <= 0) options_.screenDpi = 96.0;
  }
}

PrintCanvas::~PrintCanvas() {
  if (painter_.isActive()) painter_.end();
}

bool PrintCanvas::Begin() {
  // The job places everything itself: the whole paper is the page.
  device_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  if (!painter_.begin(&device_)) return false;
  painter_.setFont(textFont_);
  painter_.setPen(Qt::black);
  // Measured against the device, so the line height is in printer dots rather than screen pixels.
  const int lineHeight = QFontMetrics(textFont_, &device_).height();
  // The job must exist before PrintHeader, which reads its state and HeaderY.
  job_ = std::make_unique<PrintJob>(*this, device_.width(), device_.height(), lineHeight);
  painter_.setClipRect(0, 0, device_.width(), device_.height());
  job_->Start();
  PrintHeader();
  // Start and the header come first, and SkipHeader then moves the print position below the
  // header.
  job_->SkipHeader();
  return true;
}

void PrintCanvas::End() {
  // After a failed Begin the painter is inactive, so this return also keeps a job that was never
  // made from being used.
  if (!painter_.isActive()) return;
  job_->Finish();
  painter_.end();
}

QPainter& PrintCanvas::Draw() {
  job_->Touch();
  return painter_;
}

bool PrintCanvas::Landscape() const { return device_.pageLayout().orientation() == QPageLayout::Landscape; }

double PrintCanvas::ScreenScale() const { return device_.logicalDpiX() / options_.screenDpi; }

void PrintCanvas::DrawTextAt(int x, int y, const QString& text) {
  QPainter& p = Draw();
  // drawText takes a baseline, so adding the ascent puts the top of the text at y.
  p.drawText(x, y + QFontMetrics(p.font(), &device_).ascent(), text);
}

void PrintCanvas::DrawTextEndingAt(int x, int y, const QString& text) {
  QPainter& p = Draw();
  const QFontMetrics metrics(p.font(), &device_);
  p.drawText(x - metrics.horizontalAdvance(text), y + metrics.ascent(), text);
}

void PrintCanvas::PrintHeader() {
  const PrintState& state = job_->State();
  painter_.save();
  painter_.setFont(textFont_);
  painter_.setPen(Qt::black);
  DrawTextAt(state.LeftMargin(), job_->HeaderY(), ToQ(HeaderText(FromQ(options_.version))));
  DrawTextEndingAt(state.RightEdge(), job_->HeaderY(), options_.date);
  painter_.restore();
}

void PrintCanvas::PrintFooter(const PrintState& state) {
  // Drawn on the page that ends, so it must not start a pending one.
  painter_.save();
  painter_.setFont(textFont_);
  painter_.setPen(Qt::black);
  const QFontMetrics metrics(textFont_, &device_);
  // Centres the text in the bottom half-margin. With pageHeight 3300, margin 300, height 40 and
  // ascent 30, the baseline is 3300 - 150 - 20 + 30 = 3160.
  const int y = state.pageHeight - state.margin / 2 - metrics.height() / 2 + metrics.ascent();
  painter_.drawText(state.LeftMargin(), y, ToQ(FooterText(state.page)));
  painter_.drawText(state.RightEdge() - metrics.horizontalAdvance(options_.date), y, options_.date);
  painter_.restore();
}

void PrintCanvas::NewPage() { device_.newPage(); }

}  // namespace velmoran
