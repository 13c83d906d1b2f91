// The letter shortcuts of tablature tracks: single keys for the most used Note and Chord commands,
// the beat's length on the keypad's minus and plus, and R for a copy of the previous beat.
#include <algorithm>
#include <optional>

#include "document/access.h"
#include "document/notequeries.h"
#include "document/numbers.h"
#include "document/pitch.h"
#include "document/songlists.h"
#include "editing/keyboardentry.h"
#include "editing/keycodes.h"

namespace fl {

void KeyboardEntry::CopyPreviousBeat() {
  EditingContext& x = c();
  const EditState& e = x.Edit;
  Beat previous;
  if (e.CursorBeat > 0) {
    previous = BeatAt(x.Doc, e.CursorTrack, e.CursorBar, static_cast<std::int16_t>(e.CursorBeat - 1));
  } else if (e.CursorBar > 0) {
    const auto bar = static_cast<std::int16_t>(e.CursorBar - 1);
    previous = BeatAt(x.Doc, e.CursorTrack, bar, NumberOfBeats(x.Doc, e.CursorTrack, bar));
  } else {
    return;
  }
  Beat& beat = MutableBeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat);
  // The copy takes every field but the go-to point: a point's name belongs to one beat only, so the
  // cursor beat keeps its own (or none).
  previous.GotoPoint = beat.GotoPoint;
  beat = std::move(previous);
  Flag();
}

void KeyboardEntry::HandleLetterShortcut(std::int16_t KeyCode, std::int16_t Shift, bool FindStringByPitch) {
  EditingContext& x = c();
  EditState& e = x.Edit;
  const Beat& beat = BeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat);

  // The note under the cursor: the cursor string's, or in the notation staff the first string that
  // sounds the cursor row.
  std::optional<std::int16_t> under;
  if (!FindStringByPitch) {
    if (e.CursorString >= 0 && e.CursorString < kMaxStrings) under = e.CursorString;
  } else {
    const int strings = std::clamp<int>(TrackAt(x.Doc, e.CursorTrack).Header.StringCount, 0, kMaxStrings);
    for (int s = 0; s < strings && !under; ++s) {
      const auto pitch = NotePitchValue(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat, static_cast<std::int16_t>(s));
      if (pitch && *pitch == e.CursorDrumRow) under = static_cast<std::int16_t>(s);
    }
  }

  if (Shift == 0 && under && !beat.Notes[static_cast<std::size_t>(*under)].Fret.empty()) {
    const char key = static_cast<char>(KeyCode);
    if (key == 'B' || key == 'H' || key == 'S' || key == 'G') {
      // The note commands work on the cursor string: in the notation staff the cursor goes to the
      // string that sounds the row, so that the command edits the note the key was tested on.
      e.CursorString = *under;
      if (key == 'B') commands_.mnuNoteEffectsBend_Click();
      else if (key == 'H') commands_.mnuNoteEffectsTechniques_Click(9);  // Hammer On / Pull Off
      else if (key == 'S') commands_.mnuNoteEffectsTechniques_Click(6);  // Legato Slide
      else commands_.mnuNoteEffectsGhostNote_Click();
      Flag();
      return;
    }
  }
  if (Shift == 0 && !BeatIsEmpty(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat)) {
    switch (KeyCode) {
      case KeyOfLetter('T'): commands_.mnuChordTechniques_Click(3); Flag(); return;  // Tapping
      case KeyOfLetter('V'): commands_.mnuChordTechniques_Click(0); Flag(); return;  // Vibrato
      case KeyOfLetter('U'): commands_.mnuChordUpStroke_Click(); Flag(); return;
      case KeyOfLetter('D'): commands_.mnuChordDownStroke_Click(); Flag(); return;
      default: break;
    }
  }
  if (Shift == 0) {
    switch (KeyCode) {
      case KeyOfLetter('C'): commands_.mnuChordChord_Click(); Flag(); return;
      case KeyOfLetter('L'): commands_.mnuNoteLinkNote_Click(); Flag(); return;
      case kKeyPadMinus:
      case kKeyPadPlus: StepDuration(KeyCode); return;
      case kKeyPeriod: commands_.mnuChordDotted_Click(); Flag(); return;
      case KeyOfLetter('R'): CopyPreviousBeat(); return;
      default: return;
    }
  }
  if (Shift != kMaskShift) return;
  switch (KeyCode) {
    case kKeyPadMinus: commands_.mnuNoteDown_Click(); Flag(); return;
    case kKeyPadPlus: commands_.mnuNoteUp_Click(); Flag(); return;
    case KeyOfLetter('R'): commands_.mnuNoteEffectsLetRing_Click(); Flag(); return;
    case KeyOfLetter('M'): if (MoveBeatRight()) Flag(); return;
    case KeyOfLetter('N'): if (MoveBeatLeft()) Flag(); return;
    case KeyOfLetter('O'): if (ShiftBeatsRight()) Flag(); return;
    case KeyOfLetter('T'): commands_.mnuChordText_Click(); Flag(); return;
    case kKey0 + 3: commands_.mnuChordXTuplets_Click(0); Flag(); return;
    case kKey0 + 5: commands_.mnuChordXTuplets_Click(1); Flag(); return;
    case kKey0 + 6: commands_.mnuChordXTuplets_Click(2); Flag(); return;
    case kKey0 + 7: commands_.mnuChordXTuplets_Click(3); Flag(); return;
    case kKey0 + 9: commands_.mnuChordXTuplets_Click(4); Flag(); return;
    default: return;
  }
}

}  // namespace fl
