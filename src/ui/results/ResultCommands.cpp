/*
 * Connects the Compare Runs and Collect Results commands to their dialogs, and opens what those
 * dialogs produce as new windows.
 */
#include "ui/results/ResultCommands.h"

#include <QMdiArea>

#include "core/table/TableModel.h"
#include "platform/QtText.h"
#include "ui/plot/PlotCommands.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/PlotSetup.h"
#include "ui/results/CollectResultsDlg.h"
#include "ui/results/CompareRunsDlg.h"
#include "ui/results/ResultsForm.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/DeckWorkspace.h"
#include "ui/shell/Services.h"
#include "ui/shell/WindowRegistry.h"

namespace velmoran {

namespace {

// The plot window goes through PlotCommands when that is installed, and otherwise straight into
// the window registry.
void ShowPlotWindow(ShellContext& shell, Plot plot) {
  auto* form = new TPlotForm(shell.Services(), std::move(plot));
  if (auto* plots = shell.Find<PlotCommands>())
    plots->ShowPlot(form);
  else
    shell.Windows().Add(form);
}

}  // namespace

void ResultCommands::Install(CommandSet& commands) {
  commands.Handle(CommandId::kCompareRuns1, [this] { CompareRuns1Click(); });
  commands.Handle(CommandId::kCollectResults1, [this] { CollectResults1Click(); });
}

// The first open table window that has a file name wins. Otherwise the table file is derived from
// the input deck's name, and the result is empty when there is neither.
QString ResultCommands::CurrentTableFile() const {
  for (TChildForm* table : Shell().Windows().OfKind(kTableWindow))
    if (!table->FileName().isEmpty()) return table->FileName();
  const std::string deck = Shell().Workspace().InputDeckName();
  return deck.empty() ? QString() : ToQ(TableFileNameFor(deck));
}

void ResultCommands::CompareRuns1Click() {
  // The dialog is shown the number the next plot would take. The counter advances only when a plot
  // comes back, so a cancel uses up no number.
  TCompareRunsDlg dialog(Shell().Services(), CurrentTableFile(), TPlotSetup::LastPlotNumber() + 1, &Shell().Frame());
  if (Shell().Services().RunModal(dialog) != QDialog::Accepted) return;
  if (auto plot = dialog.TakePlot()) {
    TPlotSetup::NextPlotNumber();
    ShowPlotWindow(Shell(), std::move(*plot));
  }
}

void ResultCommands::CollectResults1Click() {
  TCollectResultsDlg dialog(Shell().Services(), CurrentTableFile(), &Shell().Frame());
  if (Shell().Services().RunModal(dialog) != QDialog::Accepted) return;
  auto results = dialog.TakeResults();
  if (!results) return;
  auto* form = new TResultsForm(Shell().Services(), std::move(*results), dialog.TableFileName());
  // Each plot the results window asks for takes a fresh number when it is shown.
  connect(form, &TResultsForm::PlotRequested, this, [this](const Plot& plot) {
    Plot numbered = plot;
    const int number = TPlotSetup::NextPlotNumber();
    // Replaces the caption up to its first ':' with the new number, so "Plot 0: mean of T" becomes
    // "Plot 7: mean of T". Without a ':', find returns npos, and the whole caption becomes "Plot
    // 7".
    numbered.caption.replace(0, numbered.caption.find(':'), "Plot " + std::to_string(number));
    ShowPlotWindow(Shell(), std::move(numbered));
  });
  Shell().Windows().Add(form);
}

}  // namespace velmoran
