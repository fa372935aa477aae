/*
 * Computes the page layout of a print job and moves its print position down the pages, leaving the
 * drawing to a PageSink. Start puts the position on the header line. Advance and MakeRoom move it
 * and call BreakPage at the bottom margin, which prints the footer and marks the next page
 * pending. Touch makes the sink start that page just before something is drawn, and Finish prints
 * the last footer unless a break already did. The free functions map window kinds and file
 * extensions to print routines and scale a plot to the page.
 */
#include "core/print/PrintJob.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/common/Files.h"

namespace velmoran {

// Integer division on the longer side. A 2400 by 3300 page gets a margin of 300, a left margin of
// 150, a header line at 75 and a BottomLimit of 3000.
int MarginFor(int pageWidth, int pageHeight) { return std::max(pageWidth, pageHeight) / 11; }

std::string HeaderText(std::string_view version) { return "VELMORAN Ver. " + std::string(version); }

std::string FooterText(int page) { return "Page " + std::to_string(page); }

std::optional<Notice> PdfReplacesDocument(std::string_view pdf, const std::vector<std::string>& documents) {
  for (const std::string& document : documents) {
    std::error_code error;
    // equivalent compares the files the paths name, not their spelling, so another path to the
    // same document still matches. The error_code overload returns false instead of throwing, for
    // example when the PDF does not exist yet.
    if (std::filesystem::equivalent(std::filesystem::path(std::string(pdf)), document, error))
      return Notice{"The PDF file " + std::string(pdf) + " would replace the document " + document + " it prints.",
                    kNoticeError, true};
  }
  return std::nullopt;
}

PrintJob::PrintJob(PageSink& sink, int pageWidth, int pageHeight, int lineHeight) : sink_(sink) {
  state_.pageWidth = pageWidth;
  state_.pageHeight = pageHeight;
  state_.margin = MarginFor(pageWidth, pageHeight);
  state_.lineHeight = lineHeight;
}

void PrintJob::Start() {
  state_.printing = true;
  state_.page = 1;
  state_.scale = 1.0;
  state_.y = HeaderY();
  pending_ = false;
}

void PrintJob::SkipHeader() { state_.y = HeaderY() + 3 * state_.lineHeight; }

bool PrintJob::Advance(int height) {
  state_.y += height;
  // The height is added before the check, so the block that crosses the limit goes first on the
  // new page. With a margin of 300 and a height of 50, it ends at 350 there.
  if (state_.y <= state_.BottomLimit()) return false;
  BreakPage();
  state_.y = state_.margin + height;
  return true;
}

bool PrintJob::MakeRoom(int height) {
  // A block whose bottom lands exactly on BottomLimit still fits.
  if (state_.y + height <= state_.BottomLimit()) return false;
  // A new page gives no more room than one with nothing below its top
  // margin yet (the first page holds only the header above it): breaking
  // would only leave a page without content.
  if (pending_ || state_.y <= state_.margin) return false;
  BreakPage();
  return true;
}

void PrintJob::BreakPage() {
  state_.y = state_.margin;
  // A second break with nothing drawn since the first only resets the position, so each page gets
  // one footer and one page number.
  if (pending_) return;
  sink_.PrintFooter(state_);
  ++state_.page;
  pending_ = true;
}

void PrintJob::Touch() {
  if (!pending_) return;
  pending_ = false;
  sink_.NewPage();
}

void PrintJob::Finish() {
  // With a page pending, its footer was printed at the break, and that page was never started, so
  // no footer is printed for it.
  if (!pending_) sink_.PrintFooter(state_);
  pending_ = false;
  state_.printing = false;
  state_.scale = 1.0;
}

PrintRoutine PrintRoutineFor(int windowKind) {
  // The window kind codes every child carries.
  switch (windowKind) {
    case 1000:                              // deck editor
    case 7000:                              // other text files in the editor print as the deck editor does
    case 3000:                              // listing viewer
    case 6000: return PrintRoutine::kText;  // output viewer
    case 2000: return PrintRoutine::kForm;
    case 2100: return PrintRoutine::kFormSource;
    case 4000: return PrintRoutine::kPlot;
    case 5000: return PrintRoutine::kTable;
    case 8000: return PrintRoutine::kDiagram;
    default: return PrintRoutine::kNone;
  }
}

bool GapAfter(int windowKind) {
  const PrintRoutine routine = PrintRoutineFor(windowKind);
  return routine != PrintRoutine::kNone && routine != PrintRoutine::kPlot;
}

int PrintKindForFile(std::string_view path, bool hasFormDeckMarker, bool sourceMode) {
  const std::string extension = ExtensionOf(path);
  // The form-deck marker and the form extensions come before every other test. Any extension not
  // listed prints as a text file (7000).
  if (hasFormDeckMarker || extension == ".PNR" || extension == ".PNX") return sourceMode ? 2100 : 2000;
  if (extension == ".DCK") return 1000;
  if (extension == ".LST") return 3000;
  if (extension == ".VPL") return 4000;
  if (extension == ".TBL") return 5000;
  // The prefix test sends every extension beginning with ".O" to the output viewer.
  if (extension == ".PLT" || extension.starts_with(".O")) return 6000;
  if (extension == ".BMP" || extension == ".DGM" || extension == ".WMF") return 8000;
  return 7000;
}

std::string PrintListName(std::string_view caption) {
  if (caption.find(':') != std::string_view::npos) return std::string(caption);
  return FileNameOf(caption);
}

double PlotPrintScale(int pageWidth, int pageHeight, int clientWidth, int clientHeight, bool landscape) {
  if (clientWidth <= 0 || clientHeight <= 0) return 1.0;
  const double w = pageWidth, h = pageHeight;
  // In portrait the printable width is the page width less one margin of height / 11. For example,
  // 2400 by 3300 with a client width of 800 gives (2400 - 300) / 800 = 2.625. In landscape the
  // smaller of the height fit and the width fit is taken, so the plot fits both ways.
  if (!landscape) return (w - h / 11.0) / clientWidth;
  return std::min((h - w / 11.0) / clientHeight, (w - w / 11.0) / clientWidth);
}

// Rounds to the nearest pixel: a height of 301 at scale 2.625 prints 790 pixels high.
int PlotPrintHeight(int clientHeight, double scale) { return static_cast<int>(std::lround(clientHeight * scale)); }

}  // namespace velmoran
