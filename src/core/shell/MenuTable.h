#pragma once

#include <string>
#include <vector>

namespace velmoran {

// One item of a menu: a command, or a separator (empty caption). Names are
// the component names the program and its tests find the items by.
struct MenuItemSpec {
  std::string name;
  std::string caption;   // "&" marks the access key
  std::string shortcut;  // in the key-sequence text form, "" for none
  bool startsDisabled = false;
  bool submenu = false;  // the item opens a submenu of its own

  bool isSeparator() const { return caption.empty(); }
};

struct MenuSpec {
  std::string name;
  std::string caption;
  std::vector<MenuItemSpec> items;
};

// The main window's menu bar, in order, as the full face shows it.
const std::vector<MenuSpec>& MainMenuTable();

// The position of the top-level menus removed for the form-deck-only face,
// in the order they are removed (Utilities, PANORA, Edit).
inline constexpr int kFormDeckOnlyRemovedMenus[] = {5, 3, 1};

// The number of fixed File menu items before the recent files.
inline int FixedFileItemCount(bool formDeckOnly) { return formDeckOnly ? 8 : 11; }

}  // namespace velmoran
