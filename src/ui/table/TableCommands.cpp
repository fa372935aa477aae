/*
 * Wires the Parametrics commands to their handlers and registers the maker that opens table files
 * as the table window. There is at most one remembered table window. ShowTable disposes of the old
 * one, resets the Alter range to all runs, and names the Table menu item after the file. The
 * dialog handlers edit the remembered window's table in place and call TableChanged. The Alter
 * range and Insert/Delete choices are stored here, so they carry over between dialogs.
 * RunTable1Click builds a run context from the deck's window and the settings, then keeps the
 * returned monitor in a QPointer, which reads null once that monitor is destroyed.
 */
#include "ui/table/TableCommands.h"

#include <QAction>

#include "core/decktools/DeckConstants.h"
#include "core/shell/AppState.h"
#include "core/table/RunSettings.h"
#include "platform/QtText.h"
#include "ui/shell/Capabilities.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/DeckWorkspace.h"
#include "ui/shell/Services.h"
#include "ui/shell/WindowRegistry.h"
#include "ui/table/NewTableDlg.h"
#include "ui/table/RunMonitor.h"
#include "ui/table/TableForm.h"
#include "ui/table/TableRun.h"
#include "ui/table/TableWindow.h"

namespace velmoran {

void TableCommands::Install(CommandSet& commands) {
  commands.Handle(CommandId::kNewTable1, [this] { NewTable1Click(); });
  commands.Handle(CommandId::kAlterTable1, [this] { AlterTable1Click(); });
  commands.Handle(CommandId::kInsertDeleteRuns1, [this] { InsertDeleteRuns1Click(); });
  commands.Handle(CommandId::kInsertDeleteVars1, [this] { InsertDeleteVars1Click(); });
  commands.Handle(CommandId::kRunTable1, [this] { RunTable1Click(); });
  Shell().Windows().SetMaker(kTableWindow, [this](const QString& file) { return OpenTableWindow(file); });
}

// Closing may be refused by the user. Quitting is allowed only if no run remains afterwards, or if
// the close destroyed the monitor.
bool TableCommands::MayClose() {
  if (!monitor_ || !monitor_->IsRunning()) return true;
  monitor_->close();  // asks whether to stop the runs
  return !monitor_ || !monitor_->IsRunning();
}

TRunMonitor* TableCommands::Monitor() const { return monitor_; }

TTableWindow* TableCommands::TableWindow() const {
  return qobject_cast<TTableWindow*>(Shell().Windows().Remembered(kTableWindow));
}

TChildForm* TableCommands::OpenTableWindow(const QString& fileName) {
  TTableWindow* window = TTableWindow::FromFile(Shell().Services(), fileName, Shell().State().settings.General.Units);
  if (!window) return nullptr;
  ShowTable(window);
  return window;
}

void TableCommands::ShowTable(TTableWindow* window) {
  // There is one table: a new one takes the old one's place.
  if (TChildForm* old = Shell().Windows().Remembered(kTableWindow); old && old != window) old->Dispose();
  // Every run of the newly shown table becomes the Alter range.
  runRange_ = {1, window->Table().Runs()};
  Shell().Windows().Add(window);
  Shell().Windows().Remember(kTableWindow, window);
  window->FitToGrid();
  if (QAction* item = Shell().Commands().Action(CommandId::kTable1)) {
    // A single '&' would act as a menu mnemonic marker, so it is doubled to show it literally.
    item->setText(QStringLiteral("Table ") + window->FileName().replace(QLatin1Char('&'), QStringLiteral("&&")));
    item->setEnabled(true);
  }
}

void TableCommands::NewTable1Click() {
  TChildForm* active = Shell().Windows().Active();
  if (!active) return;
  const WindowKind kind = active->Tag();
  // A new table needs a deck, form or form-source window with a file name; otherwise nothing
  // happens and the menu is not updated.
  if (kind != kDeckWindow && kind != kFormWindow && kind != kFormSourceWindow) return;
  const QString deck = active->FileName();
  if (deck.isEmpty()) return;
  const auto constants = ScanDeckConstants(FromQ(deck), Shell().State().settings.General.Units);
  if (!constants) {
    ShowNotice(Shell().Services(), "File " + FromQ(deck) + " does not have any SOLVIK Constant statements.",
               kNoticeWarningOkCancel, true);
    return;
  }
  TNewTableDlg dialog(Shell().Services(), *constants, deck, &Shell().Frame());
  if (Shell().Services().RunModal(dialog) == QDialog::Accepted && dialog.NewTable()) {
    ParamTable table = *dialog.NewTable();
    // The table is named after its deck and marked modified, so it counts as unsaved.
    table.fileName = TableFileNameFor(FromQ(deck));
    table.modified = true;
    ShowTable(new TTableWindow(Shell().Services(), std::move(table)));
  }
  Shell().UpdateMenu();
}

void TableCommands::InsertDeleteVars1Click() {
  TTableWindow* window = TableWindow();
  if (!window) return;
  ParamTable& table = window->Table();
  // A deck with no constants gives an empty list, so every table column enters DstList with index
  // -1.
  const DeckConstantList constants =
      ScanDeckConstants(table.deckName.Text(), Shell().State().settings.General.Units).value_or(DeckConstantList{});
  TNewTableDlg dialog(Shell().Services(), constants, table, &Shell().Frame());
  if (Shell().Services().RunModal(dialog) == QDialog::Accepted && !dialog.Variables().empty()) {
    SetVariables(table, dialog.Variables());
    window->TableChanged();
  }
  Shell().UpdateMenu();
}

void TableCommands::AlterTable1Click() {
  TTableWindow* window = TableWindow();
  if (!window) return;
  TAlterValuesDlg dialog(Shell().Services(), window->Table(), runRange_, &Shell().Frame());
  // Each Apply refreshes the window through Filled, and TableChanged runs once more after the
  // dialog whatever its result.
  connect(&dialog, &TAlterValuesDlg::Filled, window, &TTableWindow::TableChanged);
  Shell().Services().RunModal(dialog);
  window->TableChanged();
  Shell().UpdateMenu();
}

void TableCommands::InsertDeleteRuns1Click() {
  TTableWindow* window = TableWindow();
  if (!window) return;
  TInsertRunsDlg dialog(Shell().Services(), window->Table(), insertChoice_, runRange_, &Shell().Frame());
  if (Shell().Services().RunModal(dialog) == QDialog::Accepted) {
    // CloseTable is true after every run was deleted, so the window is disposed rather than
    // refreshed.
    if (dialog.CloseTable())
      window->Dispose();
    else
      window->TableChanged();
  }
  Shell().UpdateMenu();
}

void TableCommands::RunTable1Click() {
  TTableWindow* window = TableWindow();
  if (!window) return;
  // Only one run goes at a time: a second request beeps and brings the running monitor forward.
  if (monitor_ && monitor_->IsRunning()) {
    Shell().Services().Beep();  // one table run at a time
    monitor_->raise();
    return;
  }
  ParamTable& table = window->Table();
  AppState& state = Shell().State();
  TableRunContext context;
  // The deck's window: the first whose file is the table's deck.
  const QString deck = ToQ(table.deckName.Text());
  // Only the first window with the deck's file name is used, even when it cannot run. The before
  // and after commands come only from form windows.
  for (TChildForm* child : Shell().Windows().All()) {
    if (child->FileName() != deck) continue;
    if (auto* runnable = CapabilityOf<RunnableWindow>(child)) {
      context.deckModified = runnable->RunNeedsSave();
      context.saveDeck = [runnable] { return runnable->SaveForRun(); };
      if (child->Tag() == kFormWindow) {
        context.before = runnable->BeforeRunCommand();
        context.after = runnable->AfterRunCommand();
      }
    }
    break;
  }
  context.engineDir = state.settings.Paths.EngineDir;
  context.programDir = state.ProgramDir;
  context.formDeckOnly = state.FormDeckOnly;
  context.simultaneous = SimultaneousRuns(state.settings.Paths);
  // The old monitor goes when a new run starts (its run decks are removed then).
  if (monitor_) monitor_->close();
  TRunMonitor* monitor = velmoran::RunTable1Click(Shell().Services(), table, context, &Shell().Frame());
  // The context's engine directory is written back into the settings after the call.
  state.settings.Paths.EngineDir = context.engineDir;
  // The run-deck names are kept in the table.
  window->TableChanged();
  // A null monitor means no run started. The window was still refreshed, because the table holds
  // the run-deck names.
  if (!monitor) {
    Shell().UpdateMenu();
    return;
  }
  monitor_ = monitor;
  connect(monitor, &TRunMonitor::SimultaneousChanged, this,
          [this](int runs) { SetSimultaneousRuns(Shell().State().settings.Paths, runs); });
  // The deck name is captured by value, so the run files listed are those of the deck this run
  // used.
  connect(monitor, &TRunMonitor::Finished, this, [this, deck] {
    Shell().Workspace().ListRunFiles(deck);
    Shell().UpdateMenu();
  });
  Shell().UpdateMenu();
}

}  // namespace velmoran
