#pragma once
// The eighteen floating or docked toolbars of the main window: which buttons each one carries, the
// packing of the docked ones into rows at the top of the window, and what a press, a pointer
// movement and a release on a toolbar's surface do to its state.
//
// The state of a toolbar (shown, docked, Left, Top, Height) lives in Settings::Toolbars, because the
// settings file keeps it. The frame painting and the hit tests of common/toolbar.h read the docked
// flags from ToolbarDocked; every function here that changes a docked flag sets both, and
// PublishToolbarDocked copies them over after the settings were read or reset, so the two always
// agree.
//
// The functions only change the state and say what the window must do next (bring the toolbar to
// the front, redraw its frame, lay the window out again, repaint); the window applies that to its
// widgets.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "mainwindow/core/settings.h"

namespace fl {

inline constexpr int kToolbarButtonCount = 117;  // picToolbarButton(0) to (116)
inline constexpr int kToolbarButtonSize = 22;
// The hidden button at the left edge of toolbar 5, outside every toolbar's range.
inline constexpr int kHiddenToolbarButton = 116;

struct ToolbarInfo {
  std::string_view SettingsName;    // "File Toolbar": the settings file's key is this + " Visible:"
  std::string_view CaptionMessage;  // the main window's message whose text the title strip shows
  std::int16_t FirstButton;
  std::int16_t LastButton;
};
extern const std::array<ToolbarInfo, kSettingsToolbarCount> kToolbarTable;

// The first and last button of a toolbar; 0 for an index outside 0..17.
std::int16_t FirstButtonOfToolbar(int Toolbar);
std::int16_t LastButtonOfToolbar(int Toolbar);
// 9 + 24 × its number of buttons; 0 outside 0..17. A toolbar's width never changes.
int ToolbarWidth(int Toolbar);
// The toolbar a button stands on; -1 for the buttons of the drop-down selectors (42 to 44, 93 to
// 111) and for the hidden button 116.
int ToolbarOfButton(int Button);
// A button's left edge inside its toolbar: 8 + 24 × its place in the toolbar (0 for the others).
int ToolbarButtonLeft(int Button);
// The tool tip a button is designed with; empty for the volume buttons 10 to 17 and button 116.
std::string_view DesignToolTip(int Button);

using ToolbarStates = std::array<ToolbarState, kSettingsToolbarCount>;

// Sets Settings' docked flag of toolbar i and the ToolbarDocked entry the painting reads.
void SetToolbarDocked(ToolbarStates& bars, int i, bool docked);
// ToolbarDocked from every toolbar's docked flag.
void PublishToolbarDocked(const ToolbarStates& bars);

// The smallest index greater than From whose toolbar is shown and docked; -1 when there is none.
int NextDockedToolbar(const ToolbarStates& bars, int From);

// Places every shown docked toolbar in rows of 25 pixels from the top-left corner, packed in index
// order without gaps; a row breaks before a toolbar that would not fit after the one before it (the
// first of a row is placed even when it is wider than the window). Floating and hidden toolbars keep
// their places. Returns the band's height: a multiple of 25, 0 when no toolbar is docked and shown.
// front, when given, receives the placed toolbars in the order they are brought to the front.
int RearrangeToolbar(ToolbarStates& bars, int ScaleWidth, std::vector<int>* front = nullptr);

// What the window does after a mouse event on toolbar i, in this order: hide the drop-down
// selectors, hide the toolbar, bring it to the front, redraw its frame (hiding it while it is
// drawn when RedrawHides), lay the window out (Form_Resize). A move also sets the pointer shape and
// repaints the window and the view (never a redraw of the document).
struct ToolbarReaction {
  bool HideSelectors = false;
  bool Hide = false;
  bool BringToFront = false;
  bool RedrawFrame = false;
  bool RedrawHides = false;
  bool Relayout = false;
  bool Moved = false;       // Left or Top changed
  bool InGrip = false;      // move: the pointer is on the drag area (four-way arrow)
  bool Repaint = false;     // move: repaint the main window and then the view
  bool operator==(const ToolbarReaction&) const = default;
};

// A drag in progress per toolbar and where its press landed, in the toolbar's own pixels.
struct ToolbarDrag {
  std::array<bool, kSettingsToolbarCount> ToolbarDragging{};
  std::array<std::int16_t, kSettingsToolbarCount> ToolbarDragStartX{};
  std::array<std::int16_t, kSettingsToolbarCount> ToolbarDragStartY{};
};

// A press at X, Y on toolbar i (any mouse button). A press in the grip starts a drag, and a docked
// toolbar floats at once: 25 right, 10 down, 41 high. On a floating toolbar's title buttons the
// close box hides it (nothing is laid out again) and the dock button docks it.
ToolbarReaction FloatBar_MouseDown(ToolbarStates& bars, ToolbarDrag& drag, int i, double X, double Y);
// Pointer movement at X, Y over toolbar i. A floating toolbar over the docked band (its Top above
// the document view's) comes to the front while no selector is open; a dragged one follows the
// pointer. No clamping: a toolbar may be dragged out of the window.
ToolbarReaction FloatBar_MouseMove(ToolbarStates& bars, ToolbarDrag& drag, int i, double X, double Y,
                                   int DocumentTop, bool AllSelectorsHidden);
// A release over toolbar i: the drag ends, and a toolbar whose top edge lies above the document
// view's top (inside the band, or above the window) docks, in the place its index gives it.
ToolbarReaction FloatBar_MouseUp(ToolbarStates& bars, ToolbarDrag& drag, int i, int DocumentTop);

// View > Toolbars: All shows every toolbar where it was, None hides all, Dock All docks every one
// (25 high) without changing which are shown.
void ShowAllToolbars(ToolbarStates& bars);
void HideAllToolbars(ToolbarStates& bars);
void DockAllToolbars(ToolbarStates& bars);

}  // namespace fl
