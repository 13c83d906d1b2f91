// The Enter toggle of the notation staff and the staff recommendation after an arrow key.
#include <algorithm>
#include <optional>

#include "document/access.h"
#include "document/numbers.h"
#include "document/pitch.h"
#include "document/stringnotes.h"
#include "document/truth.h"
#include "editing/keyboardentry.h"
#include "editing/keycodes.h"

namespace fl {

void KeyboardEntry::ToggleNoteAtCursorRow(std::int16_t KeyCode) {
  if (KeyCode != kKeyEnter) return;
  EditingContext& x = c();
  EditState& e = x.Edit;
  const Track& track = TrackAt(x.Doc, e.CursorTrack);
  const int strings = std::clamp<int>(track.Header.StringCount, 0, kMaxStrings);
  const Beat& beat = BeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat);
  // A note that sounds the row comes off (the last string that has one) ...
  std::optional<int> found;
  for (int s = 0; s < strings; ++s) {
    const auto pitch = NotePitchValue(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat, static_cast<std::int16_t>(s));
    if (pitch && *pitch == e.CursorDrumRow) found = s;
  }
  if (found) {
    MutableBeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat).Notes[static_cast<std::size_t>(*found)].Fret.clear();
    commands_.UndoSnapshotDue = true;
    return;
  }
  // ... or goes onto the first free string that reaches it with a fret of 0 to 29. The open note is
  // the one the string sounds, tuning and capo included, so that the note written sounds the row
  // and a second Enter finds it again.
  for (int s = 0; s < strings; ++s) {
    if (!beat.Notes[static_cast<std::size_t>(s)].Fret.empty()) continue;
    const auto line = static_cast<std::int16_t>(s);
    const int open = *GetDefaultStringNote(line) + track.Header.TuningOffset[static_cast<std::size_t>(s)] + track.Header.Capo;
    const int fret = e.CursorDrumRow - open;
    if (fret < 0 || fret > 29) continue;
    MutableBeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat).Notes[static_cast<std::size_t>(s)].Fret =
        std::to_string(fret);
    e.CursorString = line;
    commands_.UndoSnapshotDue = true;
    return;
  }
}

void KeyboardEntry::SuggestMissingStaff(std::int16_t KeyCode, std::int16_t Shift) {
  if (KeyCode < kKeyLeft || KeyCode > kKeyDown || Shift != 0) return;
  EditingContext& x = c();
  if (!x.Options.RecommendStaffAddition) return;
  EditState& e = x.Edit;
  // A hit symbol or a dead note has no pitch: nothing is asked.
  const std::optional<double> p = NotePitchValue(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat, e.CursorString);
  if (!p) return;
  const frmMainMessages& t = x.Texts;
  const auto offer = [&](const std::string& question, TruthValue Track::*staff) {
    if (x.Ask.message(question, t.str_Error, PromptButtons::YesNo, PromptIcon::Question) == PromptAnswer::Yes) {
      TrackAt(x.Doc, e.CursorTrack).*staff = kTrue;
      // The track's row grows by a staff: the pages are laid out anew at the redraw that follows.
      e.RelayoutNeeded = 1;
    } else if (x.Ask.message(t.str_TurnOffChecker, t.str_Checker, PromptButtons::YesNo, PromptIcon::Question) ==
               PromptAnswer::Yes) {
      x.Options.RecommendStaffAddition = false;
    }
  };
  const Track& track = TrackAt(x.Doc, e.CursorTrack);
  if (*p > 79 && IsTrue(track.ShowBass) && !IsTrue(track.ShowTreble)) offer(t.str_ShouldAddTreble, &Track::ShowTreble);
  const Track& now = TrackAt(x.Doc, e.CursorTrack);
  if (*p < 36 && IsTrue(now.ShowTreble) && !IsTrue(now.ShowBass)) offer(t.str_ShouldAddBass, &Track::ShowBass);
}

}  // namespace fl
