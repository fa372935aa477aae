/*
 * Shows a text file read-only in a fixed-width, unwrapped view inside a modal dialog with OK and
 * Cancel. ShowFileDialog loads the file before showing anything. An unreadable file gives an error
 * notice and a Rejected result without the dialog appearing; otherwise the modal result is
 * returned.
 */
#include "ui/help/DisplayFileDlg.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/Files.h"
#include "platform/QtText.h"
#include "ui/shell/Services.h"

namespace velmoran {

TDisplayFileDlg::TDisplayFileDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DisplayFileDlg"));
  setWindowTitle(QStringLiteral("Display File"));

  ViewFile = new QPlainTextEdit(this);
  ViewFile->setObjectName(QStringLiteral("ViewFile"));
  ViewFile->setReadOnly(true);
  // Without wrapping, each file line stays one view line, so wide columns scroll sideways instead
  // of breaking.
  ViewFile->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Data files line up in columns.
  ViewFile->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ViewFile);
  layout->addLayout(buttons);
  resize(560, 400);
}

bool TDisplayFileDlg::LoadFile(const QString& path) {
  const auto lines = ReadTextLines(FromQ(path));
  // An empty result means the file could not be read; the view is left untouched and
  // ShowFileDialog reports the file as not found.
  if (!lines) return false;
  QStringList shown;
  for (const std::string& line : *lines) shown << FromBytes(line);
  // Joining with newlines puts no empty line after the last file line.
  ViewFile->setPlainText(shown.join(QLatin1Char('\n')));
  return true;
}

int ShowFileDialog(UiServices& services, const QString& path, QWidget* parent) {
  TDisplayFileDlg dialog(parent);
  if (!dialog.LoadFile(path)) {
    ShowNotice(services, "File " + FromQ(path) + " was not found.", kNoticeError, true);
    // The dialog is never shown in this case, so the caller sees the same result as a Cancel.
    return QDialog::Rejected;
  }
  return services.RunModal(dialog);
}

}  // namespace velmoran
