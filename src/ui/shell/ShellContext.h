#pragma once

#include <memory>
#include <vector>

class QStatusBar;
class QWidget;

namespace velmoran {

struct AppState;
class CommandObject;
class CommandSet;
class DeckWorkspace;
class RunCommands;
class TCompiling;
class UiServices;
class WindowRegistry;

// What the main window offers the command objects: the program's state and
// services, the menus, the window registry and the deck workspace. Command
// objects and windows never include the main window's header.
class ShellContext {
 public:
  virtual ~ShellContext() = default;

  virtual UiServices& Services() = 0;
  virtual AppState& State() = 0;
  virtual CommandSet& Commands() = 0;
  virtual WindowRegistry& Windows() = 0;
  virtual DeckWorkspace& Workspace() = 0;
  // The main window: the parent of dialogs and of the progress window.
  virtual QWidget& Frame() = 0;
  virtual QStatusBar& StatusLine() = 0;
  virtual TCompiling& Progress() = 0;
  // Sets the enabled state of the commands from the active window's kind.
  virtual void UpdateMenu() = 0;
  // Every command object, in the order they were made.
  virtual const std::vector<std::unique_ptr<CommandObject>>& Areas() const = 0;

  // The command object of a type (another area's commands), or nullptr.
  template <class Area>
  Area* Find() const {
    for (const auto& area : Areas())
      if (auto* found = dynamic_cast<Area*>(area.get())) return found;
    return nullptr;
  }
};

}  // namespace velmoran
