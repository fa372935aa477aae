#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velmoran {

// What the menu rules need to know of the active child window.
struct MenuContext {
  bool hasActiveChild = false;  // an active child exists among the children
  int kind = 0;                 // its window kind
  std::string extension;        // its file's extension (".DCK"), for editor kinds
  bool editorExists = true;     // the text editor window has its editor
};

// One change of the enabled state of a menu item or a whole menu, by name.
using MenuChange = std::pair<std::string, bool>;

// The enabled states to set, in order; items not named stay as they are.
std::vector<MenuChange> MenuEnabling(const MenuContext& context);

}  // namespace velmoran
