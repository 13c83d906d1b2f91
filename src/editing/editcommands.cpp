// The edit lock, what every command shares (undo outside a key, redraw, audition), and the
// commands of the Chord menu.
#include "editing/editcommands.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "document/numbers.h"
#include "document/truth.h"
#include "playback/playqueries.h"

namespace fl {

EditCommands::EditCommands(EditingContext context) : c_(context) {}

bool EditCommands::PasswordCorrect() {
  if (IsTrue(c_.Doc.Info.HasPassword) && !c_.PasswordGiven) {
    c_.Window.ShowPasswordPrompt();
    return c_.PasswordGiven;
  }
  c_.PasswordGiven = true;
  return true;
}

const Beat* EditCommands::CursorBeat() const {
  const EditState& e = c_.Edit;
  if (e.CursorTrack < 0 || static_cast<std::size_t>(e.CursorTrack) >= c_.Doc.Tracks.size()) return nullptr;
  const auto& bars = c_.Doc.Tracks[static_cast<std::size_t>(e.CursorTrack)].Bars;
  if (e.CursorBar < 0 || static_cast<std::size_t>(e.CursorBar) >= bars.size()) return nullptr;
  const auto& beats = bars[static_cast<std::size_t>(e.CursorBar)].Beats();
  if (e.CursorBeat < 0 || static_cast<std::size_t>(e.CursorBeat) >= beats.size()) return nullptr;
  return &beats[static_cast<std::size_t>(e.CursorBeat)];
}

Beat* EditCommands::CursorBeat() {
  // Asked read-only first, so that a cursor outside the song unshares no bar.
  if (std::as_const(*this).CursorBeat() == nullptr) return nullptr;
  const EditState& e = c_.Edit;
  return &c_.Doc.Tracks[static_cast<std::size_t>(e.CursorTrack)]
              .Bars[static_cast<std::size_t>(e.CursorBar)]
              .Beats()[static_cast<std::size_t>(e.CursorBeat)];
}

const Note* EditCommands::CursorNote() const {
  const Beat* beat = CursorBeat();
  const std::int16_t s = c_.Edit.CursorString;
  if (beat == nullptr || s < 0 || s >= kMaxStrings) return nullptr;
  return &beat->Notes[static_cast<std::size_t>(s)];
}

Note* EditCommands::CursorNote() {
  if (std::as_const(*this).CursorNote() == nullptr) return nullptr;
  return &CursorBeat()->Notes[static_cast<std::size_t>(c_.Edit.CursorString)];
}

SongChangeTarget EditCommands::SongTarget() {
  std::function<void(UndoRecord)> store;
  if (c_.Options.UndoLevels > 0) store = [this](UndoRecord step) { c_.Window.StoreUndoStep(std::move(step)); };
  return SongChangeTarget{c_.Doc, c_.Edit, std::move(store), [this] { c_.Window.DrawDocument(); }, {}};
}

bool EditCommands::Change(const std::function<SongChanged()>& change, SongChangeRules rules) {
  // Inside a key the dispatcher keeps the one step of the key, and draws once after it.
  if (InDispatch()) {
    const SongChanged verdict = change();
    return verdict == SongChanged::Yes || verdict == SongChanged::IfDiffers;
  }
  return ChangeSong(SongTarget(), change, rules);
}

void EditCommands::RunWithUndoStep(const std::function<void()>& command) {
  // The window lays the view out and draws by itself.
  Change(
      [&] {
        command();
        return SongChanged::IfDiffers;
      },
      {.Layout = Relayout::Never, .Redraw = false});
}

bool EditCommands::RunDialog(EditDialog dialog, bool guarded) {
  // A window this program does not have opens nothing, and asks nothing first.
  if (!c_.Window.EditDialogAvailable(dialog)) return false;
  if (guarded && !PasswordCorrect()) return false;
  // The window changes the song, lays the view out and redraws by itself.
  RunWithUndoStep([&] { c_.Window.ShowEditDialog(dialog); });
  return true;
}

void EditCommands::Redraw() {
  if (!InDispatch()) c_.Window.DrawDocument();
}

void EditCommands::AuditionCursorBeat() {
  const EditState& e = c_.Edit;
  const Beat* beat = CursorBeat();
  if (beat == nullptr) return;
  try {
    c_.Playback.Audition(c_.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat);
  } catch (const std::exception&) {
    // Nothing is reported of an audition that failed: the edit stands.
  }
  // The stop comes after twice the beat's length at the tempo playback would play it (a song tempo
  // that is no number above 0 plays as 120), and only an audition arms it: every audition ends.
  const double ms = 3750.0 / SongTempoOf(c_.Doc) *
                    GetNumOf64ths(beat->Duration, beat->TupletKind, IsTrue(beat->IsTuplet), IsTrue(beat->Dotted));
  constexpr std::int32_t kLongest = 0x3FFFFFFF;
  const std::int32_t length = std::min(RoundToInt32(ms).value_or(kLongest), kLongest);
  c_.Playback.StopAuditionAfter(length * 2);
}

void EditCommands::AuditionIfTyping() {
  if (c_.Options.PlayNotesWhileTyping) AuditionCursorBeat();
}

// ---- Chord menu ----

void EditCommands::mnuChordDotted_Click() {
  if (!PasswordCorrect()) return;
  if (!HasCursorBeat()) return;
  Change([&] {
    Beat& beat = *CursorBeat();
    beat.Dotted = ToTruth(!IsTrue(beat.Dotted));
    return SongChanged::Yes;
  });
}

void EditCommands::mnuChordText_Click() {
  if (!PasswordCorrect()) return;
  const Beat* beat = std::as_const(*this).CursorBeat();
  if (beat == nullptr) return;
  const std::string text = beat->Text;
  // The dialog wrote the beat, laid the view out and drew it when it was confirmed.
  Change(
      [&] {
        c_.Window.ShowTextDialog(text);
        beat = std::as_const(*this).CursorBeat();
        return ChangedIf(beat != nullptr && beat->Text != text);
      },
      {.Layout = Relayout::Never, .Redraw = false});
}

void EditCommands::SetChordTechnique(std::int32_t Technique) {
  Beat* beat = CursorBeat();
  if (beat == nullptr) return;
  beat->ChordTechnique = static_cast<ChordTechniqueCode>(beat->ChordTechnique != Technique ? Technique : 0);
}

void EditCommands::mnuChordTechniques_Click(std::int16_t Index) {
  if (!PasswordCorrect()) return;
  if (!HasCursorBeat()) return;
  Change([&] {
    const bool chosen = Index >= 0 && Index <= 6;
    if (chosen) SetChordTechnique(Index + 1);
    AuditionIfTyping();
    return ChangedIf(chosen);
  });
}

void EditCommands::ToggleStroke(std::int32_t Stroke) {
  if (!PasswordCorrect()) return;
  if (!HasCursorBeat()) return;
  Change([&] {
    Beat& beat = *CursorBeat();
    beat.Stroke = static_cast<StrokeDirection>(beat.Stroke == Stroke ? 0 : Stroke);
    return SongChanged::Yes;
  });
}

void EditCommands::mnuChordUpStroke_Click() { ToggleStroke(1); }
void EditCommands::mnuChordDownStroke_Click() { ToggleStroke(2); }

void EditCommands::mnuChordChord_Click() {
  if (!PasswordCorrect()) return;
  const Beat* beat = std::as_const(*this).CursorBeat();
  if (beat == nullptr) return;
  if (!IsTrue(beat->HasChord)) {
    // The chord manager puts the chord the user picks into the beat itself.
    c_.Window.ShowChordManagerSearch();
    return;
  }
  Change([&] {
    // The diagram's fields stay; they are no longer shown.
    CursorBeat()->HasChord = kFalse;
    return SongChanged::Yes;
  });
}

void EditCommands::ToggleTuplet(std::int32_t Kind) {
  Beat* beat = CursorBeat();
  if (beat == nullptr) return;
  if (beat->TupletKind == Kind && IsTrue(beat->IsTuplet)) {
    beat->IsTuplet = kFalse;  // the kind stays, for a later choice of the same item
  } else {
    beat->IsTuplet = kTrue;
    beat->TupletKind = Kind;
  }
}

void EditCommands::mnuChordXTuplets_Click(std::int16_t Index) {
  if (!PasswordCorrect()) return;
  if (!HasCursorBeat()) return;
  Change([&] {
    const bool chosen = Index >= 0 && Index <= 8;
    if (chosen) ToggleTuplet(Index);
    return ChangedIf(chosen);
  });
}

}  // namespace fl
