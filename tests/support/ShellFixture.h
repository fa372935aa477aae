#pragma once

// A started main window over a throw-away program folder, driven through
// scripted services.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QtTest>
#include <memory>

#include "ProgramFolder.h"
#include "core/shell/AppState.h"
#include "ui/formdeck/FormDeckCommands.h"
#include "ui/shell/ChildForm.h"
#include "ui/shell/DeckWorkspace.h"
#include "ui/shell/FileCommands.h"
#include "ui/shell/HelpCommands.h"
#include "ui/shell/RunCommands.h"
#include "ui/shell/ScriptedServices.h"
#include "ui/shell/Startup.h"
#include "ui/shell/VelmoranForm.h"
#include "ui/shell/WindowRegistry.h"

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
  TChildForm* Active() const { return main->Windows().Active(); }
  RunCommands& Runs() const { return *main->Find<RunCommands>(); }
  // Runs a menu command as a person would (the action's trigger).
  void Command(const char* name) const { main->Action(QLatin1String(name))->trigger(); }
  // Runs a command and waits until the run it started (if any) is over.
  bool CommandAndWait(const char* name, int milliseconds = 60000) const {
    Command(name);
    return WaitForRun(milliseconds);
  }
  bool WaitForRun(int milliseconds = 60000) const {
    QDeadlineTimer deadline(milliseconds);
    while (Runs().IsRunning() && !deadline.hasExpired()) QTest::qWait(10);
    return !Runs().IsRunning();
  }
  QStringList Captions() const {
    QStringList captions;
    for (TChildForm* child : main->Windows().All()) captions << child->Caption();
    return captions;
  }

  ProgramFolder folder;
  AppState state;
  ScriptedServices services;
  std::unique_ptr<TVELMORANFORM> main;
};

}  // namespace velmoran::testing
