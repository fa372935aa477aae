/*
 * Turns a deck variable into a drop-down input fed from a column file. The Source lines are copied
 * at construction, and VariableList picks the drop-down candidates. They are listed in the same
 * order, so a list row is also an index into variables_. Selecting a row reads that variable's
 * fields into the form. OK writes them back into a copy of the lines and replaces the Source
 * unless RefuseLongLine finds an overlong line.
 */
#include "ui/authoring/FileInputDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/QtText.h"
#include "ui/help/DisplayFileDlg.h"
#include "ui/shell/Services.h"

namespace velmoran {

namespace {

QSpinBox* MakeSpin(QWidget* parent, const char* name) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  // QSpinBox clamps any value set into this range, including numbers read from the deck.
  spin->setRange(0, 99999);
  return spin;
}

}  // namespace

TFileInputDlg::TFileInputDlg(UiServices& services, QPlainTextEdit& source, QWidget* parent)
    : QDialog(parent), services_(services), source_(source) {
  setObjectName(QStringLiteral("FileInputDlg"));
  setWindowTitle(QStringLiteral("File Input Dialog"));
  lines_ = source_.Lines();
  variables_ = authoring::VariableList(lines_, authoring::InputKind::kDropDown);

  VariableBox = new QListWidget(this);
  VariableBox->setObjectName(QStringLiteral("VariableBox"));
  for (const authoring::Variable& variable : variables_) {
    auto* item = new QListWidgetItem(ToQ(variable.name), VariableBox);
    item->setData(Qt::UserRole, variable.reference);
  }
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  HelpSpin = MakeSpin(this, "HelpSpin");
  FileNameEdit = new QLineEdit(this);
  FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
  DisplaySpin = MakeSpin(this, "DisplaySpin");
  ValueSpin = MakeSpin(this, "ValueSpin");
  BrowseBtn = new QPushButton(QStringLiteral("Browse"), this);
  BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
  ShowFileBtn = new QPushButton(QStringLiteral("Show File"), this);
  ShowFileBtn->setObjectName(QStringLiteral("ShowFileBtn"));
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

  auto* file = new QHBoxLayout;
  file->addWidget(FileNameEdit, 1);
  file->addWidget(BrowseBtn);
  file->addWidget(ShowFileBtn);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Descriptive Name"), Edit1);
  fields->addRow(QStringLiteral("Help ID"), HelpSpin);
  fields->addRow(QStringLiteral("File Name"), file);
  fields->addRow(QStringLiteral("Display Column"), DisplaySpin);
  fields->addRow(QStringLiteral("Value Column"), ValueSpin);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("SOLVIK Variable"), this));
  left->addWidget(VariableBox);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addLayout(fields, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);

  connect(VariableBox, &QListWidget::currentRowChanged, this, [this] { VariableBoxClick(); });
  connect(BrowseBtn, &QPushButton::clicked, this, &TFileInputDlg::BrowseBtnClick);
  connect(ShowFileBtn, &QPushButton::clicked, this, &TFileInputDlg::ShowFileBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &TFileInputDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Selecting the first row runs VariableBoxClick through the connection above, filling the fields
  // for it; with no variables the fields stay blank.
  if (VariableBox->count() > 0) VariableBox->setCurrentRow(0);
}

void TFileInputDlg::VariableBoxClick() {
  const int row = VariableBox->currentRow();
  // Row -1 means no selection; nothing is read then.
  if (row < 0 || row >= static_cast<int>(variables_.size())) return;
  const authoring::DropDownFields fields =
      authoring::ReadDropDownFields(lines_, variables_[static_cast<std::size_t>(row)]);
  Edit1->setText(FromBytes(fields.name));
  // Kept in the deck's form so OK can pass it with the edited text to DeckFileName.
  readFile_ = fields.file;
  FileNameEdit->setText(ShownFileName(fields.file));
  DisplaySpin->setValue(fields.displayColumn);
  ValueSpin->setValue(fields.valueColumn);
  HelpSpin->setValue(fields.help);
}

void TFileInputDlg::BrowseBtnClick() {
  FileDialogRequest request;
  request.title = QStringLiteral("Open");
  request.filters = BrowseFilters(kDataFileFilter);
  // Unlike the browse in the assignment dialog, this one requires that the chosen file already
  // exist.
  request.mustExist = true;
  if (const auto answer = services_.OpenFileName(request)) FileNameEdit->setText(answer->fileName);
}

void TFileInputDlg::ShowFileBtnClick() { ShowFileDialog(services_, FileNameEdit->text(), this); }

void TFileInputDlg::OKBtnClick() {
  const int row = VariableBox->currentRow();
  if (row >= 0 && row < static_cast<int>(variables_.size())) {
    // The braces fill DropDownFields in member order: name, file, display column, value column,
    // help, which differs from the form's row order.
    const authoring::DropDownFields fields{ToBytes(Edit1->text()), DeckFileName(FileNameEdit->text(), readFile_),
                                           DisplaySpin->value(), ValueSpin->value(), HelpSpin->value()};
    // Written on a copy, so a refusal leaves lines_ and the Source unchanged and the dialog open.
    authoring::SourceLines written = lines_;
    authoring::WriteDropDown(written, variables_[static_cast<std::size_t>(row)], fields);
    // Any overlong line sends focus to the descriptive name.
    if (!RefuseLongLine(services_, lines_, written).empty()) {
      Edit1->setFocus();
      return;
    }
    // lines_ now matches what the Source holds.
    lines_ = std::move(written);
    source_.Replace(lines_);
  }
  // With no variable selected, the dialog closes having written nothing.
  accept();
}

}  // namespace velmoran
