#pragma once

#include <QFont>
#include <QPainter>
#include <QString>
#include <memory>

#include "core/print/PrintJob.h"

class QPagedPaintDevice;

namespace velmoran {

// What a job puts on every page beside the documents.
struct PrintJobOptions {
  QString version;  // for the header line
  QString date;     // in the header and every footer
  // The screen's pixels per inch: forms and diagrams are drawn at printer
  // dots per inch / this. 0 asks the primary screen (96 without one).
  double screenDpi = 0;
};

// A print job on a paged device (a printer or a PDF file): the painter, the
// shared print state and the page furniture. Print routines draw through
// Draw(), which starts a page that a page break left pending.
class PrintCanvas : public PageSink {
 public:
  PrintCanvas(QPagedPaintDevice& device, PrintJobOptions options);
  ~PrintCanvas() override;
  PrintCanvas(const PrintCanvas&) = delete;
  PrintCanvas& operator=(const PrintCanvas&) = delete;

  // Starts the job: margins from the page, the text font, the header.
  // False when the device cannot be painted on (a file that cannot be written).
  bool Begin();
  // Prints the last footer and ends the job.
  void End();

  QPainter& Draw();
  // For measuring only: draws nothing, starts no page.
  QPainter& Painter() { return painter_; }
  PrintJob& Job() { return *job_; }
  PrintState& State() { return job_->State(); }
  const PrintState& State() const { return job_->State(); }
  // Whether the paper is printed across.
  bool Landscape() const;
  QPagedPaintDevice& Device() { return device_; }

  // "Arial" 9: the job's font for header, footers and captions.
  QFont TextFont() const { return textFont_; }
  // Printer dots per screen pixel.
  double ScreenScale() const;

  // Draws a text with its top at y, from x.
  void DrawTextAt(int x, int y, const QString& text);
  // Draws a text with its top at y, ending at x.
  void DrawTextEndingAt(int x, int y, const QString& text);

 private:
  void PrintHeader();
  void PrintFooter(const PrintState& state) override;
  void NewPage() override;

  QPagedPaintDevice& device_;
  PrintJobOptions options_;
  QPainter painter_;
  QFont textFont_;
  std::unique_ptr<PrintJob> job_;
};

}  // namespace velmoran
