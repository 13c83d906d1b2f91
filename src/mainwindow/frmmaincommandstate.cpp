// frmMain: what the toolbar buttons run and how they look, and the enabled state and check marks
// of the menus and buttons (the rules in core/toolbarcommands.h, core/toolbarfaces.h and
// core/commandstate.h).
#include "mainwindow/frmmaincommandstate.h"

#include <exception>
#include <ostream>
#include <utility>

#include "common/drawing.h"
#include "document/access.h"
#include "document/current.h"
#include "document/songchange.h"
#include "mainwindow/core/launchers.h"
#include "mainwindow/toolbarpictures.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/keyboard.h"

namespace fl {

// ---- the window's procedures ----

void frmMain::picToolbarButton_Click(int Index) {
  if (!commandState_) return;
  commandState_->Faces().picToolbarButton_Click(Index);
  commandState_->PaintFaces();
}

void frmMain::picToolbarButton_MouseDown(int Index, int, int, double, double) {
  if (!commandState_) return;
  commandState_->Faces().picToolbarButton_MouseDown(Index);
  commandState_->PaintFaces();
}

void frmMain::picToolbarButton_MouseMove(int Index, int, int, double, double) {
  if (!commandState_) return;
  commandState_->Faces().picToolbarButton_MouseMove(Index);
  commandState_->PaintFaces();
}

void frmMain::picToolbarButton_MouseUp(int Index, int, int, double, double) {
  if (!commandState_) return;
  commandState_->Faces().picToolbarButton_MouseUp(Index);
  commandState_->PaintFaces();
}

void frmMain::UnhighlightToolbars(bool UpdateStates) {
  if (!commandState_) {
    picDocument->Refresh();
    return;
  }
  commandState_->Faces().UnhighlightToolbars(UpdateStates);
  commandState_->PaintFaces();
}

void frmMain::UpdateToolbarButtons() {
  if (!commandState_) return;
  struct PaintAtEnd {
    frmMainCommandState& state;
    ~PaintAtEnd() { state.PaintFaces(); }
  } paint{*commandState_};
  // The cursor's index error goes on to the redraw, which ends there.
  commandState_->Faces().UpdateToolbarButtons();
}

void frmMain::UpdateMenuChecks() {
  if (!commandState_) return;
  // The windows registered since the last redraw bring their buttons to life.
  commandState_->ApplyButtonStates();
  fl::UpdateMenuChecks(*commandState_, CurrentDocument, CurrentEdit);
}

std::int16_t frmMain::HoverButton() const { return commandState_ ? commandState_->Faces().HoverButton : -1; }

ButtonFace frmMain::ToolbarButtonFace(int Index) const {
  return commandState_ ? commandState_->Faces().Face(Index) : ButtonFace::Resting;
}

void frmMain::EnableMenus(bool Enabled) {
  if (commandState_) fl::EnableMenus(*commandState_, Enabled);
}

// ---- frmMainCommandState ----

frmMainCommandState::frmMainCommandState(frmMain& window) : w_(window), faces_(*this) {
  painted_.fill(ButtonFace::Resting);
  // Every button is made enabled; the rules take over from the first redraw.
  wanted_.fill(true);
}

void frmMainCommandState::PaintFace(int Button, ButtonFace face) {
  PictureBox* button = w_.picToolbarButton[static_cast<std::size_t>(Button)];
  if (button == nullptr) return;
  Canvas& c = button->canvas();
  switch (face) {
    case ButtonFace::Resting:
      c.SetBackColor(IsSelectorButton(Button) ? w_.SelectorBackColor : kSysButtonFace);
      break;
    case ButtonFace::Hover:
      DrawButtonHover(c);
      break;
    case ButtonFace::Checked:
      DrawButtonChecked(c);
      break;
    case ButtonFace::MouseDown:
      DrawButtonPressed(c);
      break;
  }
  // A face changes the back colour and the outline; the icon stays.
  PaintToolbarButtonPicture(*button, Button);
  button->Refresh();
  painted_[static_cast<std::size_t>(Button)] = face;
}

void frmMainCommandState::PaintFaces() {
  for (int k = 0; k < kToolbarButtonCount; ++k) {
    const ButtonFace face = faces_.Face(k);
    if (painted_[static_cast<std::size_t>(k)] != face) PaintFace(k, face);
  }
}

void frmMainCommandState::RepaintAllFaces() {
  for (int k = 0; k < kToolbarButtonCount; ++k) PaintFace(k, faces_.Face(k));
}

void frmMainCommandState::RefreshDocument() { w_.picDocument->Refresh(); }

bool frmMainCommandState::AllSelectorsHidden() { return w_.AllSelectorsHidden(); }

void frmMainCommandState::BringContainerToFront(int Button) {
  if (QWidget* container = w_.picToolbarButton[static_cast<std::size_t>(Button)]->parentWidget()) container->raise();
}

std::vector<int> frmMainCommandState::PressedButtons() {
  return PressedToolbarButtons(CurrentDocument, CurrentEdit, !w_.picPiano->isHidden(), !w_.picFretboard->isHidden());
}

void frmMainCommandState::RunCommand(int Button) {
  const ToolbarCommand c = ToolbarCommandOf(Button);
  // A command reports its own failures; one that escapes it ends the command, not the program.
  try {
    switch (c.Action) {
      case ToolbarAction::None:
        break;
      case ToolbarAction::Menu:
        if (c.Closes != DropDown::None) w_.HideSelector(c.Closes);
        w_.Menus().Run(c.Control, c.Item < 0 ? 0 : c.Item);
        break;
      case ToolbarAction::NoteValue:
        // A new note value is a change of the song like any other: Undo brings the old one back,
        // and the bar is laid out anew for its new width. The value the beat has already only
        // draws the view.
        ChangeSong(w_.SongTarget(), [&] {
          const EditState& e = CurrentEdit;
          if (BeatAt(CurrentDocument, e.CursorTrack, e.CursorBar, e.CursorBeat).Duration == c.Item) {
            return SongChanged::No;
          }
          SetCursorNoteValue(CurrentDocument, CurrentEdit, c.Item);
          return SongChanged::Yes;
        });
        break;
      case ToolbarAction::OpenDropDown:
        w_.HideAllSelectors();
        w_.ShowSelector(c.Opens);
        break;
      case ToolbarAction::Key: {
        std::int16_t KeyCode = static_cast<std::int16_t>(c.Item), Shift = 0;
        w_.Keyboard().Entry().picDocument_KeyDown(KeyCode, Shift);
        break;
      }
    }
  } catch (const std::exception& e) {
    w_.Errors() << "toolbar button " << Button << ": " << e.what() << '\n';
  }
}

void frmMainCommandState::FocusDocument() { w_.picDocument->setFocus(); }

bool frmMainCommandState::ControlAvailable(std::string_view control) const {
  if (!w_.menus_) return false;
  if (const MenuItemArray* array = w_.Menus().Array(control)) return array->HasCommand();
  if (!w_.Menus().HasCommand(control)) return false;
  return FindLauncher(control) == nullptr || w_.LauncherAvailable(control);
}

bool frmMainCommandState::ButtonAvailable(int Button) const {
  const ToolbarCommand c = ToolbarCommandOf(Button);
  if (c.Action != ToolbarAction::Menu) return true;
  if (!ControlAvailable(c.Control)) return false;
  if (w_.Menus().Array(c.Control) != nullptr || FollowsCommandState(c.Control)) return true;
  // Otherwise the item's owner keeps its enabled state as the availability of its command (an item
  // that opens a window is enabled while the window is registered); playback locks only the menus
  // above it, and the Sound menu's play items, which the buttons follow all the same.
  const QAction* item = w_.Menus().Action(c.Control);
  return item != nullptr && item->isEnabled();
}

void frmMainCommandState::ApplyButtonState(int Button) {
  const auto k = static_cast<std::size_t>(Button);
  if (PictureBox* button = w_.picToolbarButton[k]) button->setEnabled(wanted_[k] && ButtonAvailable(Button));
}

void frmMainCommandState::ApplyButtonStates() {
  for (int k = 0; k < kToolbarButtonCount; ++k) ApplyButtonState(k);
}

void frmMainCommandState::SetEnabled(std::string_view control, bool Enabled) {
  if (!w_.menus_) return;
  // Menus and submenus have no command of their own.
  if (QMenu* menu = w_.Menus().Menu(control)) {
    menu->menuAction()->setEnabled(Enabled);
    return;
  }
  if (QAction* item = w_.Menus().Action(control)) item->setEnabled(Enabled && ControlAvailable(control));
}

void frmMainCommandState::EnableItems(std::string_view array, bool Enabled) {
  if (!w_.menus_) return;
  MenuItemArray* items = w_.Menus().Array(array);
  if (items == nullptr) return;
  for (int i = 0; i < items->Count(); ++i) items->Item(i)->setEnabled(Enabled && items->HasCommand());
}

void frmMainCommandState::SetButtonEnabled(int Button, bool Enabled) {
  if (Button < 0 || Button >= kToolbarButtonCount) return;
  wanted_[static_cast<std::size_t>(Button)] = Enabled;
  ApplyButtonState(Button);
}

void frmMainCommandState::SetChecked(std::string_view control, bool Checked) {
  if (!w_.menus_) return;
  if (QAction* item = w_.Menus().Action(control)) {
    item->setCheckable(true);
    item->setChecked(Checked);
  }
}

void frmMainCommandState::SetItemChecked(std::string_view array, int Index, bool Checked) {
  if (!w_.menus_) return;
  const MenuItemArray* items = w_.Menus().Array(array);
  if (items == nullptr || !items->Exists(Index)) return;
  QAction* item = items->Item(Index);
  item->setCheckable(true);
  item->setChecked(Checked);
}

void frmMainCommandState::UncheckAll(std::string_view array) {
  if (!w_.menus_) return;
  const MenuItemArray* items = w_.Menus().Array(array);
  if (items == nullptr) return;
  for (int i = 0; i < items->Count(); ++i) items->Item(i)->setChecked(false);
}

}  // namespace fl
