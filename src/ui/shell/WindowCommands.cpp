/*
 * WindowCommands wires up the Windows menu. The four run-file commands go to the deck workspace,
 * and Tile and Cascade go to the MDI area. Each time the menu opens, FillWindowList rebuilds the
 * entries for the open windows. windowListItems_ holds exactly the actions that list added (a
 * separator and one action per window), so a rebuild removes those and leaves the fixed items
 * alone.
 */
#include "ui/shell/WindowCommands.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>

#include "ui/shell/ChildForm.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/DeckWorkspace.h"
#include "ui/shell/WindowRegistry.h"

namespace velmoran {

void WindowCommands::Install(CommandSet& commands) {
  DeckWorkspace& workspace = Shell().Workspace();
  // The handlers hold the workspace by reference, so it must outlive the command set.
  commands.Handle(CommandId::kInput1, [&workspace] { workspace.Input1Click(); });
  commands.Handle(CommandId::kListing1, [&workspace] { workspace.Listing1Click(); });
  commands.Handle(CommandId::kTable1, [&workspace] { workspace.Table1Click(); });
  commands.Handle(CommandId::kDiagram1, [&workspace] { workspace.Diagram1Click(); });
  commands.Handle(CommandId::kTile1, [this] { Tile1Click(); });
  commands.Handle(CommandId::kCascade1, [this] { Cascade1Click(); });
  commands.OnMenuShow(QStringLiteral("Windows1"), [this] { FillWindowList(); });
}

void WindowCommands::Tile1Click() { Shell().Windows().Area().tileSubWindows(); }

void WindowCommands::Cascade1Click() { Shell().Windows().Area().cascadeSubWindows(); }

void WindowCommands::FillWindowList() {
  QMenu* windows = Shell().Commands().Menu(QStringLiteral("Windows1"));
  for (QAction* item : windowListItems_) {
    windows->removeAction(item);
    // deleteLater waits for the event loop, so an action whose trigger is still being handled is
    // not destroyed in the middle of that call.
    item->deleteLater();
  }
  windowListItems_.clear();
  const QList<TChildForm*> children = Shell().Windows().All();
  if (children.isEmpty()) return;
  windowListItems_ << windows->addSeparator();
  int number = 1;
  QMdiArea& area = Shell().Windows().Area();
  for (TChildForm* child : children) {
    QString caption = child->Caption();
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Entries are numbered from 1 in creation order, with the number as the mnemonic; a third
    // window captioned "Deck & Notes" reads "&3 Deck && Notes".
    QAction* item = windows->addAction(QStringLiteral("&%1 %2").arg(number++).arg(caption));
    item->setCheckable(true);
    item->setChecked(child == area.activeSubWindow());
    // The window is held by a guarded pointer, so a click after the window is gone does nothing.
    connect(item, &QAction::triggered, this, [&area, child = QPointer<TChildForm>(child)] {
      if (child) area.setActiveSubWindow(child);
    });
    windowListItems_ << item;
  }
}

}  // namespace velmoran
