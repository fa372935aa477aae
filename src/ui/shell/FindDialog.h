#pragma once

#include <QDialog>

#include "core/common/TextSearch.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace velmoran {

// The find and replace dialog: modeless, reports Find, Replace and Replace All.
class TFindDialog : public QDialog {
  Q_OBJECT

 public:
  TFindDialog(bool replace, QWidget* parent);

  QString FindText() const;
  void SetFindText(const QString& text);
  QString ReplaceText() const;
  SearchOptions Options() const;
  void SetDown(bool down);
  // The whole-word option can be hidden (the viewers search without it).
  void SetWholeWordVisible(bool visible);
  bool IsReplace() const { return replace_; }

  // Shows the dialog, or raises it when it is open.
  void Open();

  QLineEdit* FindEdit;
  QLineEdit* ReplaceEdit = nullptr;
  QCheckBox* WholeWord;
  QCheckBox* MatchCase;
  QRadioButton* Up;
  QRadioButton* Down;
  QPushButton* FindNext;
  QPushButton* ReplaceButton = nullptr;
  QPushButton* ReplaceAll = nullptr;

 Q_SIGNALS:
  void Find();
  void Replace(bool all);

 private:
  bool replace_;
  QGroupBox* direction_;
};

}  // namespace velmoran
