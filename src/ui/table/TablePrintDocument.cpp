#include "ui/table/TablePrintDocument.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>

#include "core/table/TablePrint.h"
#include "platform/QtText.h"
#include "ui/print/render/PrintCanvas.h"

namespace velmoran {

void TablePrintDocument::Print(PrintCanvas& canvas) const {
  const ParamTable& table = table_;
  PrintState& state = canvas.State();
  QPainter& painter = canvas.Painter();
  painter.save();
  painter.setPen(Qt::black);
  const QFont regular = canvas.TextFont();
  QFont bold = regular;
  bold.setBold(true);
  QFont underlined = bold;
  underlined.setUnderline(true);
  // Measured on the printer, where the texts are drawn.
  const QFontMetrics regularMetrics(regular, &canvas.Device());
  const QFontMetrics boldMetrics(bold, &canvas.Device());
  const int lineHeight = std::max(regularMetrics.height(), boldMetrics.height());

  painter.setFont(underlined);
  canvas.DrawTextAt(state.LeftMargin(), state.y, Caption());

  // W: the widest text of a column (its name in bold), V: its widest value.
  const int columns = table.Variables();
  std::vector<int> widest(static_cast<std::size_t>(columns)), widestValue(static_cast<std::size_t>(columns));
  std::vector<int> paper(static_cast<std::size_t>(columns));
  for (int c = 1; c <= columns; ++c) {
    const auto k = static_cast<std::size_t>(c - 1);
    widest[k] = boldMetrics.horizontalAdvance(ToQ(GetS(table, c, 0)));
    for (int r = 1; r <= table.Runs(); ++r) {
      const int w = regularMetrics.horizontalAdvance(ToQ(GetS(table, c, r)));
      widest[k] = std::max(widest[k], w);
      widestValue[k] = std::max(widestValue[k], w);
    }
    paper[k] = PaperColumnWidth(widest[k]);
  }
  for (const auto& [first, last] : PrintColumnGroups(paper, state.LeftMargin(), state.pageWidth)) {
    // Every group starts with the header row, on whichever page it falls.
    for (int r = 0; r <= table.Runs(); ++r) {
      canvas.Job().Advance(lineHeight);
      painter.setFont(r == 0 ? bold : regular);
      const QFontMetrics& metrics = r == 0 ? boldMetrics : regularMetrics;
      int x = state.LeftMargin();
      for (int k = first; k <= last; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const QString text = ToQ(GetS(table, k + 1, r));
        if (r == 0) {
          canvas.DrawTextAt(x + (widest[i] - metrics.horizontalAdvance(text)) / 2, state.y, text);
        } else {
          canvas.DrawTextEndingAt(x + (widest[i] + widestValue[i]) / 2, state.y, text);
        }
        x += paper[i];
      }
    }
  }
  // The position stands below the last row.
  canvas.Job().Advance(lineHeight);
  painter.restore();
}

}  // namespace velmoran
