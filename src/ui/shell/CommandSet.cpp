/*
 * Builds the menus of one face from the menu-bar and command tables, then lets command objects
 * find actions and menus by id or object name and attach handlers. Construction runs in two
 * passes: top-level menus first, then command rows, each of which lands only in a menu already
 * registered, including submenus created earlier in the same pass.
 */
#include "ui/shell/CommandSet.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "platform/QtText.h"

namespace velmoran {

CommandSet::CommandSet(QMenuBar& bar, Face face, QObject* parent) : QObject(parent), face_(face) {
  for (const MenuRow& row : MenuBarTable()) {
    if ((row.faces & face) == 0) continue;
    QMenu* menu = bar.addMenu(ToQ(row.caption));
    const QString name = ToQ(row.name);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menus_.insert(name, menu);
    byName_.insert(name, menu->menuAction());
  }
  for (const CommandRow& row : CommandTable()) {
    QMenu* menu = menus_.value(ToQ(row.menu));
    // A row whose menu this face lacks, or which this face does not show, gets no action, so
    // Action later returns nullptr for it.
    if (!menu || !row.ShownIn(face)) continue;
    const QString name = ToQ(row.name);
    QAction* action = nullptr;
    if (row.Has(kSeparator)) {
      action = menu->addSeparator();
    } else if (row.Has(kSubmenu)) {
      QMenu* sub = menu->addMenu(ToQ(row.CaptionIn(face)));
      sub->setObjectName(name);
      // Registering the submenu here lets later rows name it as their menu, so a submenu's row
      // must come before its items in the table.
      menus_.insert(name, sub);
      action = sub->menuAction();
    } else {
      action = menu->addAction(ToQ(row.CaptionIn(face)));
      if (!row.shortcut.empty()) action->setShortcut(QKeySequence(ToQ(row.shortcut)));
      action->setCheckable(row.Has(kCheckable));
    }
    action->setObjectName(name);
    action->setEnabled(!row.Has(kStartsDisabled));
    byId_.insert(static_cast<int>(row.id), action);
    byName_.insert(name, action);
  }
}

QAction* CommandSet::Action(CommandId id) const { return byId_.value(static_cast<int>(id), nullptr); }

QAction* CommandSet::Action(const QString& name) const { return byName_.value(name, nullptr); }

QMenu* CommandSet::Menu(const QString& name) const { return menus_.value(name, nullptr); }

void CommandSet::Handle(CommandId id, std::function<void()> handler) {
  QAction* action = Action(id);
  if (!action) return;
  // Only ids that got an action on this face are recorded, so IsHandled stays false for commands
  // the face does not show.
  handled_.insert(static_cast<int>(id));
  // The guard looks at every menu the action sits in; if any such menu's own action is disabled,
  // the trigger (for example from a shortcut) is dropped before the handler runs.
  connect(action, &QAction::triggered, this, [action, handler = std::move(handler)] {
    for (QObject* w : action->associatedObjects()) {
      if (auto* menu = qobject_cast<QMenu*>(w); menu && !menu->menuAction()->isEnabled()) return;
    }
    handler();
  });
}

void CommandSet::OnMenuShow(const QString& menu, std::function<void()> handler) {
  if (QMenu* m = Menu(menu)) connect(m, &QMenu::aboutToShow, this, std::move(handler));
}

void CommandSet::SetEnabled(std::string_view name, bool enabled) {
  if (QAction* action = Action(ToQ(name))) action->setEnabled(enabled);
}

}  // namespace velmoran
