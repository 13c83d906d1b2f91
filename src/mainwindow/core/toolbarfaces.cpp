#include "mainwindow/core/toolbarfaces.h"

#include <exception>

#include "common/toolbar.h"

namespace fl {

int ContainerIndexOf(int Button) {
  if (Button == kHiddenToolbarButton) return 5;
  const int bar = ToolbarOfButton(Button);
  return bar >= 0 ? bar : 0;
}

ButtonFace ToolbarFaces::Face(int Button) const {
  return Button >= 0 && Button < kToolbarButtonCount ? faces_[static_cast<std::size_t>(Button)] : ButtonFace::Resting;
}

void ToolbarFaces::SetFace(int Button, ButtonFace face) {
  if (Button >= 0 && Button < kToolbarButtonCount) faces_[static_cast<std::size_t>(Button)] = face;
}

void ToolbarFaces::picToolbarButton_MouseMove(int Index) {
  if (HoverButton == Index) return;
  // A drop-down panel counts as container 0: the docked flag of toolbar 0 decides for its buttons,
  // and while the panel is open nothing comes to the front anyway.
  if (!IsToolbarDocked(ContainerIndexOf(Index)) && host_.AllSelectorsHidden()) host_.BringContainerToFront(Index);
  UnhighlightToolbars(true);
  HoverButton = static_cast<std::int16_t>(Index);
  SetFace(Index, ButtonFace::Hover);
}

void ToolbarFaces::UnhighlightToolbars(bool UpdateStates) {
  // Every step goes on when one before it failed.
  try {
    host_.RefreshDocument();
  } catch (const std::exception&) {
  }
  if (HoverButton == -1) return;
  for (int i = 0; i < kToolbarButtonCount; ++i) {
    SetFace(i, ButtonFace::Resting);
    if (i == HoverButton) HoverButton = -1;
  }
  if (!UpdateStates) return;
  try {
    UpdateToolbarButtons();
  } catch (const std::exception&) {
  }
}

void ToolbarFaces::UpdateToolbarButtons() {
  UnhighlightToolbars(false);
  HoverButton = -1;
  // Lighting the hidden button changes no face that shows, and leaves a hover for the next
  // restoring pass to find.
  picToolbarButton_MouseMove(kHiddenToolbarButton);
  for (int button : host_.PressedButtons()) SetFace(button, ButtonFace::Checked);
}

void ToolbarFaces::picToolbarButton_MouseDown(int Index) { SetFace(Index, ButtonFace::MouseDown); }

void ToolbarFaces::picToolbarButton_MouseUp(int) {
  UnhighlightToolbars(true);
  HoverButton = -1;
}

void ToolbarFaces::picToolbarButton_Click(int Index) {
  if (Index >= 0 && Index < kHiddenToolbarButton) host_.RunCommand(Index);
  HoverButton = -1;
  picToolbarButton_MouseMove(kHiddenToolbarButton);
  // The full restoring pass shows the state the command left; then the clicked button is lit.
  picToolbarButton_MouseMove(Index);
  try {
    host_.FocusDocument();
  } catch (const std::exception&) {
  }
}

}  // namespace fl
