/*
 * Builds the two-list print selection dialog and runs the print job from it. Each list entry
 * stores its index into documents_ under kDocumentRole, so moving entries by button or drag never
 * copies a document, and Selected() maps the Print list back to documents in row order. SetButtons
 * keeps the move and OK buttons in step with which lists hold entries, and reruns on every row
 * insertion or removal. OK makes sure a usable printer exists, stops if a file target clashes with
 * a printed document, then prints all selected documents and closes only on success.
 */
#include "ui/print/PrintDlg.h"

#include <QAbstractItemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/print/PrintJob.h"
#include "core/shell/AppState.h"
#include "platform/QtText.h"
#include "ui/print/render/PrintRun.h"
#include "ui/shell/Services.h"
#include "ui/shell/WaitCursor.h"

namespace velmoran {

namespace {

// Qt leaves roles from Qt::UserRole upward for application data, so the index does not clash with
// the display text or tooltip.
constexpr int kDocumentRole = Qt::UserRole;

QListWidget* MakeList(const QString& name, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Entries are dragged from one list to the other.
  list->setDragEnabled(true);
  list->setAcceptDrops(true);
  list->setDropIndicatorShown(true);
  list->setDragDropMode(QAbstractItemView::DragDrop);
  list->setDefaultDropAction(Qt::MoveAction);
  return list;
}

QPushButton* MakeButton(const QString& name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  // Without auto-default, focus on a move button does not make Enter press it; only OK is made the
  // default below.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TPrintDlg::TPrintDlg(UiServices& services, PrintDocuments documents, int current, QPrinter* printer, QWidget* parent)
    : QDialog(parent), services_(services), documents_(std::move(documents)), printer_(printer) {
  setObjectName(QStringLiteral("PrintDlg"));
  setWindowTitle(QStringLiteral("Select Windows to Print"));

  SrcList = MakeList(QStringLiteral("SrcList"), this);
  DstList = MakeList(QStringLiteral("DstList"), this);
  IncludeBtn = MakeButton(QStringLiteral("IncludeBtn"), QStringLiteral(">"), this);
  IncAllBtn = MakeButton(QStringLiteral("IncAllBtn"), QStringLiteral(">>"), this);
  ExcludeBtn = MakeButton(QStringLiteral("ExcludeBtn"), QStringLiteral("<"), this);
  ExAllBtn = MakeButton(QStringLiteral("ExAllBtn"), QStringLiteral("<<"), this);
  OKBtn = MakeButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), this);
  OKBtn->setDefault(true);
  CancelBtn = MakeButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), this);
  HelpBtn = MakeButton(QStringLiteral("HelpBtn"), QStringLiteral("Help"), this);

  auto* srcLabel = new QLabel(QStringLiteral("Windows:"), this);
  srcLabel->setBuddy(SrcList);
  auto* dstLabel = new QLabel(QStringLiteral("Print:"), this);
  dstLabel->setBuddy(DstList);
  auto* moves = new QVBoxLayout;
  moves->addStretch();
  for (QPushButton* button : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn}) {
    button->setFixedWidth(40);
    moves->addWidget(button);
  }
  moves->addStretch();
  auto* grid = new QGridLayout;
  grid->addWidget(srcLabel, 0, 0);
  grid->addWidget(dstLabel, 0, 2);
  grid->addWidget(SrcList, 1, 0);
  grid->addLayout(moves, 1, 1);
  grid->addWidget(DstList, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  // Only index current starts on the Print list; with current -1 or out of range, every entry
  // starts on the Windows list and OK starts disabled.
  for (int i = 0; i < static_cast<int>(documents_.size()); ++i) AddEntry(i == current ? DstList : SrcList, i);

  connect(IncludeBtn, &QPushButton::clicked, this, &TPrintDlg::IncludeBtnClick);
  connect(IncAllBtn, &QPushButton::clicked, this, &TPrintDlg::IncAllBtnClick);
  connect(ExcludeBtn, &QPushButton::clicked, this, &TPrintDlg::ExcludeBtnClick);
  connect(ExAllBtn, &QPushButton::clicked, this, &TPrintDlg::ExAllBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &TPrintDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TPrintDlg::HelpBtnClick);
  // A drop adds to one list and takes from the other.
  for (QListWidget* list : {SrcList, DstList}) {
    // Listening on the models means a drag between lists, which calls no button handler, still
    // refreshes the buttons.
    connect(list->model(), &QAbstractItemModel::rowsInserted, this, &TPrintDlg::SetButtons);
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, &TPrintDlg::SetButtons);
  }
  SetButtons();
}

TPrintDlg::~TPrintDlg() = default;

void TPrintDlg::AddEntry(QListWidget* list, int document) {
  const QString caption = documents_[static_cast<std::size_t>(document)]->Caption();
  // The entry shows PrintListName's form of the caption, and the tooltip keeps the full caption.
  auto* item = new QListWidgetItem(ToQ(PrintListName(FromQ(caption))), list);
  item->setData(kDocumentRole, document);
  item->setToolTip(caption);
}

