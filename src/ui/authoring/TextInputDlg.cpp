/*
 * A dialog that writes one line of form text, with its font, size, style, colour and position,
 * into the Source. The constructor fixes the caret line, scans the text state in force there, and
 * starts each combo box at that state. OK gathers the chosen state and the typed text. It hands
 * both old and new states to WriteSimpleText, which edits a fresh copy of the lines, and then puts
 * the result back as one edit.
 */
#include "ui/authoring/TextInputDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/QtText.h"

namespace velmoran {

TTextInputDlg::TTextInputDlg(UiServices&, QPlainTextEdit& source, QWidget* parent) : QDialog(parent), source_(source) {
  setObjectName(QStringLiteral("TextInputDlg"));
  setWindowTitle(QStringLiteral("Simple Text Properties"));
  // The target line is fixed when the dialog opens, and OK writes relative to this stored line.
  caretLine_ = source_.CaretLine();
  // current_ is kept so that WriteSimpleText can compare the chosen state with the state already
  // in force at the line.
  current_ = authoring::ScanTextState(source_.Lines(), caretLine_);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  FontBox = MakeCombo(this, "FontBox", authoring::FontNames(), ToQ(current_.font));
  // A fixed list of common sizes; because the box is editable, any other size can be typed.
  SizeBox = MakeCombo(this, "SizeBox", {"8", "9", "10", "11", "12", "14", "16", "18", "20", "24"}, ToQ(current_.size));
  StyleBox = MakeCombo(this, "StyleBox", authoring::StyleNames(), ToQ(current_.style));
  ColorBox = MakeCombo(this, "ColorBox", authoring::ColourNames(), ToQ(current_.colour));
  AlignBox = MakeCombo(this, "AlignBox", authoring::JustificationNames(), ToQ(current_.align));
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Text"), Edit1);
  fields->addRow(QStringLiteral("Font"), FontBox);
  fields->addRow(QStringLiteral("Size"), SizeBox);
  fields->addRow(QStringLiteral("Style"), StyleBox);
  fields->addRow(QStringLiteral("Color"), ColorBox);
  fields->addRow(QStringLiteral("Position"), AlignBox);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  // The width is fixed at 420, and the height comes from the layout's own size hint.
  resize(420, sizeHint().height());

  connect(OKBtn, &QPushButton::clicked, this, &TTextInputDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TTextInputDlg::OKBtnClick() {
  authoring::SourceLines lines = source_.Lines();
  const authoring::TextState chosen{FromQ(FontBox->currentText()), FromQ(SizeBox->currentText()),
                                    FromQ(StyleBox->currentText()), FromQ(ColorBox->currentText()),
                                    FromQ(AlignBox->currentText())};
  // The text is written as bytes through ToBytes. The edit starts empty, since the dialog only
  // adds a line.
  authoring::WriteSimpleText(lines, caretLine_, current_, chosen, ToBytes(Edit1->text()));
  // Replace keeps the caret on its line number, so after the insert the caret line holds the new
  // text.
  source_.Replace(lines);
  accept();
}

}  // namespace velmoran
