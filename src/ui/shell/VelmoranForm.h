#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>
#include <memory>
#include <vector>

#include "core/shell/AppState.h"
#include "ui/shell/ShellContext.h"

class QAction;
class QMdiArea;
class QMenu;

namespace velmoran {

class TChildForm;

// The main window: the frame only. It holds the menu bar (built from the
// command table), the MDI area with the window registry, the deck workspace,
// the status line and the command objects of every area, and it decides
// whether the program may close. Everything a menu item does lives in the
// command objects.
class TVELMORANFORM : public QMainWindow, public ShellContext {
  Q_OBJECT

 public:
  // Reads the defaults file; IsReady() tells whether the program may go on.
  TVELMORANFORM(AppState& state, UiServices& services, QWidget* parent = nullptr);
  ~TVELMORANFORM() override;

  bool IsReady() const { return ready_; }
  QMdiArea* MdiArea() const { return mdi_; }

  // ShellContext
  UiServices& Services() override { return services_; }
  AppState& State() override { return state_; }
  CommandSet& Commands() override { return *commands_; }
  WindowRegistry& Windows() override { return *windows_; }
  DeckWorkspace& Workspace() override { return *workspace_; }
  QWidget& Frame() override { return *this; }
  QStatusBar& StatusLine() override;
  TCompiling& Progress() override { return *compiling_; }
  void UpdateMenu() override;
  const std::vector<std::unique_ptr<CommandObject>>& Areas() const override { return areas_; }

  // Menu items and menus by object name; nullptr when this face has none.
  QAction* Action(const QString& name) const;
  QMenu* Menu(const QString& name) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool LoadDefaults();

  AppState& state_;
  UiServices& services_;
  bool ready_ = false;
  QMdiArea* mdi_ = nullptr;
  CommandSet* commands_ = nullptr;
  WindowRegistry* windows_ = nullptr;
  DeckWorkspace* workspace_ = nullptr;
  TCompiling* compiling_ = nullptr;
  std::vector<std::unique_ptr<CommandObject>> areas_;
};

}  // namespace velmoran
