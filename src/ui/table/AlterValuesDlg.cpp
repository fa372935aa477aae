/*
 * Provides two dialogs that change a ParamTable. TAlterValuesDlg works on one column over a run
 * range. The user picks the column, the first and last run, and either clears the values or sets
 * them from a first value and a second number whose meaning follows the fill mode. Fill checks
 * each field in turn, writes the accepted range back to the caller's RunRange, changes the table
 * and emits Filled. TInsertRunsDlg inserts or deletes rows at the top, at the bottom or after a
 * given row, keeps the choices in the caller's InsertRunsChoice for next time, and sets the
 * range's last run to the new run count.
 */
#include "ui/table/AlterValuesDlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/common/NumberFormat.h"
#include "platform/QtText.h"
#include "ui/shell/Services.h"
#include "ui/shell/WaitCursor.h"

namespace velmoran {

namespace {

// Any mode other than last value or multiplier is captioned Increment.
QString ModeCaption(FillMode mode) {
  switch (mode) {
    case FillMode::kLastValue: return QStringLiteral("Last Value");
    case FillMode::kMultiplier: return QStringLiteral("Multiplier");
    default: return QStringLiteral("Increment");
  }
}

QLineEdit* Edit(QWidget* parent, const char* name, const QString& text = {}) {
  auto* e = new QLineEdit(text, parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

// The trimmed text must be a whole integer: " 12 " gives 12, while "12a", "1.5" or an empty field
// give nullopt.
std::optional<int> IntegerOf(const QLineEdit* edit) {
  bool ok = false;
  const int value = edit->text().trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace

TAlterValuesDlg::TAlterValuesDlg(UiServices& services, ParamTable& table, RunRange& runRange, QWidget* parent)
    : QDialog(parent), services_(services), table_(table), runRange_(runRange) {
  setObjectName(QStringLiteral("AlterValuesDlg"));
  setWindowTitle(QStringLiteral("Alter Table Values"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListBox"));
  // List rows follow the table's column order, so row r becomes column r + 1 in Fill.
  for (const TableColumn& c : table_.columns) list_->addItem(ToQ(c.name.Text()));
  if (list_->count() > 0) list_->setCurrentRow(0);
  // The run fields start from the range the caller last used.
  firstRun_ = Edit(this, "FirstRunV", QString::number(runRange_.first));
  lastRun_ = Edit(this, "LastRunV", QString::number(runRange_.last));
  firstValue_ = Edit(this, "FirstValue");
  incOrLast_ = Edit(this, "IncorLast");
  firstValueLabel_ = new QLabel(QStringLiteral("First Value"), this);
  firstValueLabel_->setObjectName(QStringLiteral("FirstValueL"));
  lastIncBox_ = new QPushButton(ModeCaption(mode_), this);
  lastIncBox_->setObjectName(QStringLiteral("LastIncBox"));
  // The button's drop-down menu offers the three modes; choosing one sets mode_ and the button
  // caption.
  auto* menu = new QMenu(lastIncBox_);
  for (FillMode m : {FillMode::kLastValue, FillMode::kIncrement, FillMode::kMultiplier})
    menu->addAction(ModeCaption(m), this, [this, m] { SetMode(m); });
  lastIncBox_->setMenu(menu);
  clear_ = new QRadioButton(QStringLiteral("Clear Values"), this);
  clear_->setObjectName(QStringLiteral("ClearValues"));
  set_ = new QRadioButton(QStringLiteral("Set Values"), this);
  set_->setObjectName(QStringLiteral("SetValues"));
  // Set is the default, so the value controls start visible; both radio buttons have the dialog as
  // their parent, so they exclude each other.
  set_->setChecked(true);
  auto* apply = new QPushButton(QStringLiteral("Apply"), this);
  apply->setObjectName(QStringLiteral("Button1"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKBtn"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Cancel"));

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("First Run"), firstRun_);
  fields->addRow(QStringLiteral("Last Run"), lastRun_);
  fields->addRow(clear_);
  fields->addRow(set_);
  fields->addRow(firstValueLabel_, firstValue_);
  fields->addRow(lastIncBox_, incOrLast_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(apply);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* top = new QHBoxLayout;
  top->addWidget(list_);
  top->addLayout(fields);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);

  connect(clear_, &QRadioButton::toggled, this, &TAlterValuesDlg::ShowValueControls);
  connect(apply, &QPushButton::clicked, this, &TAlterValuesDlg::ApplyClick);
  connect(ok, &QPushButton::clicked, this, &TAlterValuesDlg::OKBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TAlterValuesDlg::SetMode(FillMode mode) {
  mode_ = mode;
  lastIncBox_->setText(ModeCaption(mode));
}

void TAlterValuesDlg::ShowValueControls() {
  // The value fields and the mode button are hidden while Clear is chosen.
  const bool values = !clear_->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{firstValueLabel_, firstValue_, incOrLast_, lastIncBox_})
    w->setVisible(values);
}

bool TAlterValuesDlg::Fill() {
  // Each refusal focuses the bad field and beeps. The checks run in field order, so the first bad
  // field is the one that gets focus.
  const auto refuse = [this](QLineEdit* edit) {
    edit->setFocus();
    services_.Beep();
    return false;
  };
  const auto first = IntegerOf(firstRun_);
  if (!first) return refuse(firstRun_);
  // The first run is raised to at least 1 and stored before the last run is checked: "-3" becomes
  // 1, and it stays stored even if a later field is refused.
  runRange_.first = std::max(*first, 1);
  const auto last = IntegerOf(lastRun_);
  if (!last) return refuse(lastRun_);
  // The last run is fitted by ClampRunRange against the table's run count, and only the result's
  // last run is written back; the table is changed over that fitted range.
  const RunRange range = ClampRunRange(runRange_.first, *last, table_.Runs());
  runRange_.last = range.last;
  std::optional<double> from, second;
  // Values are read only for Set; because the radio buttons exclude each other, the fill below is
  // reached only after both values were read.
  if (set_->isChecked()) {
    from = ReadNumberInf(FromQ(firstValue_->text()));
    if (!from) return refuse(firstValue_);
    second = ReadNumberInf(FromQ(incOrLast_->text()));
    if (!second) return refuse(incOrLast_);
  }
  // List rows count from 0 and columns from 1. With no current row, currentRow is -1 and gives
  // column 0, which is refused, as is a current row that is not selected.
  const int column = list_->currentRow() + 1;
  if (column < 1 || !list_->currentItem() || !list_->currentItem()->isSelected()) {
    services_.Beep();
    return false;
  }
  WaitCursor wait;
  if (clear_->isChecked())
    ClearValues(table_, column, range);
  else
    FillValues(table_, column, range, *from, *second, mode_);
  // Emitted only after the table has been changed.
  Q_EMIT Filled();
  return true;
}

TInsertRunsDlg::TInsertRunsDlg(UiServices& services, ParamTable& table, InsertRunsChoice& choice, RunRange& runRange,
                               QWidget* parent)
    : QDialog(parent), services_(services), table_(table), choice_(choice), runRange_(runRange) {
  setObjectName(QStringLiteral("InsertRunsDlg"));
  setWindowTitle(QStringLiteral("Insert or Delete Table Runs"));
  // The fields and radio buttons start from the caller's last choice: position 0 is top, 1 is
  // bottom, and any other value is after row.
  rows_ = Edit(this, "RowsEdit", QString::number(choice_.rows));
  afterRow_ = Edit(this, "AfterRowEdit", QString::number(choice_.afterRow));
  const auto radio = [this](const char* name, const QString& text) {
    auto* r = new QRadioButton(text, this);
    r->setObjectName(QString::fromLatin1(name));
    return r;
  };
  insert_ = radio("InsertButton", QStringLiteral("Insert Rows"));
  delete_ = radio("DeleteButton", QStringLiteral("Delete Rows"));
  top_ = radio("Attop", QStringLiteral("At top"));
  bottom_ = radio("Atbottom", QStringLiteral("At bottom"));
  after_ = radio("AfterRow", QStringLiteral("After row"));
  auto* what = new QGroupBox(this);
  auto* whatLayout = new QVBoxLayout(what);
  whatLayout->addWidget(insert_);
  whatLayout->addWidget(delete_);
  auto* where = new QGroupBox(this);
  auto* whereLayout = new QVBoxLayout(where);
  whereLayout->addWidget(top_);
  whereLayout->addWidget(bottom_);
  auto* afterLine = new QHBoxLayout;
  afterLine->addWidget(after_);
  afterLine->addWidget(afterRow_);
  whereLayout->addLayout(afterLine);
  (choice_.insert ? insert_ : delete_)->setChecked(true);
  (choice_.position == 0 ? top_ : choice_.position == 1 ? bottom_ : after_)->setChecked(true);
  afterRow_->setEnabled(after_->isChecked());
  // The row field can be edited only while After row is checked.
  connect(after_, &QRadioButton::toggled, afterRow_, &QLineEdit::setEnabled);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKBtn"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  auto* rowsLine = new QHBoxLayout;
  rowsLine->addWidget(new QLabel(QStringLiteral("No. of Rows"), this));
  rowsLine->addWidget(rows_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(rowsLine);
  layout->addWidget(what);
  layout->addWidget(where);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &TInsertRunsDlg::OKBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TInsertRunsDlg::OKBtnClick() {
  const auto refuse = [](QLineEdit* edit) {
    edit->selectAll();
    edit->setFocus();
  };
  const int runs = table_.Runs();
  const auto rows = IntegerOf(rows_);
  // A negative or non-numeric row count is refused by selecting and focusing the field, with no
  // beep and no change.
  if (!rows || *rows < 0) return refuse(rows_);
  // The choices are stored before the remaining checks, so they persist even if the after-row
  // field is then refused.
  choice_.rows = *rows;
  choice_.insert = insert_->isChecked();
  choice_.position = top_->isChecked() ? 0 : bottom_->isChecked() ? 1 : 2;
  // The row count becomes a signed count, positive to insert and negative to delete.
  const int n = choice_.insert ? *rows : -*rows;
  // This branch covers deleting at least as many rows as the table has. With 10 runs, deleting 10
  // or 12 gives n of -10 or -12; the table is left alone and closeTable_ tells the caller to close
  // it.
  if (n <= -runs) {
    closeTable_ = true;
    accept();
    return;
  }
  // k is the row after which rows go: 0 at the top, runs at the bottom, or the typed row within
  // 0..runs. With 10 runs, inserting 3 after row 4 gives n 3 and k 4.
  int k = choice_.position == 0 ? 0 : runs;
  if (choice_.position == 2) {
    const auto after = IntegerOf(afterRow_);
    if (!after || *after < 0 || *after > runs) return refuse(afterRow_);
    choice_.afterRow = *after;
    k = *after;
  }
  if (n > 0) {
    // Only an insertion can grow the table, so only then is the size checked; CheckTableSize
    // returns a message when the table would be too big, which is shown before the row field is
    // refocused.
    if (auto limit = CheckTableSize(runs + n, table_.Variables())) {
      ShowNotice(services_, *limit);
      return refuse(rows_);
    }
  }
  WaitCursor wait;
  InsertDeleteRuns(table_, n, k);
  // The run count after the change becomes the range's last run.
  runRange_.last = table_.Runs();
  accept();
}

}  // namespace velmoran
