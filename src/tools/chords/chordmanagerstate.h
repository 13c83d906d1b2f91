#pragma once
// What the chord manager keeps between runs (its place, size, dock side and hand, in the per-user
// settings), and the arithmetic of docking it beside the main window.
#include <cstdint>

#include "platform/settingsstore.h"

namespace fl {

struct ChordManagerSettings {
  float Left = 0, Top = 0, Width = 0, Height = 0;  // twips
  std::int16_t DockNum = 0;  // 0 floating, 1 above, 2 below, 3 left, 4 right of the main window
  bool LeftHanded = false;   // cLeftHanded
  bool operator==(const ChordManagerSettings&) const = default;
};

// Reads the six values; a missing or unreadable one keeps the value of defaults (LeftHanded: False).
ChordManagerSettings ReadChordManagerSettings(const SettingsStore& store, const ChordManagerSettings& defaults);
// True when the kept place can place a window: left and top within 32768 pixels (in twips) of the
// screen's corner, width and height above 0 and at most that much. A place that cannot (a damaged
// setting, "1e12") is not applied: the window keeps the place it has.
bool IsPlaceableWindow(const ChordManagerSettings& s);
// Writes them in the order of closing: DockNum, left, top, width, height, hand.
void WriteChordManagerSettings(SettingsStore& store, const ChordManagerSettings& s);

struct TwipRect {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TwipRect&) const = default;
};
struct DockPlacement {
  TwipRect Main;     // the main window
  TwipRect Manager;  // the chord manager
  bool operator==(const DockPlacement&) const = default;
};

// Where a dock command (1 above, 2 below, 3 left, 4 right) puts both windows on a screen of that
// size, from the manager's present height (above, below) or width (left, right): at most half the
// screen, at least 3500 high or 1100 wide, rounded. Above, left and right leave 470 twips free at
// the bottom of the screen. Below puts the manager under the main window's new height. Any other
// side gives the present places unchanged.
DockPlacement DockWindows(int Side, double ScreenWidth, double ScreenHeight, const TwipRect& Main,
                          const TwipRect& Manager);

}  // namespace fl
