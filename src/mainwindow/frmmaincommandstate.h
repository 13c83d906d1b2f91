#pragma once
// The main window's side of the command state: the faces of the toolbar buttons as ToolbarFaces
// keeps them, painted onto the buttons; the commands the buttons run; and the enabled state and
// check marks that the rules of core/commandstate.h write into the menus and buttons.
//
// A control without a command stays disabled whatever the rules say: a menu item
// without a row in the command table, a launcher whose window is not registered, and the toolbar
// buttons that run them. The rules' wish for each button is kept, so that the button follows it
// once its command is there.
#include <array>
#include <string_view>

#include "mainwindow/core/commandstate.h"
#include "mainwindow/core/toolbarfaces.h"

namespace fl {

class frmMain;

class frmMainCommandState : public ToolbarFaceHost, public CommandControls {
 public:
  explicit frmMainCommandState(frmMain& window);

  ToolbarFaces& Faces() { return faces_; }
  // Paints every button whose face changed since it was last painted.
  void PaintFaces();
  // Paints every button's face anew (after the panels' colour changed).
  void RepaintAllFaces();
  // Gives every button the enabled state the rules last asked for, as far as its command exists.
  void ApplyButtonStates();
  bool ButtonAvailable(int Button) const;

  // ToolbarFaceHost
  void RefreshDocument() override;
  bool AllSelectorsHidden() override;
  void BringContainerToFront(int Button) override;
  std::vector<int> PressedButtons() override;
  void RunCommand(int Button) override;
  void FocusDocument() override;

  // CommandControls
  void SetEnabled(std::string_view control, bool Enabled) override;
  void EnableItems(std::string_view array, bool Enabled) override;
  void SetButtonEnabled(int Button, bool Enabled) override;
  void SetChecked(std::string_view control, bool Checked) override;
  void SetItemChecked(std::string_view array, int Index, bool Checked) override;
  void UncheckAll(std::string_view array) override;

 private:
  void PaintFace(int Button, ButtonFace face);
  bool ControlAvailable(std::string_view control) const;
  void ApplyButtonState(int Button);

  frmMain& w_;
  ToolbarFaces faces_;
  std::array<ButtonFace, kToolbarButtonCount> painted_{};
  std::array<bool, kToolbarButtonCount> wanted_{};
};

}  // namespace fl
