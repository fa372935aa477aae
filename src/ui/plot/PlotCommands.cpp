/*
 * Wires the Plot menu commands into the shell. New Plot runs the setup dialog in new mode and
 * shows the window it yields, Overlay Plot runs the dialog against an open plot window, and Modify
 * opens the modification dialog for the active window. Every plot window, whether new or opened
 * from a file through the registered window maker, passes through ShowPlot. ShowPlot gives it the
 * save and plot-data callbacks and forwards its double-click request.
 */
#include "ui/plot/PlotCommands.h"

#include <QAction>

#include "core/plot/PlotFiles.h"
#include "platform/QtText.h"
#include "ui/plot/ModPlot.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/PlotSetup.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/DeckWorkspace.h"
#include "ui/shell/FileCommands.h"
#include "ui/shell/Services.h"
#include "ui/shell/WindowRegistry.h"

namespace velmoran {

void PlotCommands::Install(CommandSet& commands) {
  commands.Handle(CommandId::kNewPlot1, [this] { NewPlot1Click(); });
  commands.Handle(CommandId::kOverlayPlot1, [this] { OverlayPlot1Click(); });
  commands.Handle(CommandId::kModifyPlot1, [this] {
    ModifyPlotWindow(Shell().Services(), qobject_cast<TPlotForm*>(Shell().Windows().Active()), &Shell().Frame());
  });
  // The enabled state is checked again each time the menu opens and whenever the active window
  // changes, so it follows the files present for the current deck.
  commands.OnMenuShow(QStringLiteral("Plot1"), [this] { UpdateNewPlot(); });
  Shell().Windows().SetMaker(kPlotWindow, [this](const QString& file) { return OpenPlotWindow(file); });
  UpdateNewPlot();
}

void PlotCommands::ActiveWindowChanged(TChildForm*) { UpdateNewPlot(); }

void PlotCommands::UpdateNewPlot() {
  Shell().Commands().SetEnabled("NewPlot1", HasPlotFiles(Shell().Workspace().InputDeckName()));
}

void PlotCommands::NewPlot1Click() {
  TPlotSetup dialog(Shell().Services(), &Shell().Frame());
  dialog.SetNewMode(ToQ(Shell().Workspace().InputDeckName()));
  if (Shell().Services().RunModal(dialog) != QDialog::Accepted) return;
  // release hands the window from the dialog to ShowPlot, which adds it to the window registry.
  if (auto plot = dialog.TakePlot()) ShowPlot(plot.release());
}

void PlotCommands::OverlayPlot1Click() {
  const QList<TChildForm*> plots = Shell().Windows().OfKind(kPlotWindow);
  if (plots.isEmpty()) return;
  // With more than one plot window open, the overlay still goes on, to the last window in the
  // list, after two beeps.
  if (plots.size() > 1) {
    Shell().Services().Beep();
    Shell().Services().Beep();
  }
  auto* target = qobject_cast<TPlotForm*>(plots.last());
  if (!target) return;
  TPlotSetup dialog(Shell().Services(), &Shell().Frame());
  dialog.SetOverlayMode(target, ToQ(Shell().Workspace().PlotDataFile()));
  Shell().Services().RunModal(dialog);
}

TChildForm* PlotCommands::OpenPlotWindow(const QString& fileName) {
  TPlotForm* form = TPlotForm::FromFile(Shell().Services(), fileName);
  if (!form) return nullptr;
  ShowPlot(form);
  return form;
}

void PlotCommands::ShowPlot(TPlotForm* form) {
  form->SaveWithDialog = [this](TChildForm& window) {
    auto* files = Shell().Find<FileCommands>();
    // Without a FileCommands object this yields false, so the window counts as not saved.
    return files && files->SaveWindowWithDialog(window);
  };
  form->PlotDataFile = [this] { return ToQ(Shell().Workspace().PlotDataFile()); };
  connect(form, &TPlotForm::modifyRequested, this,
          [this](TPlotForm* plot) { ModifyPlotWindow(Shell().Services(), plot, &Shell().Frame()); });
  Shell().Windows().Add(form);
}

}  // namespace velmoran
