/*
 * Draws a toolbar picture box in its floating or docked look, moves its run of buttons to that
 * look's button row, and answers hit tests on it. The forms that take only the widget get the
 * toolbar's number from the digits after the last underscore of its objectName, through
 * ControlArrayIndex, and pass it on to the forms that take the number or the docked flag.
 * DrawToolbarFrame clears the box, optionally hides it, draws the look, places the buttons, shows
 * the box again and asks for a repaint.
 */
#include "common/widgets/toolbarframe.h"

namespace fl {

namespace {

// Only the vertical position changes; each button keeps its x. The range is clamped at both ends:
// first 2 and last 9 over 5 buttons moves buttons 2 to 4, a negative first starts at 0, and a
// first above last moves none.
void PlaceButtons(std::span<QWidget* const> buttons, std::int16_t first, std::int16_t last, int top) {
  for (int k = std::max<int>(first, 0); k <= last && k < static_cast<int>(buttons.size()); ++k) {
    QWidget* button = buttons[static_cast<std::size_t>(k)];
    if (button != nullptr) button->move(button->x(), top);
  }
}

}  // namespace

// Parses the text after the last underscore as an int. "FloatBar_3" gives 3, while "FloatBar_"
// (nothing after it), "FloatBar" (no underscore), "Bar_x" (not a number) and "Bar_-2" (negative)
// all give −1.
int ControlArrayIndex(const QObject& control) {
  const QString name = control.objectName();
  const qsizetype underscore = name.lastIndexOf(QLatin1Char('_'));
  if (underscore < 0 || underscore + 1 >= name.size()) return -1;
  bool ok = false;
  const int index = name.mid(underscore + 1).toInt(&ok);
  return ok && index >= 0 ? index : -1;
}

void DrawToolbarFrame(PictureBox& toolbar, int Index, bool hide, std::int16_t first, std::int16_t last,
                      std::span<QWidget* const> picToolbarButton) {
  toolbar.Cls();
  // The cleared box is flushed with Refresh and hidden, so the drawing and the button moves are
  // not seen half done; each branch below shows it again.
  if (hide) {
    toolbar.Refresh();
    toolbar.setVisible(false);
  }
  Canvas& canvas = toolbar.canvas();
  const bool docked = IsToolbarDocked(Index);
  // Floating draws the title strip with the caption and the undocked gripper, then places the
  // buttons. Docked places the buttons and shows the box before it draws the gripper and the edge.
  if (!docked) {
    DrawToolbarTitle(canvas, ToolbarCaptions[static_cast<std::size_t>(Index)], kSysTitleText, kSysTitleText);
    DrawToolbarGripper(canvas, false);
    PlaceButtons(picToolbarButton, first, last, ToolbarButtonTop(false));
    if (hide) toolbar.setVisible(true);
  } else {
    PlaceButtons(picToolbarButton, first, last, ToolbarButtonTop(true));
    if (hide) toolbar.setVisible(true);
    DrawToolbarGripper(canvas, true);
    DrawToolbarEdge(canvas);
  }
  toolbar.update();
}

void DrawToolbarFrame(PictureBox& toolbar, bool hide, std::int16_t first, std::int16_t last,
                      std::span<QWidget* const> picToolbarButton) {
  DrawToolbarFrame(toolbar, ControlArrayIndex(toolbar), hide, first, last, picToolbarButton);
}

void DrawToolbarTitle(PictureBox& toolbar, std::string_view caption, Colour arrowColour, Colour closeColour) {
  // Draws on the canvas, then schedules a repaint so the title appears.
  DrawToolbarTitle(toolbar.canvas(), caption, arrowColour, closeColour);
  toolbar.update();
}

bool IsOnTitleButtonArea(std::int16_t X, std::int16_t Y, const PictureBox& toolbar) {
  // Each hit test passes the inner width and the docked state of the toolbar's number to the form
  // that does the geometry.
  return IsOnTitleButtonArea(X, Y, toolbar.width(), IsToolbarDocked(ControlArrayIndex(toolbar)));
}

bool IsOnCloseBox(std::int16_t X, std::int16_t Y, const PictureBox& toolbar) {
  return IsOnCloseBox(X, Y, toolbar.width(), IsToolbarDocked(ControlArrayIndex(toolbar)));
}

bool IsOnDragArea(std::int16_t X, std::int16_t Y, const PictureBox& toolbar) {
  return IsOnDragArea(X, Y, toolbar.width(), IsToolbarDocked(ControlArrayIndex(toolbar)));
}

}  // namespace fl
