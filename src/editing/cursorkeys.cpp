// The arrow keys, which move the cursor over strings, pitch rows, drum rows, beats and bars, and
// the space bar, which plays and stops.
#include <algorithm>
#include <utility>

#include "document/access.h"
#include "document/barlength.h"
#include "document/songlists.h"
#include "document/stringnotes.h"
#include "document/truth.h"
#include "editing/keyboardentry.h"
#include "editing/keycodes.h"

namespace fl {

// Only Space acts. While playing it stops, whatever the modifiers; otherwise Shift alone (exactly
// kMaskShift) plays from the cursor, and any other state plays from the start.
void KeyboardEntry::HandlePlaybackKey(std::int16_t KeyCode, std::int16_t Shift) {
  if (KeyCode != kKeySpace) return;
  EditingContext& x = c();
  if (x.Playback.IsPlaying()) {
    x.Window.StopTab();
  } else if (Shift == kMaskShift) {
    x.Window.mnuSoundPlayFromHere_Click();
  } else {
    x.Window.mnuSoundPlayFromStart_Click();
  }
}

// Steps through kDrumRowOrder and wraps from its last row to its first; a row that is not in the
// order stays as it is.
void KeyboardEntry::NextPercussionLine() {
  std::int16_t& row = c().Edit.CursorDrumRow;
  const auto at = std::find(kDrumRowOrder.begin(), kDrumRowOrder.end(), row);
  if (at == kDrumRowOrder.end()) return;
  row = std::next(at) == kDrumRowOrder.end() ? kDrumRowOrder.front() : *std::next(at);
}

void KeyboardEntry::PreviousPercussionLine() {
  std::int16_t& row = c().Edit.CursorDrumRow;
  const auto at = std::find(kDrumRowOrder.begin(), kDrumRowOrder.end(), row);
  if (at == kDrumRowOrder.end()) return;
  row = at == kDrumRowOrder.begin() ? kDrumRowOrder.back() : *std::prev(at);
}

// Only the length fields and the chord are touched; the notes and other fields of Target keep
// their values.
void KeyboardEntry::CopyBeatLength(const Beat& Source, Beat& Target) {
  Target.Duration = Source.Duration;
  Target.IsTuplet = Source.IsTuplet;
  Target.TupletKind = Source.TupletKind;
  Target.Dotted = Source.Dotted;
  // A beat that is added takes the length of the beat left, never its chord diagram.
  if (Target.Chord.hasValue()) {  // an empty box already reads as no name and fret 0
    Target.Chord.mut().Name.clear();
    Target.Chord.mut().MinFret = 0;
  }
  Target.HasChord = kFalse;
}

// The cursor beat equals NumberOfBeats at the bar's last beat, so that value is the last index.
// Only there does the bar's fill decide: an exact bar moves on to the next bar, first appending
// one when this is the last bar; an overfull bar shows an error and the cursor stays; an underfull
// bar gets a beat with the left beat's length, and the cursor steps onto it.
void KeyboardEntry::CursorRight() {
  EditingContext& x = c();
  EditState& e = x.Edit;
  const std::int16_t last = NumberOfBeats(x.Doc, e.CursorTrack, e.CursorBar);
  if (e.CursorBeat != last) {
    e.CursorBeat = static_cast<std::int16_t>(e.CursorBeat + 1);
    return;
  }
  // A copy, so its length can still be read after AppendBar or ResizeBeats change the beats.
  const Beat left = BeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat);
  switch (BarFillStatus(x.Doc, e.CursorTrack, e.CursorBar)) {
    case kBarExact:
      if (e.CursorBar == NumberOfBars(x.Doc, e.CursorTrack)) {
        AppendBar(x.Doc, e);
        CopyBeatLength(left, MutableBeatAt(x.Doc, e.CursorTrack, static_cast<std::int16_t>(e.CursorBar + 1), 0));
        Flag();
      }
      e.CursorBeat = 0;
      e.CursorBar = static_cast<std::int16_t>(e.CursorBar + 1);
      break;
    case kBarOverfull:
      x.Ask.message(x.Texts.str_CompleteMeFirst, x.Texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
      break;
    default:
      ResizeBeats(x.Doc, e, e.CursorTrack, e.CursorBar, static_cast<std::int16_t>(last + 1));
      CopyBeatLength(left, MutableBeatAt(x.Doc, e.CursorTrack, e.CursorBar, static_cast<std::int16_t>(last + 1)));
      e.CursorBeat = static_cast<std::int16_t>(e.CursorBeat + 1);
      Flag();
      break;
  }
}

// Space is handled first and then falls to the default case, so it moves nothing. With any
// modifier only Up and Down act, as note shifts, and only on a pitched track.
void KeyboardEntry::HandleCursorKey(std::int16_t KeyCode, std::int16_t Shift) {
  HandlePlaybackKey(KeyCode, Shift);
  EditingContext& x = c();
  EditState& e = x.Edit;
  const Track& track = TrackAt(x.Doc, e.CursorTrack);
  const bool percussion = IsTrue(track.IsPercussion);

  if (Shift != 0) {
    if (percussion) return;
    if (KeyCode == kKeyUp) {
      commands_.mnuNoteShiftUp_Click();
      Flag();
    } else if (KeyCode == kKeyDown) {
      commands_.mnuNoteShiftDown_Click();
      Flag();
    }
    return;
  }

  // Clamped to 1..kMaxStrings so the wrapping below stays within the string slots even for a
  // header of 0 strings.
  const std::int16_t strings = std::clamp<std::int16_t>(track.Header.StringCount, 1, kMaxStrings);
  switch (KeyCode) {
    case kKeyUp:
    case kKeyDown: {
      const bool up = KeyCode == kKeyUp;
      if (e.CursorInTab == 1) {
        // Strings wrap: with 6 strings, Up on string 0 goes to 5, and Down on 5 goes to 0.
        if (up) e.CursorString = static_cast<std::int16_t>(e.CursorString <= 0 ? strings - 1 : e.CursorString - 1);
        else e.CursorString = static_cast<std::int16_t>(e.CursorString < strings - 1 ? e.CursorString + 1 : 0);
      } else if (percussion) {
        if (up) PreviousPercussionLine();
        else NextPercussionLine();
      } else {
        // The rows of the standard open strings, whatever the track's tuning and capo.
        const std::int16_t low = *GetDefaultStringNote(static_cast<std::int16_t>(strings - 1));
        const std::int16_t high = static_cast<std::int16_t>(*GetDefaultStringNote(0) + 29);
        std::int16_t& row = e.CursorDrumRow;
        // Rows wrap between the lowest string's open note and 29 frets above the highest string's
        // open note.
        if (up) row = row < high ? static_cast<std::int16_t>(row + 1) : low;
        else row = row > low ? static_cast<std::int16_t>(row - 1) : high;
      }
      break;
    }
    case kKeyLeft:
      // Left from the first beat goes to the last beat of the previous bar; on bar 0 it stays.
      if (e.CursorBeat != 0) {
        e.CursorBeat = static_cast<std::int16_t>(e.CursorBeat - 1);
      } else if (e.CursorBar > 0) {
        e.CursorBar = static_cast<std::int16_t>(e.CursorBar - 1);
        e.CursorBeat = NumberOfBeats(x.Doc, e.CursorTrack, e.CursorBar);
      }
      break;
    case kKeyRight:
      CursorRight();
      break;
    default:
      break;
  }
}

}  // namespace fl
