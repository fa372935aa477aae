#pragma once

// The page bookkeeping of a print job, shared by every window kind's print
// routine: margins from the paper, the print position, the line height, the
// page number, the header and footers and the page breaks. Drawing is left
// to a PageSink, so the arithmetic runs (and is tested) without a printer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Notice.h"

namespace velmoran {

// The state every print routine reads and moves. All lengths are printer
// pixels.
struct PrintState {
  bool printing = false;  // set for the duration of a job
  int pageWidth = 0;
  int pageHeight = 0;
  int margin = 0;      // top and bottom margin; the left margin is half of it
  int y = 0;           // the top of the next line to print
  int lineHeight = 0;  // of the job's text font
  int page = 1;
  double scale = 1.0;  // 1.0 except while a plot is printed

  int LeftMargin() const { return margin / 2; }
  int RightEdge() const { return pageWidth - margin / 2; }
  // A position below this has run into the bottom margin.
  int BottomLimit() const { return pageHeight - margin; }
};

// The longer page side divided by 11.
int MarginFor(int pageWidth, int pageHeight);

// "VELMORAN Ver. " and the program's version text.
std::string HeaderText(std::string_view version);
// "Page " and the page number.
std::string FooterText(int page);

// A slip of the PDF file's name must not turn a document into its own print:
// the refusal when the PDF file is one of the documents.
std::optional<Notice> PdfReplacesDocument(std::string_view pdf, const std::vector<std::string>& documents);

// What draws the job's pages.
class PageSink {
 public:
  virtual ~PageSink() = default;
  // Draws the footer of the page that is ending.
  virtual void PrintFooter(const PrintState& state) = 0;
  // Ends the current page and starts the next one.
  virtual void NewPage() = 0;
};

class PrintJob {
 public:
  PrintJob(PageSink& sink, int pageWidth, int pageHeight, int lineHeight);

  PrintState& State() { return state_; }
  const PrintState& State() const { return state_; }

  // Sets the printing flag and puts the position on the header line (a
  // quarter margin from the top); the first document starts three lines below.
  void Start();
  int HeaderY() const { return state_.margin / 4; }
  void SkipHeader();

  // Adds a height to the position; when the position then lies in the bottom
  // margin the page ends (footer) and the position becomes the margin plus
  // the height on the next page. True when the page was broken.
  bool Advance(int height);

  // Makes room for a block that must stay whole: when it does not fit
  // between the position and the bottom margin, the page ends first, unless
  // a new page would give no more room. True when the page was broken.
  bool MakeRoom(int height);

  // Ends the page: its footer is printed now, the next page is started only
  // when something is drawn on it (Touch), so a job never ends on an empty
  // page. The position goes to the top margin.
  void BreakPage();

  // Drawing is about to happen: starts the page a break left pending.
  void Touch();
  bool PagePending() const { return pending_; }

  // Prints the last footer (unless the last page was already closed) and
  // clears the printing flag.
  void Finish();

 private:
  PageSink& sink_;
  PrintState state_;
  bool pending_ = false;
};

// Which print routine a window kind uses, and whether the job leaves a gap
// of two lines after it.
enum class PrintRoutine { kNone, kText, kForm, kFormSource, kPlot, kTable, kDiagram };
PrintRoutine PrintRoutineFor(int windowKind);
bool GapAfter(int windowKind);

// The window kind a file is printed as when it is named for printing (as the
// program would open it): sourceMode asks for a form deck's Source.
int PrintKindForFile(std::string_view path, bool hasFormDeckMarker, bool sourceMode);

// The name a window has in the print dialog: a caption without ":" loses
// everything up to its last separator (a path becomes its file name).
std::string PrintListName(std::string_view caption);

// The scale that makes a plot's client area fill the printable width, and
// the plot's printed height at that scale.
double PlotPrintScale(int pageWidth, int pageHeight, int clientWidth, int clientHeight, bool landscape);
int PlotPrintHeight(int clientHeight, double scale);

}  // namespace velmoran
