/*
 * Connects the Help menu to handlers that open help files from the program folder, open the web
 * site, show the About box and run the index dialog. Every help-file entry goes through
 * OpenProgramHelp, which looks the file up under the program folder and either opens it with the
 * desktop or shows the lookup's notice. The About box is built once in the constructor and the
 * same box is shown each time.
 */
#include "ui/shell/HelpCommands.h"

#include "core/help/HelpFiles.h"
#include "core/shell/AppState.h"
#include "platform/QtText.h"
#include "ui/help/DesktopOpen.h"
#include "ui/help/IndexDlg.h"
#include "ui/shell/AboutBox.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/FileCommands.h"
#include "ui/shell/Services.h"

namespace velmoran {

// The About box is made once, with the form-deck-only setting as it stands at construction.
HelpCommands::HelpCommands(ShellContext& shell)
    : CommandObject(shell), aboutBox_(new TAboutBox(shell.State().FormDeckOnly, &shell.Frame())) {}

void HelpCommands::Install(CommandSet& commands) {
  commands.Handle(CommandId::kSOLVIKIndex1, [this] { SOLVIKIndex1Click(); });
  commands.Handle(CommandId::kSOLVIKIndex2, [this] { SOLVIKIndex2Click(); });
  commands.Handle(CommandId::kSOLVIKErrorMessges1, [this] { SOLVIKErrorMessges1Click(); });
  commands.Handle(CommandId::kWebsite, [this] { WebSiteClick(); });
  commands.Handle(CommandId::kAboutVELMORAN1, [this] { AboutVELMORAN1Click(); });
  // Both About entries show the same box.
  commands.Handle(CommandId::kAboutPANORA1, [this] { AboutVELMORAN1Click(); });
}

void HelpCommands::OpenProgramHelp(const std::string& name) {
  const HelpFileLookup found = FindProgramHelpFile(Shell().State().ProgramDir, name);
  // With no path found, the lookup's notice is shown and nothing is opened.
  if (!found.path) {
    ShowNotice(Shell().Services(), *found.notice);
    return;
  }
  OpenHelpDocument(Shell().Services(), ToQ(*found.path));
}

// The main help file's name depends on whether only form decks are used.
void HelpCommands::SOLVIKIndex1Click() { OpenProgramHelp(MainHelpFileName(Shell().State().FormDeckOnly)); }
void HelpCommands::SOLVIKIndex2Click() { OpenProgramHelp(kTypeIndexHelpFile); }
void HelpCommands::SOLVIKErrorMessges1Click() { OpenProgramHelp(kErrorHelpFile); }
void HelpCommands::TypesIndex1Click() { OpenProgramHelp(kTypesHelpFile); }

void HelpCommands::WebSiteClick() {
  const QString address = QLatin1String(kWebSiteAddress);
  // When no browser opens the address, the error notice names it.
  if (!Shell().Services().OpenWebAddress(address))
    ShowNotice(Shell().Services(), "No web browser could open " + FromQ(address) + ".", kNoticeError, true);
}

void HelpCommands::AboutVELMORAN1Click() { Shell().Services().RunModal(*aboutBox_); }

void HelpCommands::ShowIndexDialog(const QString& indexFile) {
  TIndexDlg dialog(
      Shell().Services(), indexFile,
      [this](const QString& file) {
        // With no FileCommands in the shell, a chosen entry opens nothing.
        if (auto* files = Shell().Find<FileCommands>()) files->ReadaFile(file, false);
      },
      &Shell().Frame());
  // An index that fails to load ends here, before the dialog is shown.
  if (!dialog.LoadIndex()) return;
  Shell().Services().RunModal(dialog);
}

}  // namespace velmoran
