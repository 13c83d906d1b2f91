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

std::optional<UndoRecord> EditCommands::TakeStep() const {
  if (InDispatch() || c_.Options.UndoLevels <= 0) return std::nullopt;
  UndoRecord step;
  step.Snapshot = c_.Doc;
  step.CursorDrumRow = c_.Edit.CursorDrumRow;
  step.CursorString = c_.Edit.CursorString;
  step.CursorBeat = c_.Edit.CursorBeat;
  step.CursorBar = c_.Edit.CursorBar;
  step.CursorTrack = c_.Edit.CursorTrack;
  return step;
}

void EditCommands::Done(std::optional<UndoRecord>& before, bool changed, bool relayout) {
  if (!changed || InDispatch()) return;
  // A changed beat may change its bar's width: the pages are laid out anew at the redraw.
  if (relayout) c_.Edit.RelayoutNeeded = 1;
  if (before) c_.Window.StoreUndoStep(std::move(*before));
  before.reset();
}

bool SameSong(const Document& a, const Document& b) {
  if (a.LinkAddress != b.LinkAddress || a.LinkText != b.LinkText || !(a.Info == b.Info) || a.BarInfos != b.BarInfos ||
      a.Tracks.size() != b.Tracks.size()) {
    return false;
  }
  for (std::size_t t = 0; t < a.Tracks.size(); ++t) {
    const Track& x = a.Tracks[t];
    const Track& y = b.Tracks[t];
    if (!(x.Header == y.Header) || x.ShowTreble != y.ShowTreble || x.ShowBass != y.ShowBass || x.ShowTab != y.ShowTab ||
        x.IsPercussion != y.IsPercussion || x.Bars.size() != y.Bars.size()) {
      return false;
    }
    for (std::size_t k = 0; k < x.Bars.size(); ++k) {
      // A bar an undo step still shares is the same without a look inside it.
      if (!x.Bars[k].SharesContentWith(y.Bars[k]) && !(x.Bars[k].Content() == y.Bars[k].Content())) return false;
    }
  }
  return true;
}

bool EditCommands::ChangedSince(const std::optional<UndoRecord>& before) const {
  return !before || !SameSong(before->Snapshot, c_.Doc);
}

void EditCommands::KeepStepIfChanged(std::optional<UndoRecord>& before) {
  if (!before || SameSong(before->Snapshot, c_.Doc)) return;
  c_.Window.StoreUndoStep(std::move(*before));
  before.reset();
}

void EditCommands::RunWithUndoStep(const std::function<void()>& command) {
  auto before = TakeStep();
  command();
  KeepStepIfChanged(before);
}

bool EditCommands::RunDialog(EditDialog dialog, bool guarded) {
  // A window this program does not have opens nothing, and asks nothing first.
  if (!c_.Window.EditDialogAvailable(dialog)) return false;
  if (guarded && !PasswordCorrect()) return false;
  auto before = TakeStep();
  // The window changes the song, lays the view out and redraws by itself.
  c_.Window.ShowEditDialog(dialog);
  KeepStepIfChanged(before);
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
  auto before = TakeStep();
  Beat& beat = *CursorBeat();
  beat.Dotted = ToTruth(!IsTrue(beat.Dotted));
  Done(before, true);
  Redraw();
}

void EditCommands::mnuChordText_Click() {
  if (!PasswordCorrect()) return;
  const Beat* beat = std::as_const(*this).CursorBeat();
  if (beat == nullptr) return;
  auto before = TakeStep();
  const std::string text = beat->Text;
  c_.Window.ShowTextDialog(text);
  // The dialog wrote the beat, laid the view out and drew it when it was confirmed.
  beat = std::as_const(*this).CursorBeat();
  Done(before, beat != nullptr && beat->Text != text, false);
}

void EditCommands::SetChordTechnique(std::int32_t Technique) {
  Beat* beat = CursorBeat();
  if (beat == nullptr) return;
  beat->ChordTechnique = beat->ChordTechnique != Technique ? Technique : 0;
}

void EditCommands::mnuChordTechniques_Click(std::int16_t Index) {
  if (!PasswordCorrect()) return;
  if (!HasCursorBeat()) return;
  auto before = TakeStep();
  const bool chosen = Index >= 0 && Index <= 6;
  if (chosen) SetChordTechnique(Index + 1);
  Done(before, chosen);
  AuditionIfTyping();
  Redraw();
}

void EditCommands::ToggleStroke(std::int32_t Stroke) {
  if (!PasswordCorrect()) return;
  if (!HasCursorBeat()) return;
  auto before = TakeStep();
  Beat& beat = *CursorBeat();
  beat.Stroke = beat.Stroke == Stroke ? 0 : Stroke;
  Done(before, true);
  Redraw();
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
  auto before = TakeStep();
  // The diagram's fields stay; they are no longer shown.
  CursorBeat()->HasChord = kFalse;
  Done(before, true);
  Redraw();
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
  auto before = TakeStep();
  const bool chosen = Index >= 0 && Index <= 8;
  if (chosen) ToggleTuplet(Index);
  Done(before, chosen);
  Redraw();
}

}  // namespace fl
