/*
 * Handles File > Setup. The setup dialog is made on first use and kept for later runs. Its
 * SettingsChanged signal, carrying the units in force before the change, is passed on to the open
 * windows, and after each run the Units menu check marks are set from the settings.
 */
#include "ui/setup/SetupCommands.h"

#include <QAction>

#include "core/shell/AppState.h"
#include "ui/setup/SetupDlg.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/Services.h"
#include "ui/shell/WindowRegistry.h"

namespace velmoran {

void SetupCommands::Install(CommandSet& commands) {
  commands.Handle(CommandId::kSetup1, [this] { Setup1Click(); });
}

TSetupDlg& SetupCommands::Dialog() {
  // QPointer turns null if the dialog is destroyed, so a new one is built on the next call.
  if (!dialog_) {
    dialog_ = new TSetupDlg(Shell().Services(), Shell().State(), &Shell().Frame());
    connect(dialog_, &TSetupDlg::SettingsChanged, this,
            [this](int previousUnits) { Shell().Windows().AnnounceSettingsChanged(previousUnits); });
  }
  return *dialog_;
}

void SetupCommands::Setup1Click() {
  Shell().Services().RunModal(Dialog());
  // The Units menu shows the units the dialog left in force.
  const int units = Shell().State().settings.General.Units;
  // Units 1 checks the primary-units entry and units 2 the secondary one; any other value leaves
  // both unchecked.
  if (QAction* primary = Shell().Commands().Action(CommandId::kSIUnits)) primary->setChecked(units == 1);
  if (QAction* secondary = Shell().Commands().Action(CommandId::kEngUnits)) secondary->setChecked(units == 2);
  Shell().UpdateMenu();
}

}  // namespace velmoran
