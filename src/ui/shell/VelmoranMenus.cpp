// Building the menu bar from the menu table, and the form-only face's changes.
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "core/shell/MenuTable.h"
#include "platform/QtText.h"
#include "ui/shell/VelmoranForm.h"

namespace velmoran {

// Each menu and its menuAction get the entry's name and are registered in menus_ and actions_.
// Items are separators, submenus or plain actions with an optional shortcut. Only named items
// enter actions_, and a repeated name replaces the earlier entry.
void TVELMORANFORM::BuildMenus() {
  for (const MenuSpec& entry : MainMenuTable()) {
    QMenu* menu = menuBar()->addMenu(ToQ(entry.caption));
    menu->setObjectName(ToQ(entry.name));
    menu->menuAction()->setObjectName(ToQ(entry.name));
    menus_.insert(ToQ(entry.name), menu);
    actions_.insert(ToQ(entry.name), menu->menuAction());
    for (const MenuItemSpec& item : entry.items) {
      QAction* action = nullptr;
      if (item.isSeparator()) {
        action = menu->addSeparator();
      } else if (item.submenu) {
        QMenu* sub = menu->addMenu(ToQ(item.caption));
        sub->setObjectName(ToQ(item.name));
        menus_.insert(ToQ(item.name), sub);
        action = sub->menuAction();
      } else {
        action = menu->addAction(ToQ(item.caption));
        if (!item.shortcut.empty()) action->setShortcut(QKeySequence(ToQ(item.shortcut)));
      }
      action->setObjectName(ToQ(item.name));
      action->setEnabled(!item.startsDisabled);
      if (!item.name.empty()) actions_.insert(ToQ(item.name), action);
    }
  }
}

namespace {

// take both looks up and unregisters the name; an unknown name does nothing. The action is deleted
// later, after the menu no longer holds it.
void RemoveItem(QHash<QString, QAction*>& actions, QMenu* menu, const QString& name) {
  QAction* action = actions.take(name);
  if (!action) return;
  menu->removeAction(action);
  action->deleteLater();
}

// A position at or past the end appends, because insertAction with a null before adds at the end.
// An empty caption makes a separator. The caller registers the returned action itself.
QAction* InsertItem(QMenu* menu, int position, const QString& name, const QString& caption) {
  const QList<QAction*> existing = menu->actions();
  QAction* before = position < existing.size() ? existing[position] : nullptr;
  auto* action = new QAction(caption, menu);
  action->setObjectName(name);
  if (caption.isEmpty()) action->setSeparator(true);
  menu->insertAction(before, action);
  return action;
}

}  // namespace

// Must run after the menus are built: the Help item lookups below are dereferenced without null
// checks.
void TVELMORANFORM::ApplyFormDeckOnlyMenus() {
  QMenu* help = Menu(QStringLiteral("Help1"));
  RemoveItem(actions_, help, QStringLiteral("SOLVIKIndex2"));
  RemoveItem(actions_, help, QStringLiteral("SOLVIKErrorMessges1"));
  Action(QStringLiteral("SOLVIKIndex1"))->setText(QStringLiteral("PANORA Help"));
  Action(QStringLiteral("AboutVELMORAN1"))->setText(QStringLiteral("About PANORA"));

  // Utilities, PANORA and Edit, counted before any removal, removed in that order.
  const QList<QAction*> top = menuBar()->actions();
  // The positions index the snapshot taken above, so they stay valid while the bar shrinks. Only
  // each removed menu's own items leave actions_.
  for (int position : kFormDeckOnlyRemovedMenus) {
    QAction* menuAction = top[position];
    QMenu* menu = menuAction->menu();
    for (QAction* item : menu->actions()) actions_.remove(item->objectName());
    actions_.remove(menu->objectName());
    menus_.remove(menu->objectName());
    menuBar()->removeAction(menuAction);
    menu->deleteLater();
  }

  QMenu* file = Menu(QStringLiteral("File1"));
  for (const char* name : {"New1", "Setup1", "N10"}) RemoveItem(actions_, file, QLatin1String(name));

  QMenu* solvik = Menu(QStringLiteral("SOLVIK1"));
  for (const char* name : {"CompileModule1", "RebuildSOLVIK1", "ExecuteCommand1", "N3"})
    RemoveItem(actions_, solvik, QLatin1String(name));
  // The inserts go in ascending order, each placing its item before the one now at that position.
  // For example, Primary at 2 and then Secondary at 3 leaves Secondary directly after Primary.
  QAction* primary = InsertItem(solvik, 2, QStringLiteral("SIUnits"), QStringLiteral("Primary Units"));
  QAction* secondary = InsertItem(solvik, 3, QStringLiteral("EngUnits"), QStringLiteral("Secondary Units"));
  InsertItem(solvik, 4, QStringLiteral("N9"), QString());
  QAction* user = InsertItem(solvik, 5, QStringLiteral("UserCommand1"), QStringLiteral("User Command"));
  // The action group makes the two unit items exclusive. Units 1 checks Primary; any other value
  // checks Secondary.
  auto* units = new QActionGroup(solvik);
  for (QAction* a : {primary, secondary}) {
    a->setCheckable(true);
    units->addAction(a);
  }
  (state_.settings.General.Units == 1 ? primary : secondary)->setChecked(true);
  for (QAction* a : {primary, secondary, user}) actions_.insert(a->objectName(), a);

  QMenu* windows = Menu(QStringLiteral("Windows1"));
  // The separator N9 above and N11 here are not entered in actions_. A Windows menu with fewer
  // than 8 items simply gets these appended.
  InsertItem(windows, 8, QStringLiteral("N11"), QString());
  QAction* about = InsertItem(windows, 9, QStringLiteral("AboutPANORA1"), QStringLiteral("About PANORA"));
  actions_.insert(about->objectName(), about);
}

}  // namespace velmoran
