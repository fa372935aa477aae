#pragma once

// A started main window over a throw-away program folder, driven through
// scripted services.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <memory>

#include "ProgramFolder.h"
#include "core/shell/AppState.h"
#include "ui/shell/ChildForm.h"
#include "ui/shell/ScriptedServices.h"
#include "ui/shell/Startup.h"
#include "ui/shell/VelmoranForm.h"

namespace velmoran::testing {

struct Shell {
  explicit Shell(const QString& invokedName = QStringLiteral("velmoran")) {
    main = StartVelmoran(state, services, {invokedName, folder.QPath(), {}});
  }
  // Lets deferred deletions of closed windows happen.
  static void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  TChildForm* Active() const { return main->ActiveChild(); }
  // Runs a menu command as a person would (the action's trigger).
  void Command(const char* name) const { main->Action(QLatin1String(name))->trigger(); }
  QStringList Captions() const {
    QStringList captions;
    for (TChildForm* child : main->Children()) captions << child->Caption();
    return captions;
  }

  ProgramFolder folder;
  AppState state;
  ScriptedServices services;
  std::unique_ptr<TVELMORANFORM> main;
};

}  // namespace velmoran::testing
