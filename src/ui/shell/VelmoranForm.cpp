/*
 * Builds the main window and decides when it may close. The constructor reads the defaults file
 * first; when that fails it returns with ready_ false and every owned pointer still null.
 * Otherwise it creates the MDI area, the command set, the window registry, the deck workspace and
 * the progress object, looks for an index file in the program folder, and installs the items of
 * each command object. UpdateMenu recomputes item enabling from the active child and then tells
 * every command object. closeEvent lets each command object veto first, then asks every child
 * before disposing any.
 */
#include "ui/shell/VelmoranForm.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

#include "core/common/Files.h"
#include "core/shell/DefaultsFile.h"
#include "core/shell/MenuRules.h"
#include "core/shell/Startup.h"
#include "platform/QtText.h"
#include "ui/shell/Capabilities.h"
#include "ui/shell/ChildForm.h"
#include "ui/shell/CommandAreas.h"
#include "ui/shell/CommandObject.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/Compiling.h"
#include "ui/shell/DeckWorkspace.h"
#include "ui/shell/Services.h"
#include "ui/shell/WindowRegistry.h"

namespace velmoran {

TVELMORANFORM::TVELMORANFORM(AppState& state, UiServices& services, QWidget* parent)
    : QMainWindow(parent), state_(state), services_(services) {
  setObjectName(QStringLiteral("VELMORANFORM"));
  state_.recentListOn = true;
  // Returning here leaves mdi_ and commands_ null. That is why Action, Menu and UpdateMenu test
  // commands_ before using it.
  if (!LoadDefaults()) return;

  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("MdiArea"));
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  setWindowTitle(state_.FormDeckOnly ? QStringLiteral("PANORA") : QStringLiteral("VELMORAN"));

  commands_ = new CommandSet(*menuBar(), state_.FormDeckOnly ? kFormFace : kFullFace, this);
  windows_ = new WindowRegistry(*mdi_, this);
  workspace_ = new DeckWorkspace(*windows_, *commands_, services_, this);
  compiling_ = new TCompiling(this);

  // The working directory is set to the program folder before the index search. An empty index
  // name means no index file is present.
  SetWorkingDirectory(state_.ProgramDir);
  state_.IndexFileName = FindIndexFile(state_.ProgramDir);
  state_.IndexFilePresent = !state_.IndexFileName.empty();

  // The command objects are created only after the registry and workspace exist. UpdateMenu then
  // runs once before ready_ is set.
  areas_ = MakeCommandObjects(*this);
  for (const auto& area : areas_) area->Install(*commands_);
  connect(windows_, &WindowRegistry::WindowsChanged, this, &TVELMORANFORM::UpdateMenu);
  connect(workspace_, &DeckWorkspace::Changed, this, &TVELMORANFORM::UpdateMenu);
  UpdateMenu();
  ready_ = true;
}

TVELMORANFORM::~TVELMORANFORM() {
  // The children go after this body has run; their last signals must not
  // reach the command objects, which go first.
  if (windows_) windows_->disconnect(this);
  // The MDI area is also cut off from the registry, so closing children cannot trigger registry
  // signals during teardown.
  if (mdi_) mdi_->disconnect(windows_);
  areas_.clear();
}

// When no settings are read, the notice comes from the reader; if the reader gave none, a
// missing-defaults text for the program folder is shown.
bool TVELMORANFORM::LoadDefaults() {
  DefaultsRead read = ReadDefaultsFile(state_.ProgramDir);
  if (!read.settings) {
    ShowNotice(services_, read.notice.value_or(MissingDefaultsNotice(state_.ProgramDir)));
    return false;
  }
  state_.settings = std::move(*read.settings);
  return true;
}

QStatusBar& TVELMORANFORM::StatusLine() { return *statusBar(); }

QAction* TVELMORANFORM::Action(const QString& name) const { return commands_ ? commands_->Action(name) : nullptr; }

QMenu* TVELMORANFORM::Menu(const QString& name) const { return commands_ ? commands_->Menu(name) : nullptr; }

// With no active child the context keeps its defaults. A window without the EditableWindow
// capability counts as having an editor.
void TVELMORANFORM::UpdateMenu() {
  if (!commands_) return;
  MenuContext context;
  TChildForm* child = windows_->Active();
  if (child) {
    context.hasActiveChild = true;
    context.kind = child->Tag();
    context.extension = ExtensionOf(FromQ(child->FileName()));
    const auto* editable = CapabilityOf<EditableWindow>(child);
    context.editorExists = !editable || editable->HasEditor();
  }
  // MenuEnabling turns the context into item-name and enabled-flag pairs. The command objects hear
  // about the active window only after enabling is set.
  for (const auto& [name, enabled] : MenuEnabling(context)) commands_->SetEnabled(name, enabled);
  for (const auto& area : areas_) area->ActiveWindowChanged(child);
}

void TVELMORANFORM::closeEvent(QCloseEvent* event) {
  for (const auto& area : areas_) {
    if (!area->MayClose()) {
      event->ignore();
      return;
    }
  }
  // Every window is asked before any closes: a Cancel keeps them all as they
  // were, with the changes the user chose not to save in an earlier answer.
  const QList<TChildForm*> children = windows_->All();
  for (TChildForm* child : children) {
    if (!child->FormCloseQuery()) {
      event->ignore();
      return;
    }
  }
  // Disposal starts only after every child has agreed, so a late Cancel leaves all windows intact.
  for (TChildForm* child : children) child->Dispose();
  event->accept();
}

}  // namespace velmoran
