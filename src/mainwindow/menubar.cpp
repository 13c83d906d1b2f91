/*
 * Builds the main window's menus from the menu table rows and links each item to its command by
 * control name. It keeps maps from control name to action, sub-menu, item array and command for
 * later lookups. Rows come in order, each with a level, and a stack of open menus decides which
 * menu a row goes into. Item arrays grow and shrink at run time through MenuItemArray, whose items
 * share one command that receives the item's index. Plain items and array items both undo Qt's
 * automatic check toggle before their command runs.
 */
#include "mainwindow/menubar.h"

#include <QKeySequence>

#include <algorithm>
#include <utility>

#include "mainwindow/core/menutable.h"
#include "platform/qt/qtext.h"

namespace fl {
namespace {

// A check mark shows the song under the cursor, which the redraw after the command sets; choosing
// an item must not turn it by itself, so Qt's toggle of a checkable item is taken back first.
void KeepCheckMark(QAction& action) {
  // Qt has already toggled a checkable action when triggered fires, so flipping it back leaves the
  // check mark as it was until the command's redraw sets it.
  if (action.isCheckable()) action.setChecked(!action.isChecked());
}

}  // namespace

MenuItemArray::MenuItemArray(QMenu& menu, std::string name, std::function<void(int)> command)
    : menu_(menu), name_(std::move(name)), command_(std::move(command)) {}

QAction* MenuItemArray::Item(int index) const {
  // Any index out of range, negative ones included, gives nullptr without touching the vector.
  return Exists(index) ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QAction* MenuItemArray::Make(int index) {
  auto* action = new QAction(&menu_);
  action->setObjectName(Q(name_ + "_" + std::to_string(index)));
  // Without a command the item is disabled and no connection is made, so choosing it can run
  // nothing.
  action->setEnabled(HasCommand());
  if (command_) {
    // The index is fixed when the item is made; the call goes through this array's command_.
    QObject::connect(action, &QAction::triggered, action, [this, action, index] {
      KeepCheckMark(*action);
      command_(index);
    });
  }
  // Right after the array's last item, before whatever follows it in the menu.
  QAction* before = nullptr;
  // The new action goes in front of the action that follows the array's last item. With no items
  // yet, or when the last item is the menu's last action, before stays nullptr and insertAction
  // appends at the menu's end. Example: a menu [A, x_0, x_1, B] gets x_2 between x_1 and B.
  if (!items_.empty()) {
    const QList<QAction*> all = menu_.actions();
    const qsizetype at = all.indexOf(items_.back());
    if (at >= 0 && at + 1 < all.size()) before = all[at + 1];
  }
  menu_.insertAction(before, action);
  return action;
}

QAction* MenuItemArray::Ensure(int index) {
  while (Count() <= index) items_.push_back(Make(Count()));
  return items_[static_cast<std::size_t>(index)];
}

void MenuItemArray::RemoveAllButFirst() {
  // Removes from the back, so item 0 is never touched and an empty array stays empty; each removed
  // action is taken out of the menu and deleted.
  while (items_.size() > 1) {
    QAction* last = items_.back();
    items_.pop_back();
    menu_.removeAction(last);
    delete last;
  }
}

MainMenuBar::MainMenuBar(QMenuBar& bar, const MenuCommands& commands) {
  // The menu each level's rows go into: parents[k] takes the rows of level k + 1.
  std::vector<QMenu*> parents;
  for (const MenuRow& row : MainMenuRows()) {
    const std::string control(row.Control);
    if (row.Kind == MenuRowKind::Menu) {
      QMenu* menu = bar.addMenu(Q(row.Caption));
      menu->setObjectName(Q(control));
      menus_[control] = menu;
      actions_[control] = menu->menuAction();
      // A top-level menu resets the stack to just itself, so the rows after it start at level 1.
      parents.assign(1, menu);
      continue;
    }
    // Cutting the stack to the row's level drops the sub-menus that earlier rows opened deeper. A
    // level-1 row lands in the top-level menu; a level-2 row lands in the sub-menu opened by the
    // last level-1 Submenu row.
    parents.resize(row.Level);
    QMenu* parent = parents.back();
    const auto command = commands.find(row.Control);
    // A command that is in the map but empty counts as none: it is not stored, so HasCommand and
    // Run treat the control as having no command.
    const bool hasCommand = command != commands.end() && command->second;
    if (hasCommand) commands_[control] = command->second;
    switch (row.Kind) {
      case MenuRowKind::Submenu: {
        QMenu* menu = parent->addMenu(Q(row.Caption));
        menu->setObjectName(Q(control));
        menus_[control] = menu;
        actions_[control] = menu->menuAction();
        parents.push_back(menu);
        break;
      }
      case MenuRowKind::Separator: {
        QAction* separator = parent->addSeparator();
        separator->setObjectName(Q(control));
        actions_[control] = separator;
        break;
      }
      case MenuRowKind::Item: {
        auto* action = new QAction(Q(row.Caption), parent);
        action->setObjectName(Q(control));
        if (!row.Shortcut.empty()) action->setShortcut(QKeySequence(Q(row.Shortcut), QKeySequence::PortableText));
        if (row.Start == MenuStart::Checked) {
          action->setCheckable(true);
          action->setChecked(true);
        }
        // A Disabled row starts disabled even with a command. The command is still connected, so
        // enabling the item later makes it work.
        action->setEnabled(hasCommand && row.Start != MenuStart::Disabled);
        if (hasCommand) {
          std::function<void(int)> run = command->second;
          QObject::connect(action, &QAction::triggered, action, [action, run] {
            KeepCheckMark(*action);
            run(0);
          });
        }
        parent->addAction(action);
        actions_[control] = action;
        break;
      }
      case MenuRowKind::Array: {
        // An array without a command still gets all its items, each made disabled by Make.
        auto array = std::make_unique<MenuItemArray>(*parent, control, hasCommand ? command->second : nullptr);
        for (std::size_t i = 0; i < row.Items.size(); ++i) {
          QAction* item = array->Ensure(static_cast<int>(i));
          item->setText(Q(row.Items[i]));
          // Only the table's CheckedItem index becomes checkable; the array's other items never
          // show a check mark.
          if (static_cast<int>(i) == row.CheckedItem) {
            item->setCheckable(true);
            item->setChecked(true);
          }
        }
        arrays_[control] = std::move(array);
        break;
      }
      case MenuRowKind::Menu:
        break;
    }
  }
}

QAction* MainMenuBar::Action(std::string_view control) const {
  const auto it = actions_.find(control);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* MainMenuBar::Menu(std::string_view control) const {
  const auto it = menus_.find(control);
  return it == menus_.end() ? nullptr : it->second;
}

MenuItemArray* MainMenuBar::Array(std::string_view control) const {
  const auto it = arrays_.find(control);
  return it == arrays_.end() ? nullptr : it->second.get();
}

bool MainMenuBar::HasCommand(std::string_view control) const { return commands_.find(control) != commands_.end(); }

bool MainMenuBar::Run(std::string_view control, int index) const {
  const auto it = commands_.find(control);
  // Run does not look at the enabled state and skips KeepCheckMark, since no Qt toggle has
  // happened.
  if (it == commands_.end()) return false;
  it->second(index);
  return true;
}

}  // namespace fl
