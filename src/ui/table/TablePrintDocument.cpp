/*
 * Prints the document's copy of the table from the canvas's current line, and PrintTable asks for
 * each new line through advanceLine.
 */
#include "ui/table/TablePrintDocument.h"

#include "ui/print/render/PrintCanvas.h"
#include "ui/table/TableForm.h"

namespace velmoran {

void TablePrintDocument::Print(PrintCanvas& canvas) const {
  PrintState& state = canvas.State();
  QPainter& painter = canvas.Draw();
  // save and restore leave the canvas's font and pen as they were.
  painter.save();
  painter.setFont(canvas.TextFont());
  painter.setPen(Qt::black);
  TablePrintPosition position;
  position.leftMargin = state.LeftMargin();
  position.y = state.y;
  position.pageWidth = state.pageWidth;
  // After each advance, position.y is read back from the print state, so a page break moves the
  // next line to the top of the new page.
  position.advanceLine = [&canvas, &state, &position](int lineHeight) {
    canvas.Job().Advance(lineHeight);
    canvas.Draw();  // a page the advance broke starts before the next line
    position.y = state.y;
  };
  PrintTable(painter, table_, position);
  // Leaves one blank line after the table.
  canvas.Job().Advance(state.lineHeight);
  painter.restore();
}

}  // namespace velmoran
