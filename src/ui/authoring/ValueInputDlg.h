#pragma once

#include <QDialog>
#include <vector>

#include "core/authoring/ValueInputEdits.h"
#include "ui/authoring/SourceText.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace velmoran {

class UiServices;

// "Enter or Modify Input Value": makes an equation of the deck a numeric
// input of the form, with its units, limits, help number and fonts.
class TValueInputDlg : public QDialog {
  Q_OBJECT

 public:
  TValueInputDlg(UiServices& services, QPlainTextEdit& source, QWidget* parent = nullptr);

  void VariableBoxClick();
  void OKBtnClick();

  QListWidget* VariableBox;
  QLineEdit* Edit1;
  QLineEdit* PrimaryEdit;
  QLineEdit* SEcondaryEdit;
  QLineEdit* AddEdit;
  QLineEdit* MultEdit;
  QLineEdit* MinValueEdit;
  QLineEdit* MaxValueEdit;
  QSpinBox* HelpSpin;
  QComboBox* FontBox2;
  QComboBox* SizeBox2;
  QComboBox* StyleBox2;
  QComboBox* ColorBox2;
  QComboBox* ColorBox3;
  QLineEdit* TabV2;
  QLineEdit* TabV3;
  QComboBox* inCm2;
  QComboBox* inCm3;
  QCheckBox* SameBox;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  const authoring::Variable* Selected() const;

  UiServices& services_;
  SourceText source_;
  authoring::SourceLines lines_;
  std::vector<authoring::Variable> variables_;
  authoring::FontState fonts_;
  authoring::ValueFields shown_;
};

}  // namespace velmoran
