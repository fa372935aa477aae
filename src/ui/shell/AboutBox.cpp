/*
 * Builds the About dialog: a framed panel of four centred labels (name, purpose line, an empty
 * label, version with date) above one OK button that accepts the dialog. The formDeckOnly flag
 * switches both the name and the purpose line between the PANORA and VELMORAN texts.
 */
#include "ui/shell/AboutBox.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/shell/AppState.h"

namespace velmoran {

TAboutBox::TAboutBox(bool formDeckOnly, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  // The same name feeds the window title and the large product label, so the two always agree.
  const QString name = formDeckOnly ? QStringLiteral("PANORA") : QStringLiteral("VELMORAN");
  setWindowTitle(QStringLiteral("About ") + name);

  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  auto* panelLayout = new QVBoxLayout(panel);

  ProductName = new QLabel(name, panel);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  QFont big = ProductName->font();
  // Doubles whatever point size the default label font has, e.g. a 9-point default becomes 18; the
  // family stays the same.
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  ProductName->setFont(big);

  Comments = new QLabel(formDeckOnly ? QStringLiteral("An Editor Program for SOLVIK")
                                     : QStringLiteral("An Environment Program for SOLVIK"),
                        panel);
  Comments->setObjectName(QStringLiteral("Comments"));

  Bits16 = new QLabel(QString(), panel);  // the label is kept, its text cleared
  Bits16->setObjectName(QStringLiteral("Label16Bit"));

  Version = new QLabel(
      QStringLiteral("Version ") + QLatin1String(kVersionText) + QStringLiteral("    ") + QLatin1String(kVersionDate),
      panel);
  Version->setObjectName(QStringLiteral("Version"));

  // The order of this list fixes the labels' top-to-bottom order in the panel.
  for (QLabel* label : {ProductName, Comments, Bits16, Version}) {
    label->setAlignment(Qt::AlignCenter);
    panelLayout->addWidget(label);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(buttons);
  setMinimumWidth(340);
}

}  // namespace velmoran
