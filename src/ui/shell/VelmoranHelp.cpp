// The Help menu and the index dialog of the main window.
#include "core/help/HelpFiles.h"
#include "platform/QtText.h"
#include "ui/help/DesktopOpen.h"
#include "ui/help/IndexDlg.h"
#include "ui/shell/Services.h"
#include "ui/shell/VelmoranForm.h"

namespace velmoran {

namespace {

// When the lookup finds no path, its notice is dereferenced without a check, so the lookup must
// always supply one in that case.
void OpenProgramHelp(TVELMORANFORM& main, const std::string& name) {
  const HelpFileLookup found = FindProgramHelpFile(main.State().ProgramDir, name);
  if (!found.path) {
    ShowNotice(main.Services(), *found.notice);
    return;
  }
  OpenHelpDocument(main.Services(), ToQ(*found.path));
}

}  // namespace

// The main help file depends on whether the form-only face is active.
void TVELMORANFORM::SOLVIKIndex1Click() { OpenProgramHelp(*this, MainHelpFileName(state_.FormDeckOnly)); }
void TVELMORANFORM::SOLVIKIndex2Click() { OpenProgramHelp(*this, kTypeIndexHelpFile); }
void TVELMORANFORM::SOLVIKErrorMessges1Click() { OpenProgramHelp(*this, kErrorHelpFile); }
void TVELMORANFORM::TypesIndex1Click() { OpenProgramHelp(*this, kTypesHelpFile); }

void TVELMORANFORM::WebSiteClick() {
  const QString address = QLatin1String(kWebSiteAddress);
  if (!services_.OpenWebAddress(address))
    ShowNotice(services_, "No web browser could open " + FromQ(address) + ".", kNoticeError, true);
}

// A file picked in the dialog opens through ReadaFile, not in source mode. If the index cannot be
// loaded, no dialog is shown.
void TVELMORANFORM::ShowIndexDialog(const QString& indexFile) {
  TIndexDlg dialog(
      services_, indexFile, [this](const QString& file) { ReadaFile(file, false); }, this);
  if (!dialog.LoadIndex()) return;
  services_.RunModal(dialog);
}

}  // namespace velmoran
