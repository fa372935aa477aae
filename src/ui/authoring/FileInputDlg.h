#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/authoring/ValueInputEdits.h"
#include "ui/authoring/SourceText.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace velmoran {

class UiServices;

// "File Input Dialog": makes an equation of the deck a drop-down input fed
// from a column file.
class TFileInputDlg : public QDialog {
  Q_OBJECT

 public:
  TFileInputDlg(UiServices& services, QPlainTextEdit& source, QWidget* parent = nullptr);

  void VariableBoxClick();
  void BrowseBtnClick();
  void ShowFileBtnClick();
  void OKBtnClick();

  QListWidget* VariableBox;
  QLineEdit* Edit1;
  QSpinBox* HelpSpin;
  QLineEdit* FileNameEdit;
  QSpinBox* DisplaySpin;
  QSpinBox* ValueSpin;
  QPushButton* BrowseBtn;
  QPushButton* ShowFileBtn;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  UiServices& services_;
  SourceText source_;
  authoring::SourceLines lines_;
  std::vector<authoring::Variable> variables_;
  std::string readFile_;  // the selected directive's file, as the deck holds it
};

// The filter of the authoring dialogs' data-file browse.
inline constexpr const char* kDataFileFilter = "Text Files (*.txt)|*.txt|Data Files (*.dat)|*.dat|All Files (*.*)|*.*";

}  // namespace velmoran
