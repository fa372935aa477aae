/*
 * Wires the PANORA menu and the unit commands into the command set and makes the form-deck
 * windows. Install binds the handlers, groups the two unit actions so one is checked, and
 * registers makers that the window registry calls with a file name; OpenFormDeckWindow builds a
 * TPANORAForm, hooks its save, rename and command requests to the shell and reads the deck into
 * it. SetUnits changes the shared settings and converts each open form; PANORA1Click enables and
 * shows the authoring commands whenever the menu opens.
 */
#include "ui/formdeck/FormDeckCommands.h"

#include <QAction>
#include <QActionGroup>

#include "core/common/Files.h"
#include "core/common/Messages.h"
#include "core/shell/AppState.h"
#include "core/shell/FileKinds.h"
#include "platform/QtText.h"
#include "ui/formdeck/PANORAForm.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/DeckWorkspace.h"
#include "ui/shell/FileCommands.h"
#include "ui/shell/RunCommands.h"
#include "ui/shell/Services.h"
#include "ui/shell/WindowRegistry.h"

namespace velmoran {

void FormDeckCommands::Install(CommandSet& commands) {
  commands.Handle(CommandId::kEditPANORAfile1, [this] { EditPANORAfile1Click(); });
  commands.Handle(CommandId::kSIUnits, [this] { SIUnitsClick(); });
  commands.Handle(CommandId::kEngUnits, [this] { EngUnitsClick(); });
  commands.OnMenuShow(QStringLiteral("PANORA1"), [this] { PANORA1Click(); });

  QAction* primary = commands.Action(CommandId::kSIUnits);
  QAction* secondary = commands.Action(CommandId::kEngUnits);
  // The group makes the two unit actions exclusive; a Units setting of 1 checks the primary
  // action, any other value the secondary.
  if (primary && secondary) {
    auto* units = new QActionGroup(this);
    units->addAction(primary);
    units->addAction(secondary);
    (Shell().State().settings.General.Units == 1 ? primary : secondary)->setChecked(true);
  }

  WindowRegistry& windows = Shell().Windows();
  // Both window kinds are made by OpenFormDeckWindow and differ only in sourceMode.
  windows.SetMaker(kFormWindow, [this](const QString& file) { return OpenFormDeckWindow(file, false); });
  windows.SetMaker(kFormSourceWindow, [this](const QString& file) { return OpenFormDeckWindow(file, true); });
}

TChildForm* FormDeckCommands::OpenFormDeckWindow(const QString& fileName, bool sourceMode) {
  const std::string name = FromQ(fileName);
  AppState& state = Shell().State();
  // A scratch copy of the deck, as the Source switch keeps one.
  if (const auto bytes = ReadFileBytes(name)) (void)SaveFileAtomically(ScratchDeckPath(), *bytes);
  auto* window = new TPANORAForm(Shell().Services(), state.settings, &Shell().Progress(), state.KeyNumber);
  window->SetFileName(fileName);
  window->SetTabs(sourceMode, sourceMode);
  // A source window that cannot load its source is deleted before it is registered or connected,
  // so nothing else holds a pointer to it.
  if (sourceMode && !window->LoadSource()) {
    delete window;
    ShowNotice(Shell().Services(), CannotOpenFileNotice(name));
    return nullptr;
  }
  DeckWorkspace& workspace = Shell().Workspace();
  // The hook looks FileCommands up at each save, and reports failure when that command object is
  // not there.
  window->SaveWithDialog = [this](TChildForm& form) {
    auto* files = Shell().Find<FileCommands>();
    return files && files->SaveWindowWithDialog(form);
  };
  connect(window, &TPANORAForm::DeckRenamed, &workspace, &DeckWorkspace::SetInputDeck);
  connect(window, &TPANORAForm::CommandRequested, this, [this](const QString& command) {
    if (auto* runs = Shell().Find<RunCommands>()) runs->RunProgramOK(command);
  });
  // Remembered under kFormWindow even in source mode, so EditPANORAfile1Click later finds it by
  // that kind.
  Shell().Windows().Remember(kFormWindow, window);
  Shell().Windows().Add(window);
  // The deck is read only after the window is registered and its signals connected, so anything
  // the read sends already reaches the workspace and the run commands.
  window->ReadDeck(fileName);
  Shell().UpdateMenu();
  return window;
}

void FormDeckCommands::EditPANORAfile1Click() {
  FileDialogRequest request;
  request.title = QStringLiteral("Edit PANORA file");
  request.filters = DialogFilters("PANORA files|*.PNR|Encoded PANORA files|*.PNX|All files|*.*");
  request.defaultSuffix = QStringLiteral(".PNR");
  request.mustExist = true;
  const auto answer = Shell().Services().OpenFileName(request);
  if (!answer) return;
  WindowRegistry& windows = Shell().Windows();
  // Every open form window, as form or source, must close first; the first one that refuses to
  // close stops the whole command.
  for (WindowKind kind : {kFormWindow, kFormSourceWindow}) {
    for (TChildForm* child : windows.OfKind(kind))
      if (!child->close()) return;
  }
  const std::string name = FromQ(answer->fileName);
  // A file not ending in .PNR must carry the form-deck marker; any other file is dropped without a
  // notice.
  if (ExtensionOf(name) != ".PNR" && !HasFormDeckMarker(name)) return;
  auto* files = Shell().Find<FileCommands>();
  if (!files) return;
  // Kind by kind, modified windows are offered for saving before that kind's run windows are
  // disposed; a cancel stops the command with the earlier kinds already disposed.
  for (WindowKind kind : {kFormWindow, kFormSourceWindow, kDeckWindow}) {
    if (!files->ConfirmModified({kind})) return;
    Shell().Workspace().DisposeRunWindows(kind);
  }
  files->ReadaFile(answer->fileName, true);
  // The deck just read starts as unmodified in the remembered form window.
  if (auto* window = qobject_cast<TPANORAForm*>(windows.Remembered(kFormWindow))) window->ClearModify();
  Shell().UpdateMenu();
}

void FormDeckCommands::SetUnits(int units) {
  Settings& settings = Shell().State().settings;
  // The old system is kept, as each form converts its shown values from it to the new one.
  const int old = settings.General.Units;
  settings.General.Units = units;
  // Only TPANORAForm windows are converted; other child windows are skipped.
  for (TChildForm* child : Shell().Windows().All()) {
    if (auto* form = qobject_cast<TPANORAForm*>(child)) {
      form->ConvertUnits(old, units);
      form->update();
    }
  }
  // Checking the actions here keeps the menu in step with the setting whichever way SetUnits is
  // reached.
  if (QAction* primary = Shell().Commands().Action(CommandId::kSIUnits)) primary->setChecked(units == 1);
  if (QAction* secondary = Shell().Commands().Action(CommandId::kEngUnits)) secondary->setChecked(units == 2);
}

void FormDeckCommands::SIUnitsClick() { SetUnits(1); }

void FormDeckCommands::EngUnitsClick() { SetUnits(2); }

void FormDeckCommands::PANORA1Click() {
  CommandSet& commands = Shell().Commands();
  // In the form-only face the create command is left as it was, not disabled.
  if (!Shell().State().FormDeckOnly)
    if (QAction* create = commands.Action(CommandId::kCreateDistributable1)) create->setEnabled(true);
  bool formWithTab = false;
  for (TChildForm* child : Shell().Windows().All()) {
    // The authoring commands need at least one form or source window with a selected tab.
    if ((child->Tag() == kFormWindow || child->Tag() == kFormSourceWindow) && child->HasSelectedTab())
      formWithTab = true;
  }
  for (CommandId id : {CommandId::kBackground1, CommandId::kValueInput, CommandId::kDropdownInput1, CommandId::kAssign1,
                       CommandId::kGroup1, CommandId::kSimpleText1, CommandId::kAddFigure1}) {
    if (QAction* action = commands.Action(id)) {
      action->setEnabled(formWithTab);
      // Offered to authors in the full face; the form-only face never shows them.
      action->setVisible(!Shell().State().FormDeckOnly);
    }
  }
}

}  // namespace velmoran
