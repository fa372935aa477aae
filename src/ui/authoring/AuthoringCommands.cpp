/*
 * Connects the authoring menu commands to their dialogs. Each handler finds the form-deck window
 * to work on, switches it to its Source tab and activates it, then runs the dialog modally on that
 * editor. After OK the shell's menus are refreshed. Only the background dialog is built once in
 * Install and reused on each call.
 */
#include "ui/authoring/AuthoringCommands.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabBar>

#include "ui/authoring/AddPictureDlg.h"
#include "ui/authoring/AssignDlg.h"
#include "ui/authoring/BackColorDlg.h"
#include "ui/authoring/FileInputDlg.h"
#include "ui/authoring/MakeGroupDlg.h"
#include "ui/authoring/TextInputDlg.h"
#include "ui/authoring/ValueInputDlg.h"
#include "ui/formdeck/PANORAForm.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/Services.h"
#include "ui/shell/WindowRegistry.h"

namespace velmoran {

void AuthoringCommands::Install(CommandSet& commands) {
  commands.Handle(CommandId::kValueInput, [this] { ValueInputClick(); });
  commands.Handle(CommandId::kDropdownInput1, [this] { DropdownInput1Click(); });
  commands.Handle(CommandId::kSimpleText1, [this] { SimpleText1Click(); });
  commands.Handle(CommandId::kAddFigure1, [this] { AddFigure1Click(); });
  commands.Handle(CommandId::kGroup1, [this] { Group1Click(); });
  commands.Handle(CommandId::kAssign1, [this] { Assign1Click(); });
  commands.Handle(CommandId::kBackground1, [this] { Background1Click(); });
  // Made once and kept, as the program keeps its other settings dialogs.
  backColour_ = new TBackColorDlg(Shell().Services(), &Shell().Frame());
}

TPANORAForm* AuthoringCommands::AuthoringWindow() const {
  // A child counts only when it is a TPANORAForm with a selected tab; anything else maps to
  // nullptr.
  auto usable = [](TChildForm* child) {
    auto* form = qobject_cast<TPANORAForm*>(child);
    return form && form->HasSelectedTab() ? form : nullptr;
  };
  // The active child wins; otherwise the first usable one in the registry's order is taken.
  if (TPANORAForm* active = usable(Shell().Windows().Active())) return active;
  for (TChildForm* child : Shell().Windows().All())
    if (TPANORAForm* form = usable(child)) return form;
  return nullptr;
}

QPlainTextEdit* AuthoringCommands::SourceEditor() {
  TPANORAForm* window = AuthoringWindow();
  if (!window) return nullptr;
  // The edits are made in the Source; from the form, switch to it first so
  // that the form's own changes go into the text before it is edited.
  if (!window->ShowsSource()) window->TabControl->setCurrentIndex(1);
  // Activated even when it was found by the scan, so the dialog opens over the window being
  // edited.
  Shell().Windows().Activate(window);
  return window->Editor;
}

template <class Dialog, class... Args>
void AuthoringCommands::RunOnSource(Args&&... args) {
  QPlainTextEdit* editor = SourceEditor();
  if (!editor) return;
  // Every dialog used here must take services, editor, the extra arguments, then parent, in that
  // order; TAddPictureDlg, for example, gets the deck folder between editor and parent.
  Dialog dialog(Shell().Services(), *editor, std::forward<Args>(args)..., &Shell().Frame());
  if (Shell().Services().RunModal(dialog) == QDialog::Accepted) Shell().UpdateMenu();
}

void AuthoringCommands::ValueInputClick() { RunOnSource<TValueInputDlg>(); }

void AuthoringCommands::DropdownInput1Click() { RunOnSource<TFileInputDlg>(); }

void AuthoringCommands::SimpleText1Click() { RunOnSource<TTextInputDlg>(); }

void AuthoringCommands::AddFigure1Click() {
  const TPANORAForm* window = AuthoringWindow();
  const QString deck = window ? window->FileName() : QString();
  // A deck without a file name gives an empty folder; otherwise the folder holding the deck file
  // is passed.
  RunOnSource<TAddPictureDlg>(deck.isEmpty() ? QString() : QFileInfo(deck).absolutePath());
}

void AuthoringCommands::Assign1Click() { RunOnSource<TAssignDlg>(); }

void AuthoringCommands::Group1Click() {
  TPANORAForm* window = AuthoringWindow();
  if (!window) return;
  const auto& background = window->Deck().background;
  // The deck's background colour, or white when it has none, seeds the group dialog's swatch.
  const QColor colour = background ? QColor(background->red, background->green, background->blue) : QColor(Qt::white);
  RunOnSource<TMakeGroupDlg>(colour);
}

void AuthoringCommands::Background1Click() {
  QPlainTextEdit* editor = SourceEditor();
  if (!editor) return;
  // Uses the dialog kept from Install rather than a new one.
  if (EditBackgroundColour(Shell().Services(), *backColour_, *editor)) Shell().UpdateMenu();
}

}  // namespace velmoran
