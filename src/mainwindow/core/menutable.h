#pragma once
// The main window's menu bar as data: the thirteen menus with every item, separator and sub-menu in
// order, their design captions, shortcuts and start states. The window builds its menus from this
// table (objectName = control name) and links the items to commands by control name.
#include <cstdint>
#include <span>
#include <string_view>

namespace fl {

enum class MenuRowKind : std::uint8_t {
  Menu,       // a menu of the menu bar (level 0)
  Submenu,    // opens the rows of the next level below it
  Item,
  Separator,
  Array,      // a menu-item array: items 0 to n sharing one command that takes the index
};

enum class MenuStart : std::uint8_t { Enabled, Disabled, Checked };

struct MenuRow {
  std::uint8_t Level;  // 0 for a menu; an item of level k + 1 belongs to the nearest row of level k above
  MenuRowKind Kind;
  std::string_view Control;
  std::string_view Caption;   // Menu, Submenu, Item; an '&' marks the access key
  std::string_view Shortcut;  // in the portable form ("Ctrl+N", "Ctrl+Shift+F1"); "" for none
  MenuStart Start;
  std::span<const std::string_view> Items;  // Array: the captions of the items that exist at start
  bool Dynamic;      // Array: items beyond 0 are made at run time
  int CheckedItem;   // Array: the item with a check mark at start, -1 for none
};

// Every row, menu by menu in menu-bar order.
std::span<const MenuRow> MainMenuRows();

}  // namespace fl
