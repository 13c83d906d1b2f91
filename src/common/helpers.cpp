/*
 * Implements the shared helpers. Both SetFont overloads share one template that writes the same
 * Font fields and ForeColor to a Canvas or a TextMeasurer. MeasureRedrawTime runs the caller's
 * redraw between a clsTimer's start and stop on the given Clock, and keeps the time only when both
 * settings allow it.
 */
#include "common/helpers.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <locale>
#include <system_error>

#include "common/clstimer.h"
#include "common/numbertext.h"

namespace fl {

namespace {

// Font sizes outside the int16 range are pinned to its ends instead of wrapping around.
std::int16_t ClampToInt16(int v) {
  return static_cast<std::int16_t>(std::clamp<int>(v, std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
}

template <typename Target>
void SetFontOf(Target& target, bool Bold, bool Italic, std::string_view Name, int Size, bool Underline,
               Colour colour) {
  target.Font.Bold = Bold;
  target.Font.Italic = Italic;
  target.Font.Name = std::string(Name);
  target.Font.Size = ClampToInt16(Size);
  target.Font.Underline = Underline;
  target.ForeColor = colour;
}

}  // namespace

void SetCurrentXY(Canvas& canvas, double X, double Y) {
  canvas.CurrentX = X;
  canvas.CurrentY = Y;
}

void SetFont(Canvas& canvas, bool Bold, bool Italic, std::string_view Name, int Size, bool Underline, Colour colour) {
  SetFontOf(canvas, Bold, Italic, Name, Size, Underline, colour);
}

void SetFont(TextMeasurer& measurer, bool Bold, bool Italic, std::string_view Name, int Size, bool Underline,
             Colour colour) {
  SetFontOf(measurer, Bold, Italic, Name, Size, Underline, colour);
}

std::string StripPath(std::string_view path) {
  // Both kinds of separator count, so "C:\Songs\a.tab" and "songs/a.tab" both give "a.tab".
  const auto cut = path.find_last_of("/\\");
  if (cut == std::string_view::npos) return std::string(path);
  return std::string(path.substr(cut + 1));
}

bool FileExists(const std::string& path) {
  // A NUL would cut the name short at the system call and test another file.
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // Any status error, such as a missing file or a folder in the path that cannot be read, gives
  // false.
  if (ec) return false;
  return std::filesystem::is_regular_file(status);
}

bool IsNumberAbove(std::string_view value, double limit) {
  const auto n = common::ParseNumber(value);
  return n.has_value() && *n > limit;
}

bool IsNumberAbove(double value, double limit) { return value > limit; }

void ShowError(Prompter& prompter, const std::string& message) {
  prompter.message(message, "Error", PromptButtons::OK, PromptIcon::Critical);
}

void ResetUndoBuffer(std::vector<UndoRecord>& UndoBuffer, std::int16_t& UndoSlot, int UndoLevels) {
  // Example: UndoLevels 20 gives 21 empty steps with UndoSlot 20; −3 gives one step with slot 0.
  // The upper clamp keeps the slot within int16.
  const int levels = std::clamp<int>(UndoLevels, 0, std::numeric_limits<std::int16_t>::max());
  UndoSlot = static_cast<std::int16_t>(levels);
  UndoBuffer.assign(static_cast<std::size_t>(levels) + 1, UndoRecord{});
}

void MeasureRedrawTime(EditState& state, Clock& clock, const std::function<void()>& DrawDocument,
                       const RedrawTimingSettings& settings, double& RedrawTimeMs) {
  // It is set before the draw starts, so a draw that reads it sees 1.
  state.RelayoutNeeded = 1;
  // The number is taken from the stopwatch directly, so the separators play no part.
  clsTimer timer(clock, std::locale::classic());
  timer.StartTimer();
  // An empty function is skipped, and the measured time is then close to zero.
  if (DrawDocument) DrawDocument();
  timer.StopTimer();
  RedrawTimeMs = timer.ShownMs();
  // The settings are checked only after timing, so the draw always runs; only the number kept
  // depends on them.
  if (!settings.HiPrecisionPlayback) RedrawTimeMs = 0;
  if (!settings.FollowPlayback) RedrawTimeMs = 0;
}

}  // namespace fl
