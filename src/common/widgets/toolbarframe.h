#pragma once
// A toolbar picture box of the main window drawn in its docked or floating look, with its run of
// buttons moved to the look's button row, and the hit tests on it.
//
// A toolbar's Index (0 to 17, into ToolbarDocked and ToolbarCaptions) is the number at the end of
// its objectName, as for every control array ("FloatBar_3" is toolbar 3); the forms that take the
// Index as an argument are for callers that hold it anyway.
#include <QWidget>

#include <cstdint>
#include <span>
#include <string_view>

#include "common/toolbar.h"
#include "common/widgets/picturebox.h"

namespace fl {

// The element number of a control-array member from its objectName ("FloatBar_3" → 3); −1 when
// the name ends in no number.
int ControlArrayIndex(const QObject& control);

// Redraws the toolbar in the look of ToolbarDocked(Index): Cls; when hide, Refresh and hide it
// while drawing; the floating look (title with its caption, gripper) or the docked one (gripper,
// edge); the buttons picToolbarButton[first..last] moved to the look's top (18 floating, 2 docked);
// shown again when hide. Without hide the toolbar's visibility is left as it was. Button indices
// outside the array, and missing buttons, are skipped.
void DrawToolbarFrame(PictureBox& toolbar, int Index, bool hide, std::int16_t first, std::int16_t last,
                      std::span<QWidget* const> picToolbarButton);
void DrawToolbarFrame(PictureBox& toolbar, bool hide, std::int16_t first, std::int16_t last,
                      std::span<QWidget* const> picToolbarButton);

// The floating look's title strip, caption, "x" and dock arrow on the toolbar.
void DrawToolbarTitle(PictureBox& toolbar, std::string_view caption, Colour arrowColour, Colour closeColour);

// The hit tests on a toolbar by its Index and inner width; X and Y in its pixels.
bool IsOnTitleButtonArea(std::int16_t X, std::int16_t Y, const PictureBox& toolbar);
bool IsOnCloseBox(std::int16_t X, std::int16_t Y, const PictureBox& toolbar);
bool IsOnDragArea(std::int16_t X, std::int16_t Y, const PictureBox& toolbar);

}  // namespace fl
