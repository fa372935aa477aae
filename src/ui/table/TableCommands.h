#pragma once

#include <QPointer>
#include <QString>

#include "core/table/TableEdits.h"
#include "ui/shell/CommandObject.h"
#include "ui/table/AlterValuesDlg.h"

namespace velmoran {

class TRunMonitor;
class TTableWindow;

// The Parametrics menu (New Table, Alter Table, Insert/Delete Runs,
// Insert/Delete Vars) and Run Table; makes the one table window, for a new
// table and for a table file opened.
class TableCommands : public CommandObject {
  Q_OBJECT

 public:
  using CommandObject::CommandObject;

  void Install(CommandSet& commands) override;
  bool MayClose() override;

  void NewTable1Click();
  void InsertDeleteVars1Click();
  void AlterTable1Click();
  void InsertDeleteRuns1Click();
  void RunTable1Click();

  // The table window, or nullptr.
  TTableWindow* TableWindow() const;
  // The monitor of the table run going on or last made, or nullptr.
  TRunMonitor* Monitor() const;
  // A window for a table file; nullptr after the reader's notice.
  TChildForm* OpenTableWindow(const QString& fileName);

 private:
  // Shows a table window in place of the old one and names it in the Windows menu.
  void ShowTable(TTableWindow* window);

  RunRange runRange_;  // the Alter dialog's runs, kept between uses
  InsertRunsChoice insertChoice_;
  QPointer<TRunMonitor> monitor_;
};

}  // namespace velmoran
