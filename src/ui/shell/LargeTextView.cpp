/*
 * Maps a text file into memory and shows it in a scroll area, painting only the lines in the
 * viewport. MappedTextFile::Open maps the file, guards the mapped bytes and builds the line index
 * in one pass. TLargeTextView holds the result through a shared pointer and sizes its scroll bars
 * from the index's line count and longest line. The vertical bar counts lines, so its value is the
 * first visible line, while the horizontal bar counts pixels. The selection is a byte span into
 * the mapped text: Search sets it, Open clears it, and painting and Copy read it.
 */
#include "ui/shell/LargeTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/MappedFileGuard.h"
#include "platform/QtText.h"

namespace velmoran {

namespace {

// A line is drawn up to this many bytes: far wider than any window.
constexpr std::size_t kDrawnBytes = 4096;

// A line as drawn: tabs go to the next multiple of eight columns, as the
// editor-based viewer shows them.
QString Shown(std::string_view line) {
  // Bytes past kDrawnBytes are dropped before conversion, so a very long line costs no more than
  // 4096 bytes to draw.
  const QString text = FromBytes(line.substr(0, kDrawnBytes));
  if (!text.contains(QLatin1Char('\t'))) return text;
  QString out;
  for (const QChar c : text) {
    if (c == QLatin1Char('\t')) {
      // The tab pads up to the next multiple of eight: after "abc" (size 3) it adds 5 spaces, so
      // the next character sits at column 8. A tab already at column 8 adds a full 8.
      out += QString(8 - out.size() % 8, QLatin1Char(' '));
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<const MappedTextFile> MappedTextFile::Open(const QString& fileName) {
  auto mapped = std::make_shared<MappedTextFile>();
  mapped->file_.setFileName(fileName);
  if (!mapped->file_.open(QIODevice::ReadOnly)) return nullptr;
  const qint64 size = mapped->file_.size();
  // An empty file is not mapped: text_ stays an empty view, and the index is built over nothing.
  if (size > 0) {
    const uchar* bytes = mapped->file_.map(0, size);
    if (!bytes) return nullptr;
    mapped->text_ = std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    // A run may cut the file short while it is shown: what was cut reads
    // as zeros instead of ending the program.
    GuardMappedRange(bytes, static_cast<std::size_t>(size));
  }
  // The index is built after text_ is set, so it is built over the mapped bytes.
  mapped->index_ = LineIndex(mapped->text_);
  return mapped;
}

// Releases the guard set in Open, which is keyed by the start of the mapped bytes.
MappedTextFile::~MappedTextFile() { UnguardMappedRange(text_.data()); }

TLargeTextView::TLargeTextView(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("LargeViewer"));
  // With both bars always shown, the viewport size that UpdateScrollBars reads does not change
  // when a range changes.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
}

bool TLargeTextView::Open(const QString& fileName) {
  auto mapped = MappedTextFile::Open(fileName);
  // On failure the view keeps the file and selection it had.
  if (!mapped) return false;
  file_ = std::move(mapped);
  // The old selection was a byte span into the old file, so it is cleared before the new one is
  // painted.
  selection_ = {};
  UpdateScrollBars();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
  return true;
}

// The minimum of 1 keeps the division in VisibleLines from dividing by zero.
int TLargeTextView::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int TLargeTextView::VisibleLines() const { return std::max(1, viewport()->height() / LineHeight()); }

std::size_t TLargeTextView::FirstVisibleLine() const { return static_cast<std::size_t>(verticalScrollBar()->value()); }

void TLargeTextView::UpdateScrollBars() {
  const std::size_t lines = file_ ? file_->Lines().LineCount() : 0;
  const int visible = VisibleLines();
  const auto maxLine = static_cast<int>(std::min<std::size_t>(lines, INT_MAX));
  verticalScrollBar()->setRange(0, std::max(0, maxLine - visible));
  verticalScrollBar()->setPageStep(visible);
  verticalScrollBar()->setSingleStep(1);
  const int charWidth = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
  // The width is estimated as the longest line in bytes, capped like Shown, times the width of
  // 'M'. For 200 bytes at 8 px in an 800 px viewport, the range ends at 1600 - 800 + 8 = 808.
  const std::size_t longest = file_ ? std::min(file_->Lines().LongestLine(), kDrawnBytes) : 0;
  const int width = static_cast<int>(longest) * charWidth;
  horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width() + charWidth));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(charWidth);
}

void TLargeTextView::ScrollToLine(std::size_t line) {
  verticalScrollBar()->setValue(static_cast<int>(std::min<std::size_t>(line, INT_MAX)));
}

void TLargeTextView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  if (!file_) return;
  const LineIndex& lines = file_->Lines();
  const int height = LineHeight();
  const int ascent = fontMetrics().ascent();
  // Lines start 2 px in from the left edge and shift left by the horizontal scroll.
  const int x = -horizontalScrollBar()->value() + 2;
  const std::size_t first = FirstVisibleLine();
  // One extra line is painted so a partly visible last line is drawn. LineCount caps it at the end
  // of the file.
  const std::size_t last = std::min(lines.LineCount(), first + static_cast<std::size_t>(VisibleLines()) + 1);
  const QPalette& colours = palette();
  for (std::size_t line = first; line < last; ++line) {
    const int y = static_cast<int>(line - first) * height;
    const std::string_view text = lines.Line(line);
    const std::size_t start = lines.LineStart(line);
    // The selected part of the line, in bytes from its start.
    const std::size_t selStart = std::max(selection_.start, start);
    const std::size_t selEnd = std::min(selection_.start + selection_.length, start + text.size());
    // The highlight is filled before the text is drawn, then the selected part is drawn again on
    // top in the highlighted-text colour.
    if (selection_.length > 0 && selStart < selEnd) {
      const QString before = Shown(text.substr(0, selStart - start));
      const QString hit = Shown(text.substr(selStart - start, selEnd - selStart));
      const int left = x + fontMetrics().horizontalAdvance(before);
      painter.fillRect(QRect(left, y, fontMetrics().horizontalAdvance(hit), height), colours.highlight());
    }
    painter.setPen(colours.color(QPalette::Text));
    painter.drawText(x, y + ascent, Shown(text));
    if (selection_.length > 0 && selStart < selEnd) {
      const QString before = Shown(text.substr(0, selStart - start));
      painter.setPen(colours.color(QPalette::HighlightedText));
      painter.drawText(x + fontMetrics().horizontalAdvance(before), y + ascent,
                       Shown(text.substr(selStart - start, selEnd - selStart)));
    }
  }
}

void TLargeTextView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void TLargeTextView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) UpdateScrollBars();
}

