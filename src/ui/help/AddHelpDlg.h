#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace velmoran {

class UiServices;

// The help text of an index entry ("Help for " + subject), reflowed into a
// read-only memo.
class TAddHelpDlg : public QDialog {
  Q_OBJECT

 public:
  TAddHelpDlg(UiServices& services, const QString& subject, QWidget* parent = nullptr);

  // Loads a help file. False when the dialog is not to be shown: a help file
  // for the desktop's viewer was handed over instead, or the file is too large.
  bool SetupFile(const QString& path);

  void CopyBtnClick();

  QPlainTextEdit* Memo1;
  QPushButton* CopyBtn;
  QPushButton* OKBtn;

 private:
  UiServices& services_;
};

// The help of a subject: the dialog shown modally, or the desktop's viewer.
void ShowHelpText(UiServices& services, const QString& subject, const QString& path, QWidget* parent);

}  // namespace velmoran
