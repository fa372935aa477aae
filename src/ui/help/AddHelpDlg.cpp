/*
 * Shows a help file's text in a read-only modal dialog, or hands the file to the desktop's viewer.
 * ShowHelpText builds the dialog, SetupFile reads the file and decides whether the dialog is
 * needed, and only then is it run modally. The Copy button is enabled only while the memo has a
 * selection, and copies that selection with plain newlines.
 */
#include "ui/help/AddHelpDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/help/HelpText.h"
#include "platform/QtText.h"
#include "ui/help/DesktopOpen.h"
#include "ui/shell/Services.h"

namespace velmoran {

TAddHelpDlg::TAddHelpDlg(UiServices& services, const QString& subject, QWidget* parent)
    : QDialog(parent), services_(services) {
  setObjectName(QStringLiteral("AddHelpDlg"));
  setWindowTitle(QStringLiteral("Help for ") + subject);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  CopyBtn = new QPushButton(QStringLiteral("&Copy"), this);
  CopyBtn->setObjectName(QStringLiteral("CopyBtn"));
  // Starts disabled; the copyAvailable connection below turns it on and off as text is selected.
  CopyBtn->setEnabled(false);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);

  connect(Memo1, &QPlainTextEdit::copyAvailable, CopyBtn, &QPushButton::setEnabled);
  connect(CopyBtn, &QPushButton::clicked, this, &TAddHelpDlg::CopyBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CopyBtn);
  buttons->addWidget(OKBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo1);
  layout->addLayout(buttons);
  resize(520, 400);
}

bool TAddHelpDlg::SetupFile(const QString& path) {
  const HelpText help = ReadHelpText(FromQ(path));
  // System help goes to the desktop's viewer and a too-large file gets a notice; in both cases
  // false keeps the dialog from being shown.
  switch (help.Kind) {
    case HelpTextKind::SystemHelp: OpenHelpDocument(services_, path); return false;
    case HelpTextKind::TooLarge: ShowNotice(services_, *help.notice); return false;
    case HelpTextKind::Text: break;
  }
  Memo1->setPlainText(FromBytes(help.Text));
  return true;
}

void TAddHelpDlg::CopyBtnClick() {
  const QString selected = Memo1->textCursor().selectedText();
  // With no selection nothing is copied, and the clipboard keeps what it had.
  if (selected.isEmpty()) return;
  // The cursor marks line ends with the paragraph separator.
  QString text = selected;
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  QApplication::clipboard()->setText(text);
}

void ShowHelpText(UiServices& services, const QString& subject, const QString& path, QWidget* parent) {
  TAddHelpDlg dialog(services, subject, parent);
  // The dialog runs only when SetupFile loaded the file as text.
  if (dialog.SetupFile(path)) services.RunModal(dialog);
}

}  // namespace velmoran
