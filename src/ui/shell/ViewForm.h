#pragma once

#include "ui/shell/ChildForm.h"

class QPlainTextEdit;

namespace velmoran {

class TFindDialog;

// The read-only viewer of listings (kind 3000), output files (6000) and plot
// data files shown as text.
class TViewForm : public TChildForm {
  Q_OBJECT

 public:
  TViewForm(TVELMORANFORM& main, int kind = 3000);

  // Loads a file's lines; false when it cannot be read.
  bool Load(const QString& fileName);

  bool HasEditor() const override { return false; }
  void EditCopy() override;
  void ShowFind() override;
  void SearchAgain(bool replaceMode) override;
  void SettingsChanged() override;

  void Find();

  QPlainTextEdit* Viewer;
  TFindDialog* FindDialog;
};

}  // namespace velmoran
