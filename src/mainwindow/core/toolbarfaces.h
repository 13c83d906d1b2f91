#pragma once
// The faces of the 117 toolbar buttons and the lit (hovered) button: the pointer lighting a button,
// the pass that puts every button back to its resting face, the pass that draws the pressed faces
// of the properties under the cursor, and the order of looks around a click.
//
// The lit button is remembered in HoverButton; -1 means none is lit, and then the restoring pass
// does nothing but repaint the document view. The pressed-faces pass parks the hover on the hidden
// button 116, so that the next restoring pass, from whatever caller, first puts every face back.
// This class keeps the face each button shows; the window paints what it says.
#include <array>
#include <cstdint>
#include <vector>

#include "mainwindow/core/toolbars.h"

namespace fl {

enum class ButtonFace : std::uint8_t {
  Resting,    // button face colour (a panel's back colour in a drop-down panel), the icon only
  Hover,      // lit by the pointer
  Checked,    // the property the button stands for holds at the cursor
  MouseDown,  // a mouse button held on it
};

// What the faces need of the window.
class ToolbarFaceHost {
 public:
  virtual ~ToolbarFaceHost() = default;
  // Repaints the document view at once (no redraw of the song).
  virtual void RefreshDocument() = 0;
  virtual bool AllSelectorsHidden() = 0;
  // Brings the toolbar or panel that holds the button in front of the window's other controls.
  virtual void BringContainerToFront(int Button) = 0;
  // The buttons to show pressed, from the cursor; may raise the cursor's index error.
  virtual std::vector<int> PressedButtons() = 0;
  // The button's command, for a click.
  virtual void RunCommand(int Button) = 0;
  // The keyboard focus to the document view; may fail.
  virtual void FocusDocument() = 0;
};

class ToolbarFaces {
 public:
  explicit ToolbarFaces(ToolbarFaceHost& host) : host_(host) { faces_.fill(ButtonFace::Resting); }

  // -1 when no button is lit, 116 when the hover is parked on the hidden button.
  std::int16_t HoverButton = -1;

  ButtonFace Face(int Button) const;
  const std::array<ButtonFace, kToolbarButtonCount>& Faces() const { return faces_; }

  // The pointer over a button: nothing while it is the lit one; otherwise a floating toolbar comes to
  // the front (not while a drop-down panel is open), every face is restored, and the button is lit.
  void picToolbarButton_MouseMove(int Index);
  // Repaints the document view; when a button is lit or the hover is parked, every button gets its
  // resting face and, with UpdateStates, the pressed faces are drawn again. Errors are passed over.
  void UnhighlightToolbars(bool UpdateStates);
  // Restores the faces, parks the hover on button 116 and draws the pressed faces of the cursor.
  // The cursor's index error reaches the caller, with no pressed face drawn.
  void UpdateToolbarButtons();
  // Any mouse button pressed on a button shows the mouse-down look.
  void picToolbarButton_MouseDown(int Index);
  // The release: every face restored and the pressed faces drawn again; no button lit.
  void picToolbarButton_MouseUp(int Index);
  // The command of the button, then: the faces recomputed, the clicked button lit, the focus to
  // the document view (a failure of that last step is passed over).
  void picToolbarButton_Click(int Index);

 private:
  void SetFace(int Button, ButtonFace face);
  ToolbarFaceHost& host_;
  std::array<ButtonFace, kToolbarButtonCount> faces_{};
};

// The index of the control array that holds a button: the toolbar number 0 to 17, 0 for a
// drop-down panel, 5 for the hidden button.
int ContainerIndexOf(int Button);

}  // namespace fl
