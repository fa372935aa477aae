/*
 * Collects a group name, a descriptor and a colour. On OK it writes a group over the lines
 * selected in the Source through WriteGroup, then replaces the Source with the edited lines. The
 * swatch starts with the form colour handed in by the caller and can be changed with the colour
 * chooser.
 */
#include "ui/authoring/MakeGroupDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/authoring/TextEdits.h"
#include "platform/QtText.h"
#include "ui/shell/Services.h"

namespace velmoran {

TMakeGroupDlg::TMakeGroupDlg(UiServices& services, QPlainTextEdit& source, const QColor& formColour, QWidget* parent)
    : QDialog(parent), services_(services), source_(source), colour_(formColour) {
  setObjectName(QStringLiteral("MakeGroupDlg"));
  setWindowTitle(QStringLiteral("Make Group"));
  GroupNameEdit = new QLineEdit(this);
  GroupNameEdit->setObjectName(QStringLiteral("GroupNameEdit"));
  DescriptionEdit = new QLineEdit(this);
  DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
  ColorSwatch = new QPushButton(this);
  ColorSwatch->setObjectName(QStringLiteral("ColorSwatch"));
  ColorSwatch->setFixedSize(48, 24);
  // Painted now so the swatch shows the starting colour before any click.
  PaintSwatch(*ColorSwatch, colour_);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Group Name"), GroupNameEdit);
  fields->addRow(QStringLiteral("Descriptor"), DescriptionEdit);
  fields->addRow(QStringLiteral("Background Color"), ColorSwatch);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  connect(ColorSwatch, &QPushButton::clicked, this, &TMakeGroupDlg::ColorSwatchClick);
  connect(OKBtn, &QPushButton::clicked, this, &TMakeGroupDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TMakeGroupDlg::ColorSwatchClick() {
  // A cancelled chooser leaves colour_ and the swatch as they were.
  if (const auto chosen = services_.ChooseColour(colour_, NamedFormColours())) {
    colour_ = *chosen;
    PaintSwatch(*ColorSwatch, colour_);
  }
}

void TMakeGroupDlg::OKBtnClick() {
  // The selection's first and last lines are read when OK is pressed, and both are passed with the
  // name and descriptor converted to bytes.
  authoring::SourceLines lines = source_.Lines();
  authoring::WriteGroup(lines, source_.SelectionFirstLine(), source_.SelectionLastLine(),
                        ToBytes(GroupNameEdit->text()), ToBytes(DescriptionEdit->text()));
  source_.Replace(lines);
  accept();
}

}  // namespace velmoran
