/*
 * Routes the Edit menu's commands to the active child window. Each handler asks the window
 * registry for the active window, casts it to the capability it needs and does nothing when there
 * is none. Find and Replace also record which of them ran last, so Search Again can repeat it.
 */
#include "ui/shell/EditCommands.h"

#include "ui/shell/Capabilities.h"
#include "ui/shell/ChildForm.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/WindowRegistry.h"

namespace velmoran {

namespace {

// Null when no window is active or the active one lacks Capability, which every handler tests
// before calling.
template <class Capability>
Capability* Active(ShellContext& shell) {
  return CapabilityOf<Capability>(shell.Windows().Active());
}

}  // namespace

void EditCommands::Install(CommandSet& commands) {
  commands.Handle(CommandId::kUndo1, [this] { Undo1Click(); });
  commands.Handle(CommandId::kCut1, [this] { Cut1Click(); });
  commands.Handle(CommandId::kCopy1, [this] { Copy1Click(); });
  commands.Handle(CommandId::kPaste1, [this] { Paste1Click(); });
  commands.Handle(CommandId::kFind1, [this] { Find1Click(); });
  commands.Handle(CommandId::kReplace1, [this] { Replace1Click(); });
  commands.Handle(CommandId::kSearchAgain1, [this] { SearchAgain1Click(); });
}

void EditCommands::Undo1Click() {
  // The active window's editor, not whichever editor was created last.
  if (auto* window = Active<EditableWindow>(Shell())) window->EditUndo();
}

void EditCommands::Cut1Click() {
  if (auto* window = Active<EditableWindow>(Shell())) window->EditCut();
  // Cut, paste and the search commands refresh the menu afterwards; undo and copy do not.
  Shell().UpdateMenu();
}

void EditCommands::Copy1Click() {
  if (auto* window = Active<EditableWindow>(Shell())) window->EditCopy();
}

void EditCommands::Paste1Click() {
  if (auto* window = Active<EditableWindow>(Shell())) window->EditPaste();
  Shell().UpdateMenu();
}

void EditCommands::Find1Click() {
  // Set even when the active window cannot search, so Search Again keeps the mode chosen last.
  replaceMode_ = false;
  if (auto* window = Active<SearchableWindow>(Shell())) window->ShowFind();
  Shell().UpdateMenu();
}

void EditCommands::Replace1Click() {
  replaceMode_ = true;
  if (auto* window = Active<SearchableWindow>(Shell())) window->ShowReplace();
  Shell().UpdateMenu();
}

void EditCommands::SearchAgain1Click() {
  if (auto* window = Active<SearchableWindow>(Shell())) window->SearchAgain(replaceMode_);
  Shell().UpdateMenu();
}

}  // namespace velmoran
