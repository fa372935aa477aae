/*
 * A colour picker for the form background, built around the single value colour_. SetColourText
 * sets it from a colour text, the swatch button changes it through the colour chooser, and
 * ColourText reads it out as an RGB text. EditBackgroundColour wraps the dialog around the Source:
 * it finds the background, seeds the dialog, and writes the choice back on OK.
 */
#include "ui/authoring/BackColorDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/authoring/TextEdits.h"
#include "platform/QtText.h"
#include "ui/authoring/SourceText.h"
#include "ui/shell/Services.h"

namespace velmoran {

TBackColorDlg::TBackColorDlg(UiServices& services, QWidget* parent) : QDialog(parent), services_(services) {
  setObjectName(QStringLiteral("BackColorDlg"));
  setWindowTitle(QStringLiteral("Select Color"));
  ColorSwatch = new QPushButton(this);
  ColorSwatch->setObjectName(QStringLiteral("ColorSwatch"));
  ColorSwatch->setFixedSize(64, 32);
  ColorText = new QLineEdit(this);
  ColorText->setObjectName(QStringLiteral("ColorText"));
  // Read-only, so the text changes only through SetColourText or the swatch.
  ColorText->setReadOnly(true);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Background Color"), ColorSwatch);
  fields->addRow(QString(), ColorText);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  connect(ColorSwatch, &QPushButton::clicked, this, &TBackColorDlg::ColorSwatchClick);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Starts as white until EditBackgroundColour seeds the dialog.
  SetColourText(QStringLiteral("WHITE"));
}

void TBackColorDlg::SetColourText(const QString& text) {
  colour_ = ColourOfText(text);
  ColorText->setText(text);
  PaintSwatch(*ColorSwatch, colour_);
}

QString TBackColorDlg::ColourText() const {
  // Always built from colour_, so a name given to SetColourText comes back out as its RGB text.
  return ToQ(authoring::RgbText(colour_.red(), colour_.green(), colour_.blue()));
}

void TBackColorDlg::ColorSwatchClick() {
  if (const auto chosen = services_.ChooseColour(colour_, NamedFormColours())) {
    colour_ = *chosen;
    PaintSwatch(*ColorSwatch, colour_);
    ColorText->setText(ColourText());
  }
}

bool EditBackgroundColour(UiServices& services, TBackColorDlg& dialog, QPlainTextEdit& source) {
  SourceText text(source);
  const authoring::Background found = authoring::FindBackground(text.Lines());
  dialog.SetColourText(ToQ(found.colour));
  // Cancel returns here with the Source unchanged.
  if (services.RunModal(dialog) != QDialog::Accepted) return false;
  // The lines are read afresh after the modal run; the background found before it is handed with
  // them to WriteBackground.
  authoring::SourceLines lines = text.Lines();
  authoring::WriteBackground(lines, found, FromQ(dialog.ColourText()));
  text.Replace(lines);
  return true;
}

}  // namespace velmoran
