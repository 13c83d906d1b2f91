// The fingering marks and the dynamics of the Note menu. Neither looks at the fret text or at the
// kind of track: an empty string, a dead note and a drum hit take them like a fretted note.
#include <algorithm>

#include "editing/editcommands.h"

namespace fl {

void EditCommands::SetLeftHandFinger(std::int32_t Finger) {
  Note* note = CursorNote();
  if (note == nullptr) return;
  note->LeftFinger = note->LeftFinger == Finger ? 0 : Finger;
}

void EditCommands::SetRightHandFinger(std::int32_t Finger) {
  Note* note = CursorNote();
  if (note == nullptr) return;
  note->RightFinger = note->RightFinger == Finger ? 0 : Finger;
}

void EditCommands::ToggleFinger(bool left, std::int16_t Index) {
  if (!PasswordCorrect()) return;
  if (!HasCursorNote()) return;
  Change([&] {
    const bool chosen = Index >= 0 && Index <= 4;
    if (chosen) left ? SetLeftHandFinger(Index + 1) : SetRightHandFinger(Index + 1);
    return ChangedIf(chosen);
  });
}

void EditCommands::mnuNoteLHFS_Click(std::int16_t Index) { ToggleFinger(true, Index); }
void EditCommands::mnuNoteRHFS_Click(std::int16_t Index) { ToggleFinger(false, Index); }

void EditCommands::mnuNoteVolumes_Click(std::int16_t Index) {
  if (!PasswordCorrect()) return;
  const Note* note = std::as_const(*this).CursorNote();
  if (note == nullptr) return;
  // The items set, never toggle: the note's own dynamic chosen again stores it again.
  const bool chosen = Index >= 0 && Index <= 7 && note->Volume != kVolumeOfItem[Index];
  Change([&] {
    if (chosen) CursorNote()->Volume = kVolumeOfItem[Index];
    AuditionIfTyping();
    return ChangedIf(chosen);
  });
}

void EditCommands::mnuNoteVolumesWholeChord_Click() {
  if (!PasswordCorrect()) return;
  const Beat* beat = std::as_const(*this).CursorBeat();
  const Note* note = std::as_const(*this).CursorNote();
  if (note == nullptr) return;
  const int strings = std::clamp<int>(c_.Doc.Tracks[static_cast<std::size_t>(c_.Edit.CursorTrack)].Header.StringCount, 0,
                                      kMaxStrings);
  const std::int32_t volume = note->Volume;
  bool changed = false;
  for (int s = 0; s < strings; ++s) changed = changed || beat->Notes[static_cast<std::size_t>(s)].Volume != volume;
  Change([&] {
    // Every string of the track takes it, empty ones too; the strings past the track's keep theirs.
    if (changed) {
      Beat& b = *CursorBeat();
      for (int s = 0; s < strings; ++s) b.Notes[static_cast<std::size_t>(s)].Volume = volume;
    }
    return ChangedIf(changed);
  });
}

}  // namespace fl
