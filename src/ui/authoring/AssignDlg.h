#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/authoring/AssignEdits.h"
#include "ui/authoring/SourceText.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace velmoran {

class UiServices;

// A file assignment of the deck as a form input: linked to a drop-down of
// file names, to an open-file dialog, or to nothing.
class TAssignDlg : public QDialog {
  Q_OBJECT

 public:
  TAssignDlg(UiServices& services, QPlainTextEdit& source, QWidget* parent = nullptr);

  void FileRefBoxChange();
  void LinkClick();
  void BrowseBtnClick();
  void ShowFileBtnClick();
  void OKBtnClick();

  QComboBox* FileRefBox;
  QRadioButton* FileReference;
  QRadioButton* OpenFile;
  QRadioButton* NotLinked;
  QLineEdit* Description;
  QSpinBox* HelpSpin;
  QLineEdit* FileNameEdit;
  QSpinBox* DisplaySpin;
  QSpinBox* FileSpin;
  QPushButton* BrowseBtn;
  QPushButton* ShowFileBtn;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  authoring::AssignLink Link() const;

  UiServices& services_;
  SourceText source_;
  authoring::SourceLines lines_;
  std::vector<authoring::AssignEntry> entries_;
  std::string readFile_;                 // the selected statement's file, as the deck holds it
  std::vector<QWidget*> referenceRows_;  // description and help, with labels
  std::vector<QWidget*> columnRows_;     // the two column fields, with labels
};

}  // namespace velmoran
