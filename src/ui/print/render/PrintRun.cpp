/*
 * Runs one print job over a list of documents, and formats the date printed on the pages.
 */
#include "ui/print/render/PrintRun.h"

#include <QDate>
#include <QLocale>

namespace velmoran {

bool PrintDocumentsJob(QPagedPaintDevice& device, const PrintDocuments& documents, const PrintJobOptions& options) {
  PrintCanvas canvas(device, options);
  if (!canvas.Begin()) return false;
  for (const auto& document : documents) {
    // Null entries in the list are skipped without a notice.
    if (!document) continue;
    const int kind = document->Kind();
    switch (PrintRoutineFor(kind)) {
      case PrintRoutine::kNone: continue;
      case PrintRoutine::kPlot: {
        // Room for the plot's whole height is made before it prints.
        canvas.Job().MakeRoom(document->PrintHeight(canvas));
        document->Print(canvas);
        // The plot's Print stored its own scale in the shared state. Resetting it keeps that scale
        // from carrying into later documents.
        canvas.State().scale = 1.0;
        canvas.Job().BreakPage();
        break;
      }
      default: document->Print(canvas); break;
    }
    if (GapAfter(kind)) canvas.Job().Advance(2 * canvas.State().lineHeight);
  }
  canvas.End();
  return true;
}

QString PrintDateText() { return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat); }

}  // namespace velmoran
