// The commands of the Note menu: beats inserted and deleted, the tie, the fret a semitone up or
// down, the note moved to the neighbouring string, and the note's effects.
#include <utility>

#include "document/access.h"
#include "document/barlength.h"
#include "document/beatediting.h"
#include "document/numbers.h"
#include "document/songlists.h"
#include "document/transpose.h"
#include "document/truth.h"
#include "editing/editcommands.h"

namespace fl {

void EditCommands::mnuNoteInsertBeat_Click() {
  if (!PasswordCorrect()) return;
  // Asked for before the fill test: a refused insertion leaves the request standing.
  UndoSnapshotDue = true;
  if (!HasCursorBeat()) return;
  EditState& e = c_.Edit;
  if (BarFillStatus(c_.Doc, e.CursorTrack, e.CursorBar) > kBarUnderfull) {
    c_.Ask.message(c_.Texts.str_BarIsFull, c_.Texts.str_Error, PromptButtons::OK, PromptIcon::Exclamation);
    return;
  }
  Change([&] {
    InsertBeat(c_.Doc, e, e.CursorTrack, e.CursorBar, e.CursorBeat);
    // The beat that stood here moved one place on with its go-to point; a name in two beats would
    // make the point ambiguous, so the new empty beat carries none.
    CursorBeat()->GotoPoint.reset();
    return SongChanged::Yes;
  });
}

void EditCommands::mnuNoteDeleteBeat_Click() {
  if (!PasswordCorrect()) return;
  UndoSnapshotDue = true;
  if (!HasCursorBeat()) return;
  EditState& e = c_.Edit;
  Change([&] {
    bool changed = true;
    if (e.CursorBeat == NumberOfBeats(c_.Doc, e.CursorTrack, e.CursorBar)) {
      // The only beat of the first bar stays.
      changed = e.CursorBeat > 0 || e.CursorBar > 0;
      DeleteLastBeat(c_.Doc, e, e.CursorTrack, e.CursorBar);
      const std::int16_t last = NumberOfBeats(c_.Doc, e.CursorTrack, e.CursorBar);
      if (e.CursorBeat > last) e.CursorBeat = last;
    } else {
      DeleteBeat(c_.Doc, e, e.CursorTrack, e.CursorBar, e.CursorBeat);
    }
    return ChangedIf(changed);
  });
}

void EditCommands::mnuNoteLinkNote_Click() {
  if (!PasswordCorrect()) return;
  if (!HasCursorNote()) return;
  Change([&] {
    Note& note = *CursorNote();
    note.Tie = ToTruth(!IsTrue(note.Tie));
    return SongChanged::Yes;
  });
}

void EditCommands::mnuNoteUp_Click() {
  if (!PasswordCorrect()) return;
  const Note* note = std::as_const(*this).CursorNote();
  if (note == nullptr) return;
  const std::optional<double> fret = ParseNumber(note->Fret);
  if (!fret) return;  // no note, a dead note or a hit symbol: nothing, not even a redraw
  Change([&] {
    const bool raised = *fret < kMaxFret;
    if (raised) CursorNote()->Fret = FormatNumber(*fret + 1);
    return ChangedIf(raised);
  });
}

void EditCommands::mnuNoteDown_Click() {
  if (!PasswordCorrect()) return;
  const Note* note = std::as_const(*this).CursorNote();
  if (note == nullptr) return;
  const std::optional<double> fret = ParseNumber(note->Fret);
  if (!fret) return;
  Change([&] {
    const bool lowered = *fret > 0;
    if (lowered) CursorNote()->Fret = FormatNumber(*fret - 1);
    return ChangedIf(lowered);
  });
}

void EditCommands::mnuNoteShiftUp_Click() {
  if (!PasswordCorrect()) return;
  if (!HasCursorNote()) return;
  EditState& e = c_.Edit;
  Change([&] {
    // The cursor follows the note, also when only the cursor could move.
    return ChangedIf(!ShiftNoteUp(c_.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat, e.CursorString).empty());
  });
}

void EditCommands::mnuNoteShiftDown_Click() {
  if (!PasswordCorrect()) return;
  if (!HasCursorNote()) return;
  EditState& e = c_.Edit;
  Change([&] {
    return ChangedIf(!ShiftNoteDown(c_.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat, e.CursorString).empty());
  });
}

void EditCommands::mnuNoteEffectsGhostNote_Click() {
  if (!PasswordCorrect()) return;
  if (!HasCursorNote()) return;
  Change([&] {
    Note& note = *CursorNote();
    note.Ghost = ToTruth(!IsTrue(note.Ghost));
    return SongChanged::Yes;
  });
}

void EditCommands::mnuNoteEffectsBend_Click() {
  if (!PasswordCorrect()) return;
  const Note* note = std::as_const(*this).CursorNote();
  if (note == nullptr) return;
  const Note was = *note;
  // The editor wrote the note and drew the view itself.
  Change(
      [&] {
        c_.Window.ShowBendEditor();
        note = std::as_const(*this).CursorNote();
        return ChangedIf(note == nullptr || !(*note == was));
      },
      {.Layout = Relayout::Never, .Redraw = false});
}

void EditCommands::ToggleExclusiveFlag(bool accent) {
  if (!PasswordCorrect()) return;
  if (!HasCursorNote()) return;
  Change([&] {
    Note& note = *CursorNote();
    TruthValue& flag = accent ? note.Accent : note.LetRing;
    TruthValue& other = accent ? note.LetRing : note.Accent;
    flag = ToTruth(!IsTrue(flag));
    // Accent, let ring and a harmonic exclude each other; switching one off brings nothing back.
    if (IsTrue(flag)) {
      other = kFalse;
      note.Harmonic = 0;
    }
    AuditionIfTyping();
    return SongChanged::Yes;
  });
}

void EditCommands::mnuNoteEffectsAccentuate_Click() { ToggleExclusiveFlag(true); }
void EditCommands::mnuNoteEffectsLetRing_Click() { ToggleExclusiveFlag(false); }

void EditCommands::SetHarmonic(std::int32_t Kind) {
  Note* note = CursorNote();
  if (note == nullptr) return;
  note->Harmonic = note->Harmonic != Kind ? Kind : 0;
}

void EditCommands::SetNoteTechnique(std::int32_t Technique) {
  Note* note = CursorNote();
  if (note == nullptr) return;
  if (note->Technique != Technique) {
    note->Technique = Technique;
    // Only the presence flags go off: the trill, bend and grace records keep their contents.
    note->HasTrill = kFalse;
    note->HasBend = kFalse;
    note->HasGrace = kFalse;
  } else {
    note->Technique = 0;
  }
}

void EditCommands::mnuNoteEffectsHarmonics_Click(std::int16_t Index) {
  if (!PasswordCorrect()) return;
  if (!HasCursorNote()) return;
  Change([&] {
    const bool chosen = Index >= 0 && Index <= 6;
    if (chosen) {
      SetHarmonic(Index + 1);
      Note& note = *CursorNote();
      if (note.Harmonic != 0) {
        note.LetRing = kFalse;
        note.Accent = kFalse;
      }
    }
    AuditionIfTyping();
    return ChangedIf(chosen);
  });
}

void EditCommands::mnuNoteEffectsTechniques_Click(std::int16_t Index) {
  if (!PasswordCorrect()) return;
  if (!HasCursorNote()) return;
  Change([&] {
    const bool chosen = Index >= 0 && Index <= 9;
    if (chosen) SetNoteTechnique(kTechniqueOfItem[Index]);
    AuditionIfTyping();
    return ChangedIf(chosen);
  });
}

}  // namespace fl
