/*
 * A dialog that turns one value-kind variable of the deck into a numeric form input, with
 * descriptive name, units, conversion, limits, help number and fonts. The constructor takes one
 * snapshot of the Source into lines_, and builds from it the variable list and the font state.
 * Choosing a variable reads its fields into the edits and into shown_. OK gathers the edits,
 * checks the limits, and writes into a copy of lines_. A long new line is refused; otherwise
 * lines_ is committed and the Source replaced. shown_ must come from the selected variable before
 * OK, because its rest is carried back.
 */
#include "ui/authoring/ValueInputDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/QtText.h"
#include "ui/shell/Services.h"

namespace velmoran {

namespace {

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

}  // namespace

TValueInputDlg::TValueInputDlg(UiServices& services, QPlainTextEdit& source, QWidget* parent)
    : QDialog(parent), services_(services), source_(source) {
  setObjectName(QStringLiteral("ValueInputDlg"));
  setWindowTitle(QStringLiteral("Enter or Modify Input Value"));

  // This snapshot is the one the variable list, the field reads and OK's write all use.
  lines_ = source_.Lines();
  variables_ = authoring::VariableList(lines_, authoring::InputKind::kValue);
  fonts_ = authoring::ScanFontState(lines_);

  VariableBox = new QListWidget(this);
  VariableBox->setObjectName(QStringLiteral("VariableBox"));
  for (const authoring::Variable& variable : variables_) {
    auto* item = new QListWidgetItem(ToQ(variable.name), VariableBox);
    // The reference is stored on the item, but Selected works from the row number. The list order
    // must therefore match variables_, which this loop keeps.
    item->setData(Qt::UserRole, variable.reference);
  }
  Edit1 = MakeEdit(this, "Edit1");
  PrimaryEdit = MakeEdit(this, "PrimaryEdit");
  SEcondaryEdit = MakeEdit(this, "SEcondaryEdit");
  AddEdit = MakeEdit(this, "AddEdit");
  MultEdit = MakeEdit(this, "MultEdit");
  MinValueEdit = MakeEdit(this, "MinValueEdit");
  MaxValueEdit = MakeEdit(this, "MaxValueEdit");
  HelpSpin = new QSpinBox(this);
  HelpSpin->setObjectName(QStringLiteral("HelpSpin"));
  // The help number is limited to 0 through 99999 by the spin box.
  HelpSpin->setRange(0, 99999);

  FontBox2 = MakeCombo(this, "FontBox2", authoring::FontNames(), ToQ(fonts_.set2.font));
  SizeBox2 =
      MakeCombo(this, "SizeBox2", {"8", "9", "10", "11", "12", "14", "16", "18", "20", "24"}, ToQ(fonts_.set2.size));
  StyleBox2 = MakeCombo(this, "StyleBox2", authoring::StyleNames(), ToQ(fonts_.set2.style));
  ColorBox2 = MakeCombo(this, "ColorBox2", authoring::ColourNames(), ToQ(fonts_.set2.colour));
  // The units colour starts as the deck has it, as the label colour does:
  // OK with it left alone must not recolour the units of every later input.
  ColorBox3 = MakeCombo(this, "ColorBox3", authoring::ColourNames(), ToQ(fonts_.set3.colour));
  TabV2 = MakeEdit(this, "TabV2");
  TabV3 = MakeEdit(this, "TabV3");
  inCm2 = MakeCombo(this, "inCm2", {"in", "cm"}, QStringLiteral("in"));
  inCm3 = MakeCombo(this, "inCm3", {"in", "cm", ""}, QString());
  SameBox = new QCheckBox(QStringLiteral("Use same font information for all following items"), this);
  SameBox->setObjectName(QStringLiteral("SameBox"));
  // Checked by default; the value goes to WriteValueInput as sameFont.
  SameBox->setChecked(true);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Descriptive Name"), Edit1);
  fields->addRow(QStringLiteral("Primary Units"), PrimaryEdit);
  fields->addRow(QStringLiteral("Secondary Units"), SEcondaryEdit);
  auto* conversion = new QHBoxLayout;
  conversion->addWidget(new QLabel(QStringLiteral("Secondary ="), this));
  conversion->addWidget(AddEdit);
  conversion->addWidget(new QLabel(QStringLiteral("+ Primary *"), this));
  conversion->addWidget(MultEdit);
  fields->addRow(conversion);
  fields->addRow(QStringLiteral("Minimum value"), MinValueEdit);
  fields->addRow(QStringLiteral("Maximum value (and format)"), MaxValueEdit);
  fields->addRow(QStringLiteral("Help ID number"), HelpSpin);

  auto* fonts = new QGroupBox(QStringLiteral("Fonts"), this);
  auto* fontGrid = new QGridLayout(fonts);
  fontGrid->addWidget(new QLabel(QStringLiteral("Description"), fonts), 0, 0);
  fontGrid->addWidget(FontBox2, 0, 1);
  fontGrid->addWidget(SizeBox2, 0, 2);
  fontGrid->addWidget(StyleBox2, 0, 3);
  fontGrid->addWidget(ColorBox2, 0, 4);
  fontGrid->addWidget(TabV2, 0, 5);
  fontGrid->addWidget(inCm2, 0, 6);
  fontGrid->addWidget(new QLabel(QStringLiteral("Units"), fonts), 1, 0);
  fontGrid->addWidget(ColorBox3, 1, 4);
  fontGrid->addWidget(TabV3, 1, 5);
  fontGrid->addWidget(inCm3, 1, 6);
  fontGrid->addWidget(SameBox, 2, 0, 1, 7);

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
  layout->addWidget(fonts);
  layout->addLayout(buttons);

  // currentRowChanged also fires for the setCurrentRow(0) below, so the first variable's fields
  // are loaded before the dialog shows.
  connect(VariableBox, &QListWidget::currentRowChanged, this, [this] { VariableBoxClick(); });
  connect(OKBtn, &QPushButton::clicked, this, &TValueInputDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  // With no value variables the edits stay empty, and OK then closes the dialog without writing
  // anything.
  if (VariableBox->count() > 0) VariableBox->setCurrentRow(0);
}

const authoring::Variable* TValueInputDlg::Selected() const {
  const int row = VariableBox->currentRow();
  // Null for no current row (-1) or a row past the list.
  return row >= 0 && row < static_cast<int>(variables_.size()) ? &variables_[static_cast<std::size_t>(row)] : nullptr;
}

void TValueInputDlg::VariableBoxClick() {
  const authoring::Variable* variable = Selected();
  if (!variable) return;
  // shown_ is kept whole so that OK can carry the fields the dialog does not show, in rest, back
  // unchanged.
  shown_ = authoring::ReadValueFields(lines_, *variable);
  // Deck text is Latin-1, as the Source and the form show it.
  Edit1->setText(FromBytes(shown_.name));
  PrimaryEdit->setText(FromBytes(shown_.primary));
  SEcondaryEdit->setText(FromBytes(shown_.secondary));
  AddEdit->setText(FromBytes(shown_.add));
  MultEdit->setText(FromBytes(shown_.mult));
  MinValueEdit->setText(FromBytes(shown_.minimum));
  MaxValueEdit->setText(FromBytes(shown_.maximum));
  HelpSpin->setValue(shown_.help);
}

void TValueInputDlg::OKBtnClick() {
  const authoring::Variable* variable = Selected();
  if (!variable) {
    // With nothing selected there is nothing to write, so the dialog closes as accepted and the
    // Source is left untouched.
    accept();
    return;
  }
  authoring::ValueInput input;
  input.variable = *variable;
  input.fields.name = ToBytes(Edit1->text());
  input.fields.primary = ToBytes(PrimaryEdit->text());
  input.fields.secondary = ToBytes(SEcondaryEdit->text());
  input.fields.add = ToBytes(AddEdit->text());
  input.fields.mult = ToBytes(MultEdit->text());
  input.fields.minimum = ToBytes(MinValueEdit->text());
  input.fields.maximum = ToBytes(MaxValueEdit->text());
  input.fields.help = HelpSpin->value();
  // Fields with no edit of their own return as they were read for this variable.
  input.fields.rest = shown_.rest;
  // When a limit is missing, focus goes to that empty edit, a beep sounds and the dialog stays
  // open. Nothing has been written yet.
  switch (authoring::CheckLimits(input.fields)) {
    case authoring::MissingLimit::kMinimum:
      MinValueEdit->setFocus();
      services_.Beep();
      return;
    case authoring::MissingLimit::kMaximum:
      MaxValueEdit->setFocus();
      services_.Beep();
      return;
    case authoring::MissingLimit::kNone: break;
  }
  input.font2 = {FromQ(FontBox2->currentText()), FromQ(SizeBox2->currentText()), FromQ(StyleBox2->currentText()),
                 FromQ(ColorBox2->currentText())};
  input.colour3 = FromQ(ColorBox3->currentText());
  input.sameFont = SameBox->isChecked();
  // The write goes into a copy, so a refusal leaves both lines_ and the Source as they were.
  authoring::SourceLines written = lines_;
  authoring::WriteValueInput(written, fonts_, input);
  // Compared against lines_, so only lines this write makes over-long are refused; long lines the
  // deck already held pass.
  if (!RefuseLongLine(services_, lines_, written).empty()) {
    // The notice has already been shown; focus returns to the descriptive name and the dialog
    // stays open.
    Edit1->setFocus();
    return;
  }
  // lines_ is updated before Replace, so it stays equal to the Source's text after the edit.
  lines_ = std::move(written);
  source_.Replace(lines_);
  accept();
}

}  // namespace velmoran