void TLargeTextView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    Copy();
    return;
  }
  // The view has no cursor, so the start- and end-of-document keys scroll. Other keys go to the
  // scroll area's own handling.
  if (event->matches(QKeySequence::MoveToStartOfDocument)) {
    verticalScrollBar()->setValue(0);
    return;
  }
  if (event->matches(QKeySequence::MoveToEndOfDocument)) {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

std::string_view TLargeTextView::SelectedText() const {
  if (!file_ || selection_.length == 0) return {};
  return file_->Text().substr(selection_.start, selection_.length);
}

void TLargeTextView::Copy() const {
  if (selection_.length > 0) QApplication::clipboard()->setText(FromBytes(SelectedText()));
}

bool TLargeTextView::Search(std::string_view needle, const SearchOptions& options) {
  if (!file_) return false;
  // The search starts from the current selection, so a repeated search steps on from the last hit.
  const std::optional<TextSpan> hit = SearchEditText(file_->Text(), selection_, needle, options);
  if (!hit) return false;
  selection_ = *hit;
  const std::size_t line = file_->Lines().LineOf(hit->start);
  const std::size_t first = FirstVisibleLine();
  if (line < first || line >= first + static_cast<std::size_t>(VisibleLines()))
    ScrollToLine(line > static_cast<std::size_t>(VisibleLines() / 2) ? line - VisibleLines() / 2 : 0);
  // The hit's column in sight too.
  const std::size_t start = file_->Lines().LineStart(line);
  // The column is measured on the tab-expanded text, as paintEvent draws it. A hit within 20 px of
  // the right edge, or left of the view, centres the view horizontally.
  const int left = fontMetrics().horizontalAdvance(Shown(file_->Text().substr(start, hit->start - start)));
  if (left < horizontalScrollBar()->value() || left > horizontalScrollBar()->value() + viewport()->width() - 20)
    horizontalScrollBar()->setValue(std::max(0, left - viewport()->width() / 2));
  viewport()->update();
  return true;
}

}  // namespace velmoran
