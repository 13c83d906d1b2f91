#pragma once
// The procedures that windows all over the program call: canvas text placement, file and path
// tests, the numeric input test, the error box, the undo reset and the redraw timing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/editstate.h"
#include "document/undo.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "render/canvas.h"

namespace fl {

// Sets CurrentX, then CurrentY: where the next Print writes.
void SetCurrentXY(Canvas& canvas, double X, double Y);

// Sets Font.Bold, Font.Italic, Font.Name, Font.Size, Font.Underline and then ForeColor, in this
// order; strikethrough and everything else stay as they were. The measurer form is for measuring a
// text in the font it will be printed in.
void SetFont(Canvas& canvas, bool Bold, bool Italic, std::string_view Name, int Size, bool Underline, Colour colour);
void SetFont(TextMeasurer& measurer, bool Bold, bool Italic, std::string_view Name, int Size, bool Underline,
             Colour colour);

// The part of a path after its last '/' or '\' (a song's own name for a caption); the whole text
// when it holds neither.
std::string StripPath(std::string_view path);

// True when a file (not a folder) exists at the path, following symbolic links; false when none
// does and whenever the test itself fails.
bool FileExists(const std::string& path);

// True when the value is a number (common::ParseNumber) strictly greater than the limit.
bool IsNumberAbove(std::string_view value, double limit);
bool IsNumberAbove(double value, double limit);

// The message in a box titled "Error" with the critical icon and one OK button; returns when it is
// closed.
void ShowError(Prompter& prompter, const std::string& message);

// Empties the undo history: UndoBuffer becomes UndoLevels + 1 empty steps and UndoSlot points at
// the last one. A level below 0 (a damaged settings file) counts as 0.
void ResetUndoBuffer(std::vector<UndoRecord>& UndoBuffer, std::int16_t& UndoSlot, int UndoLevels);

// The two settings that decide whether the redraw time is kept ("HiPrecision Playback Mode:" and
// "Follow tab playback:" of the settings file).
struct RedrawTimingSettings {
  bool HiPrecisionPlayback = false;
  bool FollowPlayback = false;
};

// Times one full redraw of the document view: sets RelayoutNeeded to 1, calls DrawDocument between
// a stopwatch's start and stop, and keeps the milliseconds (two decimals) in RedrawTimeMs, or 0
// unless both settings are on.
void MeasureRedrawTime(EditState& state, Clock& clock, const std::function<void()>& DrawDocument,
                       const RedrawTimingSettings& settings, double& RedrawTimeMs);

}  // namespace fl
