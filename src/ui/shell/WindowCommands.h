#pragma once

#include <QList>

#include "ui/shell/CommandObject.h"

class QAction;

namespace velmoran {

// The Windows menu: Tile, Cascade, the run-file items of the deck workspace
// and the list of open windows.
class WindowCommands : public CommandObject {
  Q_OBJECT

 public:
  using CommandObject::CommandObject;

  void Install(CommandSet& commands) override;

  void Tile1Click();
  void Cascade1Click();
  // Lists the open windows at the end of the menu, the active one checked.
  void FillWindowList();

 private:
  QList<QAction*> windowListItems_;
};

}  // namespace velmoran