PrintDocuments TPrintDlg::Selected() const {
  PrintDocuments out;
  for (int row = 0; row < DstList->count(); ++row) {
    bool ok = false;
    // Entries without valid index data are skipped rather than failing; the Print list's row order
    // is the print order.
    const int document = DstList->item(row)->data(kDocumentRole).toInt(&ok);
    if (ok && document >= 0 && document < static_cast<int>(documents_.size()))
      out.push_back(documents_[static_cast<std::size_t>(document)]);
  }
  return out;
}

void TPrintDlg::SetButtons() {
  const bool source = SrcList->count() > 0;
  const bool target = DstList->count() > 0;
  IncludeBtn->setEnabled(source);
  IncAllBtn->setEnabled(source);
  ExcludeBtn->setEnabled(target);
  ExAllBtn->setEnabled(target);
  OKBtn->setEnabled(target);
}

void TPrintDlg::MoveSelected(QListWidget* from, QListWidget* to) {
  int first = -1;
  // From the last selected entry upwards, each to the end of the other list.
  for (int row = from->count() - 1; row >= 0; --row) {
    if (!from->item(row)->isSelected()) continue;
    // Walking from the end keeps takeItem from shifting rows not yet visited; first ends as the
    // smallest selected row.
    first = row;
    QListWidgetItem* item = from->takeItem(row);
    item->setSelected(false);
    to->addItem(item);
  }
  if (first < 0) return;
  from->clearSelection();
  // Selection moves to where the first taken entry was, or to the last row if that is past the
  // end: taking rows 3 and 4 of 5 leaves 3 rows, so row min(3, 2) = 2 is selected.
  if (from->count() > 0) {
    const int row = std::min(first, from->count() - 1);
    from->setCurrentRow(row);
    from->item(row)->setSelected(true);
  }
  SetButtons();
}

void TPrintDlg::MoveAll(QListWidget* from, QListWidget* to) {
  while (from->count() > 0) to->addItem(from->takeItem(0));
  // Entries carried across do not arrive selected in the target list.
  for (int row = 0; row < to->count(); ++row) to->item(row)->setSelected(false);
  SetButtons();
}

void TPrintDlg::IncludeBtnClick() { MoveSelected(SrcList, DstList); }
void TPrintDlg::IncAllBtnClick() { MoveAll(SrcList, DstList); }
void TPrintDlg::ExcludeBtnClick() { MoveSelected(DstList, SrcList); }
void TPrintDlg::ExAllBtnClick() { MoveAll(DstList, SrcList); }

void TPrintDlg::HelpBtnClick() {
  ShowNotice(services_,
             "Move the windows to print to the Print list with the arrow buttons or by dragging them; they are "
             "printed in the order of that list as one job.",
             kNoticeInformation, false);
}

void TPrintDlg::OKBtnClick() {
  const PrintDocuments documents = Selected();
  // An empty selection leaves the dialog open without printing.
  if (documents.empty()) return;
  if (!printer_) {
    // With no printer passed in, one is made and kept for the dialog's lifetime in ownPrinter_,
    // and printer_ points at it.
    ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_ = ownPrinter_.get();
  }
  // Without a printer on the system and no file named, ask where to print. Qt
  // makes such a printer a PDF writer with no file, which cannot print either.
  if (printer_->printerName().isEmpty() && printer_->outputFileName().isEmpty() &&
      !ChoosePrinter(services_, *printer_, this))
    return;
  // For file output, PdfReplacesDocument compares the output file name with the captions of the
  // documents being printed; a notice it returns stops the job before anything is written.
  if (!printer_->outputFileName().isEmpty()) {
    std::vector<std::string> captions;
    for (const auto& document : documents) captions.push_back(FromQ(document->Caption()));
    if (auto notice = PdfReplacesDocument(FromQ(printer_->outputFileName()), captions)) {
      ShowNotice(services_, *notice);
      return;
    }
  }
  // Full-page mode puts the painter origin at the paper's corner rather than the printable area's,
  // so the print code applies its own margins.
  printer_->setFullPage(true);
  PrintJobOptions options;
  options.version = QLatin1String(kVersionText);
  options.date = PrintDateText();
  bool printed = false;
  {
    // The braces end the wait cursor before any error notice appears.
    WaitCursor wait;
    printed = PrintDocumentsJob(*printer_, documents, options);
  }
  if (!printed) {
    // The message names the output file when there is one, otherwise the printer; with neither it
    // points to Print Setup.
    const QString target = printer_->outputFileName().isEmpty() ? printer_->printerName() : printer_->outputFileName();
    ShowNotice(services_,
               target.isEmpty() ? std::string("Cannot print: no printer or file was chosen (File > Print Setup).")
                                : "Cannot print to " + FromQ(target) + ".",
               kNoticeError, true);
    return;
  }
  // The dialog closes only after a successful job, so a failed one can be retried with other
  // settings.
  accept();
}

bool ChoosePrinter(UiServices& services, QPrinter& printer, QWidget* parent) {
  // On acceptance the dialog writes its settings into the given printer, which the caller keeps
  // for later jobs.
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName(QStringLiteral("PrintSetupDlg"));
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  // The pages are chosen in the print list, not here.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  return services.RunModal(dialog) == QDialog::Accepted;
}

}  // namespace velmoran
