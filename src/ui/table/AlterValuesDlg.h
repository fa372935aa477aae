#pragma once

#include <QDialog>

#include "core/table/TableEdits.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velmoran {

class UiServices;

// "Alter Table Values": fills or clears a range of runs of one variable.
// The run range is the program's own and is kept between uses.
class TAlterValuesDlg : public QDialog {
  Q_OBJECT

 public:
  TAlterValuesDlg(UiServices& services, ParamTable& table, RunRange& runRange, QWidget* parent = nullptr);

  FillMode Mode() const { return mode_; }
  void SetMode(FillMode mode);
  // Fills as the fields say; false (after a beep, with the field focused) on a bad field.
  bool Fill();
  void ApplyClick() { Fill(); }
  void OKBtnClick() {
    if (Fill()) accept();
  }

 Q_SIGNALS:
  void Filled();

 private:
  void ShowValueControls();

  UiServices& services_;
  ParamTable& table_;
  RunRange& runRange_;
  FillMode mode_ = FillMode::kIncrement;
  QListWidget* list_ = nullptr;
  QLineEdit *firstRun_ = nullptr, *lastRun_ = nullptr, *firstValue_ = nullptr, *incOrLast_ = nullptr;
  QLabel* firstValueLabel_ = nullptr;
  QPushButton* lastIncBox_ = nullptr;
  QRadioButton *clear_ = nullptr, *set_ = nullptr;
};

// The held choices of the Insert or Delete Table Runs dialog.
struct InsertRunsChoice {
  bool insert = true;
  int position = 0;  // 0 at top, 1 at bottom, 2 after a row
  int rows = 10;
  int afterRow = 2;
};

// "Insert or Delete Table Runs".
class TInsertRunsDlg : public QDialog {
  Q_OBJECT

 public:
  TInsertRunsDlg(UiServices& services, ParamTable& table, InsertRunsChoice& choice, RunRange& runRange,
                 QWidget* parent = nullptr);

  void OKBtnClick();
  // True when OK deleted every run: the table window is to close.
  bool CloseTable() const { return closeTable_; }

 private:
  UiServices& services_;
  ParamTable& table_;
  InsertRunsChoice& choice_;
  RunRange& runRange_;
  QLineEdit *rows_ = nullptr, *afterRow_ = nullptr;
  QRadioButton *insert_ = nullptr, *delete_ = nullptr, *top_ = nullptr, *bottom_ = nullptr, *after_ = nullptr;
  bool closeTable_ = false;
};

}  // namespace velmoran
