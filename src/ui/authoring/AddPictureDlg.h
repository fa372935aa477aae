#pragma once

#include <QDialog>
#include <string>

#include "ui/authoring/SourceText.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmoran {

class UiServices;

// A picture at its own size, the file name as caption.
class TShowFigDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TShowFigDlg(QWidget* parent = nullptr);
  // False when the file holds no picture that can be read.
  bool LoadPicture(const QString& fileName);

  QLabel* Image1;
};

// "Add Picture": a picture directive before the caret line of the Source.
// deckFolder is the folder of the deck being edited ("" when it has none
// yet): a picture there or below it may have blanks in its folder's name.
class TAddPictureDlg : public QDialog {
  Q_OBJECT

 public:
  TAddPictureDlg(UiServices& services, QPlainTextEdit& source, const QString& deckFolder = {},
                 QWidget* parent = nullptr);

  void BrowseBtnClick();
  void ShowFileBtnClick();
  void OKBtnClick();

  QLineEdit* Edit1;
  QComboBox* AlignBox;
  QPushButton* BrowseBtn;
  QPushButton* ShowFileBtn;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  UiServices& services_;
  SourceText source_;
  std::string deckFolder_;
  int caretLine_ = 0;
};

}  // namespace velmoran
