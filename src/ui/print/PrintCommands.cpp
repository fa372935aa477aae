/*
 * Connects File > Print and File > Print Setup to their handlers, both using the one printer this
 * object owns. Print asks each registered window for a print document, drops windows that have
 * none, notes which entry came from the active window, and runs the selection dialog modally with
 * that printer. Print Setup edits the same printer, so its choices carry into later jobs.
 */
#include "ui/print/PrintCommands.h"

#include <QPrinter>

#include "ui/print/PrintDlg.h"
#include "ui/print/WindowPrint.h"
#include "ui/shell/ChildForm.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/Services.h"
#include "ui/shell/WindowRegistry.h"

namespace velmoran {

PrintCommands::PrintCommands(ShellContext& shell)
    : CommandObject(shell), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PrintCommands::~PrintCommands() = default;

void PrintCommands::Install(CommandSet& commands) {
  commands.Handle(CommandId::kPrint1, [this] { Print1Click(); });
  commands.Handle(CommandId::kPrintSetup1, [this] { PrintSetup1Click(); });
}

void PrintCommands::Print1Click() {
  const QList<TChildForm*> all = Shell().Windows().All();
  PrintWindows(std::vector<TChildForm*>(all.begin(), all.end()), Shell().Windows().Active());
}

void PrintCommands::PrintWindows(const std::vector<TChildForm*>& windows, const TChildForm* active) {
  PrintDocuments documents;
  int current = -1;
  for (const TChildForm* window : windows) {
    if (!window) continue;
    auto document = PrintDocumentFor(*window);
    if (!document) continue;
    // The index is read before the push, so it is the slot this document will take; skipped
    // windows do not count, and current stays -1 when the active window prints nothing.
    if (window == active) current = static_cast<int>(documents.size());
    documents.push_back(std::move(document));
  }
  TPrintDlg dialog(Shell().Services(), std::move(documents), current, printer_.get(), &Shell().Frame());
  Shell().Services().RunModal(dialog);
}

void PrintCommands::PrintSetup1Click() { ChoosePrinter(Shell().Services(), *printer_, &Shell().Frame()); }

}  // namespace velmoran
