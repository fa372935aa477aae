/*
 * Binds the Create Distributable command to a handler that runs the distributable dialog modally
 * and, only when the dialog ends with OK, reports the outcome on the frame's status line.
 */
#include "ui/package/PackageCommands.h"

#include <QLineEdit>
#include <QStatusBar>

#include "core/shell/AppState.h"
#include "platform/QtText.h"
#include "ui/package/CreateIDDlg.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/Services.h"

namespace velmoran {

void PackageCommands::Install(CommandSet& commands) {
  commands.Handle(CommandId::kCreateDistributable1, [this] { CreateDistributable1Click(); });
}

void PackageCommands::CreateDistributable1Click() {
  TCreateIDDlg dialog(Shell().Services(), Shell().State(), &Shell().Frame());
  if (Shell().Services().RunModal(dialog) != QDialog::Accepted) return;
  const DistribResult& result = dialog.LastResult();
  Shell().StatusLine().showMessage(
      QStringLiteral("%1 files written to %2").arg(result.written.size()).arg(dialog.theDirEdit->text()));
}

}  // namespace velmoran
