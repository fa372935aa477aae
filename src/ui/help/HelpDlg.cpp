/*
 * Builds a read-only help dialog for one topic of a form deck's help file and shows it modally.
 * The constructor lays out the memo and its OK button, then fetches the topic's text with
 * TopicHelpForDeck and shows it through DisplayText. ShowTopicHelp makes the dialog on the stack
 * and runs it through the UI services.
 */
#include "ui/help/HelpDlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/help/TopicHelp.h"
#include "platform/QtText.h"
#include "ui/shell/Services.h"

namespace velmoran {

THelpDlg::THelpDlg(const QString& caption, const QString& formDeck, int topic, QWidget* parent)
    : QDialog(parent), topic_(topic), formDeck_(formDeck) {
  setObjectName(QStringLiteral("HelpDlg"));
  setWindowTitle(caption);

  Info1 = new QPlainTextEdit(this);
  Info1->setObjectName(QStringLiteral("Info1"));
  Info1->setReadOnly(true);
  Info1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Info1);
  layout->addLayout(buttons);
  resize(440, 320);

  const TopicHelp help = TopicHelpForDeck(FromQ(formDeck), topic);
  // When the help file could not be read, Topic() reports -1 instead of the requested topic, but
  // the error text is still shown in the memo.
  if (help.FileError && help.Text == kHelpReadError) topic_ = -1;
  Info1->setPlainText(DisplayText(help.Text));
}

void ShowTopicHelp(UiServices& services, const QString& caption, const QString& formDeck, int topic, QWidget* parent) {
  THelpDlg dialog(caption, formDeck, topic, parent);
  services.RunModal(dialog);
}

}  // namespace velmoran
