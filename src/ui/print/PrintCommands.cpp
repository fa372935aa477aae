#include "ui/print/PrintCommands.h"

#include <QPrintDialog>
#include <QPrinter>

#include "ui/print/PrintDlg.h"
#include "ui/print/WindowPrint.h"
#include "ui/shell/ChildForm.h"
#include "ui/shell/Services.h"

namespace velmoran {

PrintCommands::PrintCommands(UiServices& services)
    : services_(services), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PrintCommands::~PrintCommands() = default;

void PrintCommands::Print1Click(const std::vector<TChildForm*>& windows, const TChildForm* active) {
  PrintDocuments documents;
  int current = -1;
  for (const TChildForm* window : windows) {
    if (!window || window->IsClosing()) continue;
    auto document = PrintDocumentFor(*window);
    if (!document) continue;
    if (window == active) current = static_cast<int>(documents.size());
    documents.push_back(std::move(document));
  }
  TPrintDlg dialog(services_, std::move(documents), current, printer_.get());
  services_.RunModal(dialog);
}

void PrintCommands::PrintSetup1Click() {
  QPrintDialog dialog(printer_.get());
  dialog.setObjectName(QStringLiteral("PrintSetupDlg"));
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  services_.RunModal(dialog);
}

}  // namespace velmoran
