// Percussion tracks: the hit letters of the tablature staff and the Enter toggle of the drum staff.
#include <algorithm>
#include <optional>

#include "document/access.h"
#include "document/beatediting.h"
#include "document/stringnotes.h"
#include "editing/keyboardentry.h"
#include "editing/keycodes.h"

namespace fl {

namespace {

// The hit letter that plays Code on the line: the letters are tried in the order of their character
// codes (F O S X c f o r s t x ~) and the last that plays it is taken; empty when none does.
std::string PercussionLetterOf(const PercussionLine& line, std::int16_t Code) {
  constexpr int kLetterTestOrder[12] = {11, 5, 7, 0, 8, 4, 1, 3, 6, 10, 2, 9};
  const char* letter = "";
  for (int slot : kLetterTestOrder) {
    if (line.DrumNote[static_cast<std::size_t>(slot)] == Code) letter = kHitSymbols[static_cast<std::size_t>(slot)];
  }
  return letter;
}

}  // namespace

void KeyboardEntry::HandlePercussionTabKey(std::int16_t KeyCode, std::int16_t Shift) {
  // Only no modifier and Shift alone do anything; the case of a written letter follows the mask.
  const char* write = nullptr;
  if (Shift == 0) {
    switch (KeyCode) {
      case KeyOfLetter('O'): write = "o"; break;
      case KeyOfLetter('X'): write = "x"; break;
      case KeyOfLetter('R'): write = "r"; break;
      case KeyOfLetter('F'): write = "f"; break;
      case KeyOfLetter('S'): write = "s"; break;
      case KeyOfLetter('C'): write = "c"; break;
      case KeyOfLetter('T'): write = "t"; break;
      case kKeyDelete: write = ""; break;
      case kKeyPadMinus:
      case kKeyPadPlus: StepDuration(KeyCode); return;
      case kKeyPeriod: commands_.mnuChordDotted_Click(); Flag(); return;
      case kKeyBackspace: DeleteBeat(); return;
      default: return;
    }
  } else if (Shift == kMaskShift) {
    switch (KeyCode) {
      case KeyOfLetter('X'): write = "X"; break;
      case KeyOfLetter('O'): write = "O"; break;
      case KeyOfLetter('S'): write = "S"; break;
      case KeyOfLetter('F'): write = "F"; break;
      case KeyOfLetter('R'): write = "~"; break;
      case KeyOfLetter('T'): commands_.mnuChordText_Click(); Flag(); return;
      case kKey0 + 3: commands_.mnuChordXTuplets_Click(0); Flag(); return;
      case kKey0 + 5: commands_.mnuChordXTuplets_Click(1); Flag(); return;
      case kKey0 + 6: commands_.mnuChordXTuplets_Click(2); Flag(); return;
      case kKey0 + 7: commands_.mnuChordXTuplets_Click(3); Flag(); return;
      case kKey0 + 9: commands_.mnuChordXTuplets_Click(4); Flag(); return;
      default: return;
    }
  } else {
    return;
  }
  // Stored as typed, whether or not the line has a drum for the letter.
  WriteCursorFret(write);
}

void KeyboardEntry::ToggleDrumAtCursorRow(std::int16_t KeyCode) {
  if (KeyCode != kKeyEnter) return;
  EditingContext& x = c();
  EditState& e = x.Edit;
  const Track& track = TrackAt(x.Doc, e.CursorTrack);
  const int lines = std::clamp<int>(track.Header.StringCount, 0, kMaxStrings);
  const Beat& beat = BeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat);
  // The hit that plays the row's drum comes off (the last line that has it) ...
  std::optional<int> found;
  for (int s = 0; s < lines; ++s) {
    const auto line = static_cast<std::int16_t>(s);
    if (GetPercussionNote(x.Doc, e.CursorTrack, line, beat.Notes[static_cast<std::size_t>(s)].Fret) == e.CursorDrumRow) {
      found = s;
    }
  }
  if (found) {
    if (beat.Notes[static_cast<std::size_t>(*found)].Fret.empty()) return;  // row 0 matches an empty line
    MutableBeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat).Notes[static_cast<std::size_t>(*found)].Fret.clear();
    commands_.UndoSnapshotDue = true;
    return;
  }
  // ... or goes onto the first free line whose drums hold it.
  for (int s = 0; s < lines; ++s) {
    const auto line = static_cast<std::int16_t>(s);
    if (!beat.Notes[static_cast<std::size_t>(s)].Fret.empty()) continue;
    if (!PercNoteIsOnThisString(x.Doc, e.CursorDrumRow, e.CursorTrack, line)) continue;
    const std::string letter = PercussionLetterOf(track.Header.PercussionLines[static_cast<std::size_t>(s)], e.CursorDrumRow);
    MutableBeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat).Notes[static_cast<std::size_t>(s)].Fret = letter;
    e.CursorString = line;
    commands_.UndoSnapshotDue = true;
    return;
  }
}

}  // namespace fl
