#pragma once

#include <QString>

#include "core/table/TableModel.h"
#include "ui/shell/Capabilities.h"
#include "ui/shell/ChildForm.h"

namespace velmoran {

class TTableForm;
class UiServices;

// The parametric table as an MDI child of kind 5000: the grid of TTableForm
// with Save, Save as, the Edit menu and the close question.
class TTableWindow : public TChildForm, public SavableWindow, public EditableWindow {
  Q_OBJECT

 public:
  TTableWindow(UiServices& services, ParamTable table);

  // A window for a table file; nullptr (after the reader's notice) when the
  // file is not a table.
  static TTableWindow* FromFile(UiServices& services, const QString& fileName, int units);

  TTableForm& Form() const { return *form_; }
  ParamTable& Table();
  const ParamTable& Table() const;
  // The shape or the values changed outside the grid: redraw and fit.
  void TableChanged();
  // Fits the window to the grid, as far as the MDI area allows.
  void FitToGrid();

  bool FormCloseQuery() override;

  // SavableWindow
  bool IsModified() const override;
  void ShellSave() override;
  bool SaveNamed(const QString& name) override;
  bool SaveAsTo(const QString& name) override;
  QString SaveAsPreset() const override { return FileName(); }
  bool AcceptsKind(WindowKind kind) const override { return kind == kTableWindow; }

  // EditableWindow: Cut copies, then clears the selection.
  void EditCut() override;
  void EditCopy() override;
  void EditPaste() override;

 private:
  void ShowCaption();

  UiServices& services_;
  TTableForm* form_;
};

}  // namespace velmoran
