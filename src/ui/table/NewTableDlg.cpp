/*
 * Builds a two-list picker in which deck constants move between SrcList and DstList, then turns
 * DstList into either a new parametric table or a new variable list for an open table. Each list
 * item stores its constant's index in constants_ under kConstantRole, so the panel below can show
 * that constant's description and unit; items with no matching constant store -1. Both
 * constructors call Build, fill the lists, then call SetButtons. SetButtons enables each move
 * button, and OK, only while its source list has items. OKBtnClick checks the run count and table
 * size before accepting, and fills newTable_ or variables_ depending on the mode.
 */
#include "ui/table/NewTableDlg.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/table/TableEdits.h"
#include "platform/QtText.h"
#include "ui/shell/Services.h"

namespace velmoran {

namespace {
// The role holds a plain int, so ShowConstant range-checks it before indexing; -1 or any
// out-of-range value shows only the item's text.
constexpr int kConstantRole = Qt::UserRole + 1;  // index into the constants, -1 for none
}

// Constants with an empty name are never listed. The stored index is the position in constants_,
// which stays valid even though SrcList sorts its rows.
TNewTableDlg::TNewTableDlg(UiServices& services, const DeckConstantList& constants, const QString& deckName,
                           QWidget* parent)
    : QDialog(parent), services_(services), constants_(constants), deckName_(deckName) {
  Build();
  for (std::size_t i = 0; i < constants_.size(); ++i)
    if (!constants_[i].name.empty()) AddItem(srcList_, ToQ(constants_[i].name), static_cast<int>(i));
  SetButtons();
}

// Each column takes the first unused constant of the same name. With two columns named A and one
// constant A, the first column gets A's index and the second gets -1, but both still go to
// DstList. The run count is shown but disabled, because this mode changes only the variables.
TNewTableDlg::TNewTableDlg(UiServices& services, const DeckConstantList& constants, const ParamTable& table,
                           QWidget* parent)
    : QDialog(parent),
      services_(services),
      constants_(constants),
      deckName_(ToQ(table.deckName.Text())),
      insertDelete_(true) {
  Build();
  runs_->setText(QString::number(table.Runs()));
  runs_->setEnabled(false);
  // Marks constants already placed in DstList so they are not listed in SrcList as well.
  std::vector<bool> used(constants_.size(), false);
  for (const TableColumn& c : table.columns) {
    int index = -1;
    for (std::size_t i = 0; i < constants_.size(); ++i)
      if (!used[i] && constants_[i].name == c.name.Text()) {
        index = static_cast<int>(i);
        used[i] = true;
        break;
      }
    AddItem(dstList_, ToQ(c.name.Text()), index);
  }
  for (std::size_t i = 0; i < constants_.size(); ++i)
    if (!used[i] && !constants_[i].name.empty()) AddItem(srcList_, ToQ(constants_[i].name), static_cast<int>(i));
  SetButtons();
}

// Only SrcList sorts. DstList keeps the order in which items are added, because OKBtnClick reads
// that order as the column order.
void TNewTableDlg::Build() {
  setObjectName(QStringLiteral("NewTableDlg"));
  setWindowTitle(QStringLiteral("New Parametric Table"));
  srcList_ = new QListWidget(this);
  srcList_->setObjectName(QStringLiteral("SrcList"));
  srcList_->setSortingEnabled(true);
  srcList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  dstList_ = new QListWidget(this);
  dstList_->setObjectName(QStringLiteral("DstList"));
  dstList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  const auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  include_ = button("IncludeBtn", ">");
  incAll_ = button("IncAllBtn", ">>");
  exclude_ = button("ExcludeBtn", "<");
  exAll_ = button("ExAllBtn", "<<");
  ok_ = button("OKBtn", "OK");
  auto* cancel = button("CancelBtn", "Cancel");
  runs_ = new QLineEdit(QStringLiteral("10"), this);
  runs_->setObjectName(QStringLiteral("Runs"));
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameShape(QFrame::StyledPanel);
  label1_ = new QLabel(panel);
  label1_->setObjectName(QStringLiteral("Label1"));
  label2_ = new QLabel(panel);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setWordWrap(true);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->addWidget(label1_);
  panelLayout->addWidget(label2_);

  auto* moves = new QVBoxLayout;
  moves->addStretch();
  for (QPushButton* b : {include_, incAll_, exclude_, exAll_}) moves->addWidget(b);
  moves->addStretch();
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Parameters in File"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Parameters in Table"), this), 0, 2);
  grid->addWidget(srcList_, 1, 0);
  grid->addLayout(moves, 1, 1);
  grid->addWidget(dstList_, 1, 2);
  grid->addWidget(panel, 2, 0, 1, 3);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("No. of Runs"), this));
  bottom->addWidget(runs_);
  bottom->addStretch();
  bottom->addWidget(ok_);
  bottom->addWidget(cancel);
  grid->addLayout(bottom, 3, 0, 1, 3);

  connect(include_, &QPushButton::clicked, this, &TNewTableDlg::IncludeBtnClick);
  connect(incAll_, &QPushButton::clicked, this, &TNewTableDlg::IncAllBtnClick);
  connect(exclude_, &QPushButton::clicked, this, &TNewTableDlg::ExcludeBtnClick);
  connect(exAll_, &QPushButton::clicked, this, &TNewTableDlg::ExAllBtnClick);
  connect(ok_, &QPushButton::clicked, this, &TNewTableDlg::OKBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(srcList_, &QListWidget::itemPressed, this, &TNewTableDlg::ShowConstant);
  connect(dstList_, &QListWidget::itemPressed, this, &TNewTableDlg::ShowConstant);
  // Lines dragged from one list onto the other move as the buttons move them.
  for (QListWidget* list : {srcList_, dstList_}) {
    list->setDragDropMode(QAbstractItemView::DragDrop);
    list->setDefaultDropAction(Qt::MoveAction);
    // The row signals fire for drops as well as for button moves, so the buttons' enabled state
    // follows drags too.
    connect(list->model(), &QAbstractItemModel::rowsInserted, this, &TNewTableDlg::SetButtons);
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, &TNewTableDlg::SetButtons);
  }
  // A double-click moves the whole current selection, not just the clicked line.
  connect(srcList_, &QListWidget::itemDoubleClicked, this, &TNewTableDlg::IncludeBtnClick);
  connect(dstList_, &QListWidget::itemDoubleClicked, this, &TNewTableDlg::ExcludeBtnClick);
}

