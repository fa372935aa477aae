#pragma once

// How an area adds its commands to the program
// ---------------------------------------------
// 1. Rows: add the commands' ids to CommandId and their rows to the command
//    table (src/core/shell/CommandTable.*), in menu order, with the faces that
//    show them; a new top-level menu is a new MenuRow. Rows whose area has not
//    arrived yet carry kAwaitsHandler; drop it when connecting the handler.
// 2. A command object: a class deriving from CommandObject in
//    src/ui/<area>/<Area>Commands.{h,cpp}. Its handlers keep the menu items'
//    handler names (NewPlot1Click). Install() connects every row it owns:
//        commands.Handle(CommandId::kNewPlot1, [this] { NewPlot1Click(); });
//    a menu that fills itself when opened uses commands.OnMenuShow("Plot1", ...),
//    and the windows the area owns get a maker:
//        Shell().Windows().SetMaker(kPlotWindow, [this](const QString& file) { ... });
// 3. One line in MakeCommandObjects (src/ui/shell/CommandAreas.cpp).
// The structural test of the command table checks that every row a face shows
// has an action and, unless it awaits its area, a handler.
//
// Command objects reach the program only through ShellContext (services,
// settings, menus, the window registry, the deck workspace) and never include
// the main window's header. Windows take UiServices& and the settings they
// read, report upward by signals, and implement the capability interfaces of
// Capabilities.h that they support; commands find them with CapabilityOf.
#include <QObject>

#include "ui/shell/ShellContext.h"

namespace velmoran {

class CommandSet;
class TChildForm;

class CommandObject : public QObject {
  Q_OBJECT

 public:
  explicit CommandObject(ShellContext& shell) : shell_(shell) {}

  // Connects the handlers of the area's rows and menus; called once, after
  // every menu exists.
  virtual void Install(CommandSet& commands) = 0;
  // Called after the common menu rules ran for a newly active window (or for
  // none): the area adjusts its own items.
  virtual void ActiveWindowChanged(TChildForm* active) { (void)active; }
  // Called when the main window is asked to close; false keeps it open (the
  // area asked the user and was refused).
  virtual bool MayClose() { return true; }

 protected:
  ShellContext& Shell() const { return shell_; }

 private:
  ShellContext& shell_;
};

}  // namespace velmoran
