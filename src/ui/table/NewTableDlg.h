#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "core/decktools/DeckConstants.h"
#include "core/table/TableModel.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace velmoran {

class UiServices;

// "New Parametric Table": picks the table's variables from a deck's
// constants. In its second mode it changes the variables of an open table:
// DstList starts with the table's variables in column order, SrcList with the
// deck's other constants.
class TNewTableDlg : public QDialog {
  Q_OBJECT

 public:
  // New-table mode: the deck and its constants.
  TNewTableDlg(UiServices& services, const DeckConstantList& constants, const QString& deckName,
               QWidget* parent = nullptr);
  // Insert/delete mode: the open table and its deck's constants.
  TNewTableDlg(UiServices& services, const DeckConstantList& constants, const ParamTable& table,
               QWidget* parent = nullptr);

  // After OK in new-table mode: the new table.
  std::optional<ParamTable> NewTable() const { return newTable_; }
  // After OK in insert/delete mode: the variables in column order.
  const std::vector<std::string>& Variables() const { return variables_; }

  // The buttons' handlers.
  void IncludeBtnClick();
  void IncAllBtnClick();
  void ExcludeBtnClick();
  void ExAllBtnClick();
  void OKBtnClick();

 private:
  void Build();
  void AddItem(QListWidget* list, const QString& name, int constant);
  void Move(QListWidget* from, QListWidget* to, bool all);
  void SetButtons();
  void ShowConstant(QListWidgetItem* item);

  UiServices& services_;
  const DeckConstantList& constants_;
  QString deckName_;
  bool insertDelete_ = false;
  QListWidget* srcList_ = nullptr;
  QListWidget* dstList_ = nullptr;
  QPushButton *include_ = nullptr, *incAll_ = nullptr, *exclude_ = nullptr, *exAll_ = nullptr, *ok_ = nullptr;
  QLineEdit* runs_ = nullptr;
  QLabel *label1_ = nullptr, *label2_ = nullptr;
  std::optional<ParamTable> newTable_;
  std::vector<std::string> variables_;
};

}  // namespace velmoran
