/*
 * A dialog that reads a deck into a model of units, each with parameters and inputs, lets the
 * author pick which items become form inputs, and writes a form deck file. MakeDeck must be called
 * before the dialog is shown, since it fills model_ and the unit list. The parameter and input
 * lists hold only the unit on show. Their selections are copied into model_ by StoreSelections
 * before another unit is shown and before writing. All and None act on whichever of the two lists
 * last had focus, which an event filter tracks.
 */
#include "ui/decktools/MakePANORADlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/Files.h"
#include "core/decktools/FormDeckGenerator.h"
#include "core/decktools/MakeDeck.h"
#include "platform/QtText.h"
#include "ui/shell/Services.h"
#include "ui/shell/WaitCursor.h"

namespace velmoran {

namespace {

QListWidget* MakeList(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setSelectionMode(mode);
  return list;
}

}  // namespace

TMakePANORADlg::TMakePANORADlg(UiServices& services, const GeneralSettings& general, const QString& engineDir,
                               QWidget* parent)
    : QDialog(parent), services_(services), engineDir_(engineDir) {
  setObjectName(QStringLiteral("MakePANORADlg"));
  setWindowTitle(QStringLiteral("Make PANORA File"));

  UnitBox = MakeList(this, "UnitBox", QAbstractItemView::SingleSelection);
  ParBox = MakeList(this, "ParBox", QAbstractItemView::MultiSelection);
  InpBox = MakeList(this, "InpBox", QAbstractItemView::MultiSelection);
  All = new QPushButton(QStringLiteral("All"), this);
  All->setObjectName(QStringLiteral("All"));
  None = new QPushButton(QStringLiteral("None"), this);
  None->setObjectName(QStringLiteral("None"));
  Include = new QGroupBox(QStringLiteral("Include"), this);
  Header = new QCheckBox(QStringLiteral("Header"), Include);
  Header->setObjectName(QStringLiteral("Header"));
  // Any positive setting value starts the box ticked.
  Header->setChecked(general.IncludeHeader > 0);
  Simulationcard = new QCheckBox(QStringLiteral("Simulation card"), Include);
  Simulationcard->setObjectName(QStringLiteral("Simulationcard"));
  Simulationcard->setChecked(general.IncludeSimulationCard > 0);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

  auto* include = new QVBoxLayout(Include);
  include->addWidget(Header);
  include->addWidget(Simulationcard);
  auto* lists = new QHBoxLayout;
  auto* parameters = new QVBoxLayout;
  parameters->addWidget(new QLabel(QStringLiteral("Parameters"), this));
  parameters->addWidget(ParBox);
  auto* inputs = new QVBoxLayout;
  inputs->addWidget(new QLabel(QStringLiteral("Inputs"), this));
  inputs->addWidget(InpBox);
  lists->addLayout(parameters);
  lists->addLayout(inputs);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(All);
  buttons->addWidget(None);
  buttons->addWidget(Include);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Units"), this));
  layout->addWidget(UnitBox, 1);
  layout->addLayout(lists, 2);
  layout->addLayout(buttons);
  resize(760, 560);

  // The filter records focus on the two lists. Clicking All or None takes focus away, so the list
  // that had it last is what those buttons act on.
  ParBox->installEventFilter(this);
  InpBox->installEventFilter(this);
  connect(UnitBox, &QListWidget::currentRowChanged, this, [this] { UnitBoxClick(); });
  connect(All, &QPushButton::clicked, this, &TMakePANORADlg::AllClick);
  connect(None, &QPushButton::clicked, this, &TMakePANORADlg::NoneClick);
  connect(OKBtn, &QPushButton::clicked, this, &TMakePANORADlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Only an item that can become a form input keeps a selection.
  for (QListWidget* box : {ParBox, InpBox}) {
    // Items with a false UserRole are deselected as soon as a selection reaches them, whether by
    // mouse or by keyboard.
    connect(box, &QListWidget::itemSelectionChanged, this, [box] {
      for (QListWidgetItem* item : box->selectedItems()) {
        if (!item->data(Qt::UserRole).toBool()) item->setSelected(false);
      }
    });
  }
}

bool TMakePANORADlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == InpBox) inputsFocusedLast_ = true;
    if (watched == ParBox) inputsFocusedLast_ = false;
  }
  // The event is passed on, not consumed, so the lists still get their focus.
  return QDialog::eventFilter(watched, event);
}