void TNewTableDlg::AddItem(QListWidget* list, const QString& name, int constant) {
  auto* item = new QListWidgetItem(name);
  item->setData(kConstantRole, constant);
  list->addItem(item);
}

// The row index advances only when an item stays, because takeItem shifts later rows up.
// Afterwards the first moved row is selected in the source list, clamped to its new end. For
// example, moving rows 3 and 4 out of 5 leaves 3 items, and row min(3, 2) = 2 is selected. This
// lets repeated clicks walk down the list.
void TNewTableDlg::Move(QListWidget* from, QListWidget* to, bool all) {
  int firstRow = -1;
  for (int row = 0; row < from->count();) {
    QListWidgetItem* item = from->item(row);
    if (all || item->isSelected()) {
      if (firstRow < 0) firstRow = row;
      to->addItem(from->takeItem(row));
    } else {
      ++row;
    }
  }
  from->clearSelection();
  to->clearSelection();
  if (firstRow >= 0 && from->count() > 0) {
    from->setCurrentRow(std::min(firstRow, from->count() - 1));
    from->currentItem()->setSelected(true);
  }
  SetButtons();
}

void TNewTableDlg::IncludeBtnClick() { Move(srcList_, dstList_, false); }
void TNewTableDlg::IncAllBtnClick() { Move(srcList_, dstList_, true); }
void TNewTableDlg::ExcludeBtnClick() { Move(dstList_, srcList_, false); }
void TNewTableDlg::ExAllBtnClick() { Move(dstList_, srcList_, true); }

void TNewTableDlg::SetButtons() {
  include_->setEnabled(srcList_->count() > 0);
  incAll_->setEnabled(srcList_->count() > 0);
  exclude_->setEnabled(dstList_->count() > 0);
  exAll_->setEnabled(dstList_->count() > 0);
  ok_->setEnabled(dstList_->count() > 0);
}

// The unit is appended after one space only when it is non-empty. A null item clears both labels.
void TNewTableDlg::ShowConstant(QListWidgetItem* item) {
  const int index = item ? item->data(kConstantRole).toInt() : -1;
  if (index < 0 || index >= static_cast<int>(constants_.size())) {
    label1_->setText(item ? item->text() : QString());
    label2_->clear();
    return;
  }
  const DeckConstant& c = constants_[static_cast<std::size_t>(index)];
  label1_->setText(ToQ(c.name));
  label2_->setText(ToQ(c.description + (c.unit.empty() ? std::string() : " " + c.unit)));
}

// Variable names are read in DstList's row order. OK is disabled while DstList is empty, so the
// empty check only guards direct calls.
void TNewTableDlg::OKBtnClick() {
  std::vector<std::string> names;
  for (int row = 0; row < dstList_->count(); ++row) names.push_back(FromQ(dstList_->item(row)->text()));
  if (names.empty()) return;
  bool isNumber = false;
  const int runs = runs_->text().trimmed().toInt(&isNumber);
  if (!isNumber) {
    ShowNotice(services_, "'" + FromQ(runs_->text()) + "' is not a valid integer value", kNoticeError, true);
    return;
  }
  // In insert/delete mode the run count only feeds the size check, and it is raised to at least 1
  // there. In new-table mode the typed count goes to the check as it is. A returned message keeps
  // the dialog open.
  if (auto limit = CheckTableSize(insertDelete_ ? std::max(runs, 1) : runs, static_cast<int>(names.size()))) {
    ShowNotice(services_, *limit);
    return;
  }
  if (insertDelete_) {
    variables_ = names;
  } else {
    newTable_ = NewParamTable(FromQ(deckName_), names, runs);
  }
  accept();
}

}  // namespace velmoran
