/*
 * Turns an open child window into a print document by testing its concrete type in turn. Editors
 * and small viewers print their lines as text, large viewers read lines on demand from their
 * mapped file, and plot, table, diagram and form windows get their own document kinds. Windows of
 * any other type, and form windows that are neither form source nor a built form, yield null,
 * which the print command skips.
 */
#include "ui/print/WindowPrint.h"

#include <QPlainTextEdit>

#include "core/common/Files.h"
#include "core/shell/WindowKind.h"
#include "platform/QtText.h"
#include "ui/formdeck/FormView.h"
#include "ui/formdeck/PANORAForm.h"
#include "ui/plot/PlotCanvas.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/PlotPrint.h"
#include "ui/shell/DiagramForm.h"
#include "ui/shell/EditForm.h"
#include "ui/shell/LargeTextView.h"
#include "ui/shell/ViewForm.h"
#include "ui/table/TablePrintDocument.h"
#include "ui/table/TableWindow.h"

namespace velmoran {

QStringList EditorLines(const QPlainTextEdit& editor) {
  QStringList lines;
  // Lines follow the document's raw text as converted by FromEditorText, not the editor's visual
  // line wrapping.
  for (const std::string& line : SplitLines(FromEditorText(editor.document()->toRawText())))
    lines.append(FromBytes(line));
  return lines;
}

std::shared_ptr<const PrintDocument> PrintDocumentFor(const TChildForm& window) {
  const WindowKind kind = window.Tag();
  const QString caption = window.Caption();
  if (const auto* editor = qobject_cast<const TEditForm*>(&window))
    return std::make_shared<TextPrintDocument>(kind, caption, EditorLines(*editor->Editor));
  if (const auto* viewer = qobject_cast<const TViewForm*>(&window)) {
    if (viewer->LargeViewer) {
      // Line by line from the mapped file, which the document keeps open.
      std::shared_ptr<const MappedTextFile> file = viewer->LargeViewer->File();
      const std::size_t count = file->Lines().LineCount();
      // Only the line count is read now; the lambda fetches each line by index when it is printed.
      return std::make_shared<TextPrintDocument>(
          kind, caption, count, [file](std::size_t line) { return FromBytes(file->Lines().Line(line)); });
    }
    return std::make_shared<TextPrintDocument>(kind, caption, EditorLines(*viewer->Viewer));
  }
  if (const auto* plot = qobject_cast<const TPlotForm*>(&window)) {
    const TPlotCanvas& canvas = plot->Canvas();
    return std::make_shared<PlotPrintDocument>(canvas.SharedPlot(), caption, canvas.Frame(), canvas.size());
  }
  if (const auto* table = qobject_cast<const TTableWindow*>(&window))
    return std::make_shared<TablePrintDocument>(caption, table->Table());
  if (const auto* diagram = qobject_cast<const TDiagramForm*>(&window))
    return std::make_shared<DiagramPrintDocument>(caption, diagram->Picture());
  if (auto* form = qobject_cast<TPANORAForm*>(const_cast<TChildForm*>(&window))) {
    if (kind == kFormSourceWindow)
      return std::make_shared<TextPrintDocument>(kind, caption, EditorLines(*form->Editor));
    if (kind != kFormWindow || !form->Form() || !form->Form()->IsBuilt()) return nullptr;
    // The values as they stand in the form now, which the controls keep in the model.
    const bool secondary = form->CurrentSettings().General.Units == 2;
    // The document gets its own copy of the deck, so later edits in the form do not change what is
    // printed.
    return std::make_shared<FormPrintDocument>(caption, std::make_shared<const FormDeck>(form->Deck()),
                                               form->Form()->Layout(), secondary);
  }
  return nullptr;
}

}  // namespace velmoran
