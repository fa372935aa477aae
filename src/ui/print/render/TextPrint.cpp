/*
 * Prints text documents in a fixed-pitch face. Each line is wrapped at the paper's width, and the
 * job's print position moves down one line at a time.
 */
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPagedPaintDevice>

#include "ui/print/render/PrintCanvas.h"
#include "ui/print/render/PrintDocument.h"

namespace velmoran {

namespace {

// Tabs to blanks at every eighth column: the face has fixed pitch.
QString ExpandTabs(const QString& line) {
  if (!line.contains(QLatin1Char('\t'))) return line;
  QString out;
  for (const QChar c : line) {
    if (c == QLatin1Char('\t')) {
      // Pads to the next multiple of eight output columns. For example, a tab reached at column 3
      // adds 5 blanks.
      out.append(QString(8 - out.size() % 8, QLatin1Char(' ')));
    } else {
      out.append(c);
    }
  }
  return out;
}

}  // namespace

QFont LineDrawFont(int pointSize) {
  const QString wanted = QStringLiteral("MS LineDraw");
  // The fallbacks, in order, are Courier New, then the system's fixed font, each at the same point
  // size.
  if (QFontDatabase::hasFamily(wanted)) return QFont(wanted, pointSize);
  QFont font(QStringLiteral("Courier New"), pointSize);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  // QFontInfo reports the face actually matched, so Courier New is kept only when that match is
  // fixed-pitch.
  if (QFontInfo(font).fixedPitch()) return font;
  font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(pointSize);
  return font;
}

void TextPrintDocument::Print(PrintCanvas& canvas) const {
  PrintState& state = canvas.State();
  // Painter is used only to set the font; the drawing itself goes through DrawTextAt, which calls
  // Draw.
  QPainter& painter = canvas.Painter();
  painter.save();
  const QFont font = LineDrawFont(canvas.TextFont().pointSize());
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetrics metrics(font, &canvas.Device());
  const int savedLineHeight = state.lineHeight;
  // Raised so rows of this face do not overlap, and restored after the loop so later documents
  // keep the job's line height.
  state.lineHeight = std::max(state.lineHeight, metrics.height());
  // A line wider than the paper goes on in the next line rather than off the
  // page's edge.
  const int charWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
  // The characters per row come from the width of 'M'. With 2000 dots of width and 20-dot
  // characters, a row holds 100 characters, and a 250-character line prints as 3 rows.
  const int perLine = std::max(1, (state.RightEdge() - state.LeftMargin()) / charWidth);
  for (std::size_t i = 0; i < count_; ++i) {
    const QString line = ExpandTabs(line_(i));
    int from = 0;
    // A do-while loop, so an empty line still prints one blank row.
    do {
      canvas.DrawTextAt(state.LeftMargin(), state.y, line.mid(from, perLine));
      canvas.Job().Advance(state.lineHeight);
      from += perLine;
    } while (from < line.size());
  }
  state.lineHeight = savedLineHeight;
  painter.restore();
}

}  // namespace velmoran
