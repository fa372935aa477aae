/*
 * Wires the Make PANORA File command to the active window. The menu item is enabled only while the
 * active child is a deck window, and this is checked again on install, on each change of active
 * window, and whenever the PANORA1 menu opens. The click lets the window offer to save unsaved
 * edits, since the form deck is built from the file. It then has the dialog read the deck, and
 * shows the dialog modally only when the deck opened.
 */
#include "ui/decktools/DeckToolsCommands.h"

#include "core/common/Files.h"
#include "core/shell/AppState.h"
#include "platform/QtText.h"
#include "ui/decktools/MakePANORADlg.h"
#include "ui/shell/Capabilities.h"
#include "ui/shell/ChildForm.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/Services.h"
#include "ui/shell/WindowRegistry.h"

namespace velmoran {

void DeckToolsCommands::Install(CommandSet& commands) {
  commands.Handle(CommandId::kMakePANORAfile1, [this] { MakePANORAfile1Click(); });
  commands.OnMenuShow(QStringLiteral("PANORA1"), [this] { UpdateMakeItem(); });
  // Set once at install so the item is right before any window change or menu opening.
  UpdateMakeItem();
}

void DeckToolsCommands::ActiveWindowChanged(TChildForm*) { UpdateMakeItem(); }

void DeckToolsCommands::UpdateMakeItem() {
  const TChildForm* active = Shell().Windows().Active();
  Shell().Commands().SetEnabled("MakePANORAfile1", active && active->Tag() == kDeckWindow);
}

QString DeckToolsCommands::EngineFolder() const {
  const AppState& state = Shell().State();
  const std::string& engine = state.settings.Paths.EngineDir;
  // The program's own folder is used when the setting is empty or names a folder that does not
  // exist.
  return ToQ(!engine.empty() && FolderExists(engine) ? engine : state.ProgramDir);
}

void DeckToolsCommands::MakePANORAfile1Click() {
  TChildForm* active = Shell().Windows().Active();
  if (!active || active->Tag() != kDeckWindow) return;
  // The form deck is made from the file: unsaved edits are offered for saving first.
  auto* savable = CapabilityOf<SavableWindow>(active);
  // The window's close query is what offers the save. When it returns false, the command stops and
  // no dialog is made.
  if (savable && savable->IsModified() && !active->FormCloseQuery()) return;
  TMakePANORADlg dialog(Shell().Services(), Shell().State().settings.General, EngineFolder(), &Shell().Frame());
  // MakeDeck has already shown any notices from reading the deck; a deck that did not open gets no
  // dialog.
  if (!dialog.MakeDeck(active->FileName())) return;
  Shell().Services().RunModal(dialog);
}

}  // namespace velmoran