bool TMakePANORADlg::MakeDeck(const QString& deckName) {
  deckName_ = deckName;
  decktools::MakeDeckResult result;
  {
    // The wait cursor covers only the read. It ends with this scope, before any notice is shown.
    WaitCursor wait;
    result = decktools::MakeDeck(FromQ(deckName), JoinPath(FromQ(engineDir_), "INFO"));
  }
  for (const Notice& notice : result.notices) ShowNotice(services_, notice);
  model_ = std::move(result.model);
  // Reset before the lists change. The clear and setCurrentRow(0) below call UnitBoxClick, whose
  // StoreSelections must not copy the old unit's list into the new model.
  shownUnit_ = -1;
  UnitBox->clear();
  ParBox->clear();
  InpBox->clear();
  for (decktools::UnitRecord& unit : model_.units) {
    // Each read starts with nothing selected, whatever the deck model held.
    for (auto& item : unit.parameters) item.selected = false;
    for (auto& item : unit.inputs) item.selected = false;
    UnitBox->addItem(FromBytes(unit.description));
  }
  if (UnitBox->count() > 0) UnitBox->setCurrentRow(0);
  // The result says whether the deck opened, not whether it had units, so a deck with no units
  // still shows the dialog.
  return result.opened;
}

void TMakePANORADlg::StoreSelections() {
  if (shownUnit_ < 0 || shownUnit_ >= static_cast<int>(model_.units.size())) return;
  decktools::UnitRecord& unit = model_.units[static_cast<std::size_t>(shownUnit_)];
  // Bounded by both the widget count and the model size, so a mismatch between them cannot index
  // past either one.
  for (int i = 0; i < ParBox->count() && i < static_cast<int>(unit.parameters.size()); ++i)
    unit.parameters[static_cast<std::size_t>(i)].selected = ParBox->item(i)->isSelected();
  for (int i = 0; i < InpBox->count() && i < static_cast<int>(unit.inputs.size()); ++i)
    unit.inputs[static_cast<std::size_t>(i)].selected = InpBox->item(i)->isSelected();
}

void TMakePANORADlg::FillItems(QListWidget& box, const decktools::UnitRecord& unit, bool inputs) {
  box.clear();
  const std::vector<decktools::UnitItem>& items = inputs ? unit.inputs : unit.parameters;
  // Each line lines[i] is paired with items[i] by position.
  const std::vector<std::string> lines = decktools::ItemLines(unit, inputs);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto* item = new QListWidgetItem(FromBytes(lines[i]), &box);
    item->setData(Qt::UserRole, items[i].selectable);
    // Items that cannot be picked are drawn in the disabled text colour. Their UserRole is false,
    // so the selection guard and All both skip them.
    if (!items[i].selectable) item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    // Restores this unit's stored picks when the author comes back to it.
    item->setSelected(items[i].selectable && items[i].selected);
  }
}

void TMakePANORADlg::UnitBoxClick() {
  // Stores the picks before shownUnit_ changes, so they go to the unit that was on show.
  StoreSelections();
  shownUnit_ = UnitBox->currentRow();
  // The row is -1 when UnitBox is cleared; the lists then stay as they are.
  if (shownUnit_ < 0 || shownUnit_ >= static_cast<int>(model_.units.size())) return;
  const decktools::UnitRecord& unit = model_.units[static_cast<std::size_t>(shownUnit_)];
  FillItems(*ParBox, unit, false);
  FillItems(*InpBox, unit, true);
}

// This is the Parameters list unless the Inputs list was the last of the two to take focus.
QListWidget* TMakePANORADlg::FocusedList() const { return inputsFocusedLast_ ? InpBox : ParBox; }

void TMakePANORADlg::AllClick() {
  QListWidget* box = FocusedList();
  for (int i = 0; i < box->count(); ++i) {
    if (box->item(i)->data(Qt::UserRole).toBool()) box->item(i)->setSelected(true);
  }
}

void TMakePANORADlg::NoneClick() { FocusedList()->clearSelection(); }

void TMakePANORADlg::OKBtnClick() {
  // Saves the picks of the unit on show, because only model_ is written.
  StoreSelections();
  FileDialogRequest request;
  request.title = QStringLiteral("Save As");
  // The suggested name comes from the deck's name through FormDeckName.
  request.fileName = ToQ(decktools::FormDeckName(FromQ(deckName_)));
  request.filters = DialogFilters("PANORA File|*.PNR");
  request.defaultSuffix = QStringLiteral("PNR");
  request.confirmOverwrite = true;
  const std::optional<FileDialogAnswer> answer = services_.SaveFileName(request);
  // If the save dialog is cancelled or returns an empty name, the dialog stays open with its
  // picks.
  if (!answer || answer->fileName.isEmpty()) return;

  decktools::GenerateOptions options;
  options.header = Header->isChecked();
  options.simulationCard = Simulationcard->isChecked();
  options.engineDir = FromQ(engineDir_);
  options.headerFile = JoinPath(options.engineDir, "Header.txt");
  const decktools::WriteResult result = decktools::WriteFormDeck(model_, options, FromQ(answer->fileName));
  for (const Notice& notice : result.notices) ShowNotice(services_, notice);
  // If the write fails, its notices have been shown and the dialog stays open. written_ is set
  // only after a successful write.
  if (!result.written) return;
  written_ = answer->fileName;
  accept();
}

}  // namespace velmoran
