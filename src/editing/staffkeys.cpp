// The keys of the tablature staff (frets by digits, dead notes, clearing), of the notation staff
// and of the drum staff; most of them run the Note or Chord menu's command.
#include <algorithm>

#include "document/access.h"
#include "document/beatediting.h"
#include "document/notequeries.h"
#include "document/truth.h"
#include "editing/keyboardentry.h"
#include "editing/keycodes.h"

namespace fl {

namespace {

// The note's effects that Delete switches off. The tie, the volume and the grace, trill and bend
// records stay: a fret typed later on the string is still tied.
void ClearNoteEffects(Note& note) {
  note.Accent = kFalse;
  note.Ghost = kFalse;
  note.Harmonic = 0;
  note.HasBend = kFalse;
  note.HasGrace = kFalse;
  note.HasTrill = kFalse;
  note.LeftFinger = 0;
  note.LetRing = kFalse;
  note.RightFinger = 0;
  note.Technique = 0;
}

}  // namespace

void KeyboardEntry::DeleteBeat() {
  commands_.mnuNoteDeleteBeat_Click();
  Flag();
}

void KeyboardEntry::InsertBeat() {
  commands_.mnuNoteInsertBeat_Click();
  Flag();
}

void KeyboardEntry::WriteCursorFret(const char* text) {
  const EditState& e = c().Edit;
  CheckStringIndex(e.CursorString);
  MutableBeatAt(c().Doc, e.CursorTrack, e.CursorBar, e.CursorBeat).Notes[static_cast<std::size_t>(e.CursorString)].Fret =
      text;
  Flag();
}

bool KeyboardEntry::StepDuration(std::int16_t KeyCode) {
  EditingContext& x = c();
  const EditState& e = x.Edit;
  const std::int32_t duration = BeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat).Duration;
  // The guards are these two alone: a code outside 0..6 read from a file still steps.
  if (KeyCode == kKeyPadMinus && duration != 6) {
    SetBeatDuration(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat, duration + 1);
  } else if (KeyCode == kKeyPadPlus && duration > 0) {
    SetBeatDuration(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat, duration - 1);
  } else {
    return false;
  }
  Flag();
  return true;
}

void KeyboardEntry::EnterFretDigit(const std::string& Digit) {
  const EditState& e = c().Edit;
  CheckStringIndex(e.CursorString);
  std::string& fret =
      MutableBeatAt(c().Doc, e.CursorTrack, e.CursorBar, e.CursorBeat).Notes[static_cast<std::size_t>(e.CursorString)].Fret;
  const bool digit = Digit.size() == 1 && Digit[0] >= '0' && Digit[0] <= '9';
  // Only the text decides: no timer, no memory of the keys before.
  if (fret == "1" || fret == "2") {
    if (digit) fret += Digit;
  } else {
    fret = Digit;
  }
  Flag();
}

void KeyboardEntry::HandleTabStaffKey(std::int16_t KeyCode, std::int16_t Shift) {
  if (Shift != 0) {
    if (KeyCode == kKeyDelete) DeleteBeat();
    else if (KeyCode == kKeyInsert) InsertBeat();
    return;
  }
  if (KeyCode == kKeyBackspace) {
    DeleteBeat();
  } else if (KeyCode >= kKey0 && KeyCode <= kKey9) {
    EnterFretDigit(std::string(1, static_cast<char>(KeyCode)));
  } else if (KeyCode == KeyOfLetter('X')) {
    WriteCursorFret("x");
  } else if (KeyCode == kKeyDelete) {
    EditingContext& x = c();
    const EditState& e = x.Edit;
    CheckStringIndex(e.CursorString);
    const bool rest = BeatIsEmpty(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat);
    const int strings = std::clamp<int>(TrackAt(x.Doc, e.CursorTrack).Header.StringCount, 0, kMaxStrings);
    Beat& beat = MutableBeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat);
    if (rest) {
      // A second Delete on a beat left without notes makes it a plain rest.
      for (int s = 0; s < strings; ++s) ClearNoteEffects(beat.Notes[static_cast<std::size_t>(s)]);
      beat.HasTremoloBar = kFalse;
      beat.Stroke = kStrokeNone;
      beat.ChordTechnique = kNoChordTechnique;
    } else {
      ClearNoteEffects(beat.Notes[static_cast<std::size_t>(e.CursorString)]);
    }
    beat.Notes[static_cast<std::size_t>(e.CursorString)].Fret.clear();
    Flag();
  }
}

void KeyboardEntry::HandleNotationStaffKey(std::int16_t KeyCode, std::int16_t Shift) {
  if (Shift == kMaskShift) {
    if (KeyCode == kKeyDelete) DeleteBeat();
    else if (KeyCode == kKeyInsert) InsertBeat();
    else HandleLetterShortcut(KeyCode, Shift, true);
    return;
  }
  // X writes on the cursor string, not on the note that sounds the row.
  if (KeyCode == kKeyBackspace) DeleteBeat();
  else if (KeyCode == KeyOfLetter('X')) WriteCursorFret("x");
  else HandleLetterShortcut(KeyCode, Shift, true);
}

void KeyboardEntry::HandleDrumStaffKey(std::int16_t KeyCode, std::int16_t Shift) {
  // The tests run in this order, which settles every combination of key and mask.
  if (Shift == kMaskShift) {
    if (KeyCode == kKeyDelete) {
      DeleteBeat();
      return;
    }
    if (KeyCode == kKeyInsert) {
      InsertBeat();
      return;
    }
  } else {
    if (KeyCode == kKeyBackspace) {
      DeleteBeat();
      return;
    }
    if (KeyCode == KeyOfLetter('X')) {
      WriteCursorFret("x");
      return;
    }
    if (Shift != 0) return;
    EditingContext& x = c();
    const EditState& e = x.Edit;
    if (KeyCode == KeyOfLetter('G')) {
      CheckStringIndex(e.CursorString);
      const Beat& beat = BeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat);
      if (beat.Notes[static_cast<std::size_t>(e.CursorString)].Fret.empty()) return;
      commands_.mnuNoteEffectsGhostNote_Click();
      Flag();
    } else if (KeyCode == KeyOfLetter('L')) {
      commands_.mnuNoteLinkNote_Click();
      Flag();
    } else if (KeyCode == kKeyPadMinus || KeyCode == kKeyPadPlus) {
      StepDuration(KeyCode);
    } else if (KeyCode == kKeyPeriod) {
      commands_.mnuChordDotted_Click();
      Flag();
    }
    return;
  }

  // Shift alone.
  switch (KeyCode) {
    case KeyOfLetter('T'): commands_.mnuChordText_Click(); Flag(); return;
    case kKey0 + 3: commands_.mnuChordXTuplets_Click(0); Flag(); return;
    case kKey0 + 5: commands_.mnuChordXTuplets_Click(1); Flag(); return;
    case kKey0 + 6: commands_.mnuChordXTuplets_Click(2); Flag(); return;
    case kKey0 + 7: commands_.mnuChordXTuplets_Click(3); Flag(); return;
    case kKey0 + 9: commands_.mnuChordXTuplets_Click(4); Flag(); return;
    default: break;
  }
  if (KeyCode == KeyOfLetter('M') && MoveBeatRight()) Flag();
  if (KeyCode == KeyOfLetter('N') && MoveBeatLeft()) Flag();
  if (KeyCode == KeyOfLetter('O') && ShiftBeatsRight()) Flag();
}

}  // namespace fl
