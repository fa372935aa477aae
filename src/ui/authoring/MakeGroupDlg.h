#pragma once

#include <QColor>
#include <QDialog>

#include "ui/authoring/SourceText.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmoran {

class UiServices;

// "Make Group": encloses the lines of the Source's selection in a group.
class TMakeGroupDlg : public QDialog {
  Q_OBJECT

 public:
  // `formColour` is the form-deck window's colour, shown first.
  TMakeGroupDlg(UiServices& services, QPlainTextEdit& source, const QColor& formColour, QWidget* parent = nullptr);

  void ColorSwatchClick();
  void OKBtnClick();
  QColor Colour() const { return colour_; }

  QLineEdit* GroupNameEdit;
  QLineEdit* DescriptionEdit;
  QPushButton* ColorSwatch;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  UiServices& services_;
  SourceText source_;
  QColor colour_;
};

}  // namespace velmoran
