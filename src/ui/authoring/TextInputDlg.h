#pragma once

#include <QDialog>

#include "core/authoring/TextEdits.h"
#include "ui/authoring/SourceText.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmoran {

class UiServices;

// "Simple Text Properties": a text line of the form with its font, put in
// before the caret line of the Source.
class TTextInputDlg : public QDialog {
  Q_OBJECT

 public:
  TTextInputDlg(UiServices& services, QPlainTextEdit& source, QWidget* parent = nullptr);

  void OKBtnClick();

  QLineEdit* Edit1;
  QComboBox* FontBox;
  QComboBox* SizeBox;
  QComboBox* StyleBox;
  QComboBox* ColorBox;
  QComboBox* AlignBox;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  SourceText source_;
  int caretLine_ = 0;
  authoring::TextState current_;
};

}  // namespace velmoran
