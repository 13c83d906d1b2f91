#pragma once
// The main window's menu bar, built from the menu table (core/menutable.h): every menu, item and
// separator carries its control name as objectName, a menu-item array's items "name_index".
//
// Items are linked to commands by control name. An item whose command is not in the table is made
// disabled and stays so: a menu item never runs a stand-in for a command it does not have.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// A menu-item array: items 0 to n in one run of a menu, sharing one command that takes the index.
// Item 0 always exists; items after it can be made and removed while the program runs.
class MenuItemArray {
 public:
  MenuItemArray(QMenu& menu, std::string name, std::function<void(int)> command);

  const std::string& Name() const { return name_; }
  int Count() const { return static_cast<int>(items_.size()); }
  bool Exists(int index) const { return index >= 0 && index < Count(); }
  // Item index, or nullptr when it does not exist.
  QAction* Item(int index) const;
  // Item index, made (with every missing item before it) when it does not exist yet; new items go
  // right after the array's last item.
  QAction* Ensure(int index);
  // Removes every item but item 0.
  void RemoveAllButFirst();
  // Whether a command is linked; items of an array without one are disabled.
  bool HasCommand() const { return static_cast<bool>(command_); }

 private:
  QAction* Make(int index);
  QMenu& menu_;
  std::string name_;
  std::function<void(int)> command_;
  std::vector<QAction*> items_;
};

// The commands of the menu items, by control name; an array's command receives the item index,
// a plain item's command is called with 0.
using MenuCommands = std::map<std::string, std::function<void(int)>, std::less<>>;

class MainMenuBar {
 public:
  // Builds the menus into bar.
  MainMenuBar(QMenuBar& bar, const MenuCommands& commands);

  // The item, separator or sub-menu entry of a control name (a menu's own entry for Menu and
  // Submenu rows); nullptr when there is none.
  QAction* Action(std::string_view control) const;
  QMenu* Menu(std::string_view control) const;
  MenuItemArray* Array(std::string_view control) const;
  bool HasCommand(std::string_view control) const;
  // Runs the command of an item, or of item index of an array, as choosing it does; false when
  // the control has none. The item's enabled state is not asked.
  bool Run(std::string_view control, int index = 0) const;

 private:
  std::map<std::string, QAction*, std::less<>> actions_;
  std::map<std::string, QMenu*, std::less<>> menus_;
  std::map<std::string, std::unique_ptr<MenuItemArray>, std::less<>> arrays_;
  std::map<std::string, std::function<void(int)>, std::less<>> commands_;
};

}  // namespace fl
