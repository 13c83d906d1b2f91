#pragma once
// What a click on each of the 117 toolbar buttons runs, and the four drop-down panels that some
// buttons open under themselves.
//
// Almost every button runs the command of a menu item, by the item's control name, passing the
// item's index where the item belongs to a menu-item array: a command has one implementation,
// whether the menu, a button or a key starts it. The rest set the cursor beat's note value, open a
// drop-down panel, or send an arrow key to the document view's key handler. A button inside a
// panel first closes its panel, so that the panel is gone before a modal window opens or playback
// starts.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "document/document.h"
#include "document/editstate.h"

namespace fl {

// The drop-down panels, in the order HideAllSelectors closes them.
enum class DropDown : std::int8_t { None = -1, Tuplet, LeftHand, RightHand, Play };
inline constexpr std::array<DropDown, 4> kDropDowns = {DropDown::Tuplet, DropDown::LeftHand, DropDown::RightHand,
                                                       DropDown::Play};

enum class ToolbarAction : std::uint8_t {
  None,          // the hidden button 116
  Menu,          // the command of the menu item Control (item Item of an array)
  NoteValue,     // Beat.Duration of the cursor beat becomes Item
  OpenDropDown,  // every panel closes, then panel Opens opens under the button
  Key,           // the document view's key handler with key code Item and Shift 0
};

struct ToolbarCommand {
  ToolbarAction Action = ToolbarAction::None;
  std::string_view Control;              // Menu: the menu item or menu-item array
  int Item = -1;                         // Menu: the array item, -1 for a plain item; NoteValue, Key
  DropDown Closes = DropDown::None;      // a panel's button: the panel closed before the command
  DropDown Opens = DropDown::None;       // OpenDropDown
  bool operator==(const ToolbarCommand&) const = default;
};

// The command of button Index; Action None for 116 and any index outside 0..115.
ToolbarCommand ToolbarCommandOf(int Index);

// True for the buttons that stand in a drop-down panel: 42 to 44 and 93 to 111.
bool IsSelectorButton(int Index);

// The panel a button stands in; None for the toolbar buttons.
DropDown DropDownOfButton(int Index);

// Stores a note value (0 whole .. 6 sixty-fourth) in the cursor beat and nothing else: the dot, the
// tuplet and the bar's fill stay as they are. The caller asks the edit lock first and redraws.
void SetCursorNoteValue(Document& doc, const EditState& edit, std::int32_t Duration);

// ---- the panels ----

struct PanelItem {
  std::int16_t Button;
  std::int16_t X, Y;  // the item's top-left corner in the panel, pixels
};

struct PanelLine {
  std::int16_t X1, Y1, X2, Y2;
};

struct DropDownPanel {
  std::string_view Name;     // the panel's control name
  std::int16_t Opener;       // the toolbar button that opens it
  std::int16_t Width, Height;
  std::span<const PanelItem> Items;       // top to bottom, column by column
  std::span<const PanelLine> Separators;  // the lines between the tuplet panel's columns
};

const DropDownPanel& PanelOf(DropDown panel);

struct PanelRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const PanelRect&) const = default;
};

// Where a panel opens: its left edge on the opening button's, its top row over the button's bottom
// row. ContainerLeft and ContainerTop place the button's toolbar in the window; ButtonLeft,
// ButtonTop and ButtonHeight place the button in its toolbar. Nothing keeps the panel inside the
// window.
PanelRect PanelPlace(DropDown panel, int ContainerLeft, int ContainerTop, int ButtonLeft, int ButtonTop,
                     int ButtonHeight);

// The shadow of an open panel: its size, one pixel right of it and one below, behind it.
PanelRect ShadowPlace(const PanelRect& panel);

// The panel's frame: one line along each edge, as line ends (the end pixel left out), running past
// the corners.
std::array<PanelLine, 4> PanelFrame(const DropDownPanel& panel);

}  // namespace fl
