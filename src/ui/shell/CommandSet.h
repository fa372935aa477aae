#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <string_view>

#include "core/shell/CommandTable.h"

class QAction;
class QMenu;
class QMenuBar;

namespace velmoran {

// The menu bar built from the command table for one face: one action per
// row the face shows, found by id or object name, and the handlers the
// command objects connect to them.
class CommandSet : public QObject {
  Q_OBJECT

 public:
  CommandSet(QMenuBar& bar, Face face, QObject* parent = nullptr);

  Face CurrentFace() const { return face_; }

  // The action of a command (menus too, by name); nullptr when this face
  // does not show it.
  QAction* Action(CommandId id) const;
  QAction* Action(const QString& name) const;
  // A top-level menu or a submenu by object name.
  QMenu* Menu(const QString& name) const;

  // Connects a command's handler. It runs when the item and its menu are
  // enabled (a short-cut of a disabled menu's item does nothing). A command
  // this face does not show is passed over.
  void Handle(CommandId id, std::function<void()> handler);
  bool IsHandled(CommandId id) const { return handled_.contains(static_cast<int>(id)); }
  // Runs a handler each time a menu is about to open.
  void OnMenuShow(const QString& menu, std::function<void()> handler);

  // Sets the enabled state of an item or a menu by name, when shown.
  void SetEnabled(std::string_view name, bool enabled);

 private:
  Face face_;
  QHash<int, QAction*> byId_;
  QHash<QString, QAction*> byName_;
  QHash<QString, QMenu*> menus_;
  QSet<int> handled_;
};

}  // namespace velmoran
