// The Operations menu's commands on the cursor track: note settings and transposing (their
// windows), removing the rests, the report of the cursor bar's fill, and the capo check.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "document/beatediting.h"
#include "document/notequeries.h"
#include "document/numbers.h"
#include "document/songlists.h"
#include "document/truth.h"
#include "editing/editcommands.h"

namespace fl {

namespace {

// Every note of the track's strings, in song order, whose fret text is a number; the callback
// gives the new value, or nothing to leave the text. A bar is unshared from the undo step only when
// one of its frets changes.
void RewriteTrackFrets(Track& track, const std::function<std::optional<double>(double)>& rewrite) {
  const int strings = std::clamp<int>(track.Header.StringCount, 0, kMaxStrings);
  for (Bar& bar : track.Bars) {
    const std::vector<Beat>& read = std::as_const(bar).Beats();
    for (std::size_t k = 0; k < read.size(); ++k) {
      for (int s = 0; s < strings; ++s) {
        const std::optional<double> fret = ParseNumber(read[k].Notes[static_cast<std::size_t>(s)].Fret);
        if (!fret) continue;
        const std::optional<double> value = rewrite(*fret);
        if (!value) continue;
        const Note note = read[k].Notes[static_cast<std::size_t>(s)];
        // The grace note and the trill sound over the capo too: their frets move with the note's,
        // so that every note keeps its pitch.
        const double shift = *value - *fret;
        Note& written = bar.Beats()[k].Notes[static_cast<std::size_t>(s)];
        written.Fret = FormatNumber(*value);
        if (IsTrue(note.HasGrace)) {
          if (const std::optional<double> grace = ParseNumber(note.Grace->Fret)) written.Grace.mut().Fret = FormatNumber(*grace + shift);
        }
        if (IsTrue(note.HasTrill)) {
          const double trill = static_cast<double>(note.Trill.Fret) + shift;
          if (trill >= 0 && trill <= std::numeric_limits<std::int16_t>::max()) written.Trill.Fret = static_cast<std::int16_t>(trill);
        }
      }
    }
  }
}

// The lowest fret of the track's grace notes and trills on its fretted notes; 30 when none.
double LowestEffectFret(const Track& track) {
  double lowest = 30;
  const int strings = std::clamp<int>(track.Header.StringCount, 0, kMaxStrings);
  for (const Bar& bar : track.Bars) {
    for (const Beat& beat : bar.Beats()) {
      for (int s = 0; s < strings; ++s) {
        const Note& note = beat.Notes[static_cast<std::size_t>(s)];
        if (!ParseNumber(note.Fret)) continue;
        if (IsTrue(note.HasGrace)) {
          if (const std::optional<double> grace = ParseNumber(note.Grace->Fret)) lowest = std::min(lowest, *grace);
        }
        if (IsTrue(note.HasTrill)) lowest = std::min(lowest, static_cast<double>(note.Trill.Fret));
      }
    }
  }
  return lowest;
}

}  // namespace

void EditCommands::mnuOperationsBatchMute_Click() { RunDialog(EditDialog::NoteSettings); }
void EditCommands::mnuOperationsTranspose_Click() { RunDialog(EditDialog::Transpose); }

// Only a report: no lock, no change.
void EditCommands::mnuOperationsCheckBar_Click() { c_.Window.ShowBarFillReport(); }

void EditCommands::mnuRemoveAllRests_Click() {
  if (!PasswordCorrect()) return;
  const frmMainMessages& t = c_.Texts;
  if (c_.Ask.message(t.str_ConfirmRemoveRests, t.str_RemoveAllRests, PromptButtons::YesNo, PromptIcon::Question) !=
      PromptAnswer::Yes) {
    return;
  }
  EditState& e = c_.Edit;
  if (e.CursorTrack < 0 || static_cast<std::size_t>(e.CursorTrack) >= c_.Doc.Tracks.size()) return;
  Change([&] {
    // One pass on the window thread: nothing else can change the song meanwhile.
    const std::int32_t lastBar = NumberOfBars(c_.Doc, e.CursorTrack);
    for (std::int32_t b = 0; b <= lastBar; ++b) {
      const auto bar = static_cast<std::int16_t>(b);
      // A bar of rests keeps its last one: a bar is never left without a beat.
      std::int16_t k = 0;
      while (k <= NumberOfBeats(c_.Doc, e.CursorTrack, bar)) {
        if (NumberOfBeats(c_.Doc, e.CursorTrack, bar) > 0 && BeatIsEmpty(c_.Doc, e.CursorTrack, bar, k)) {
          DeleteBeat(c_.Doc, e, e.CursorTrack, bar, k);
        } else {
          ++k;
        }
      }
    }
    // The cursor stays on a beat that exists.
    e.CursorBeat = std::min(e.CursorBeat, NumberOfBeats(c_.Doc, e.CursorTrack, e.CursorBar));
    c_.Ask.message(t.str_OpDone, t.str_Done, PromptButtons::OK, PromptIcon::Information);
    return SongChanged::IfDiffers;
  });
}

void EditCommands::mnuOperationsCapoCheck_Click() {
  if (!PasswordCorrect()) return;
  const EditState& e = c_.Edit;
  if (e.CursorTrack < 0 || static_cast<std::size_t>(e.CursorTrack) >= c_.Doc.Tracks.size()) return;
  Track& track = c_.Doc.Tracks[static_cast<std::size_t>(e.CursorTrack)];
  if (IsTrue(track.IsPercussion)) return;
  const frmMainMessages& t = c_.Texts;

  // One step for the whole check, whichever question ends it.
  bool capoPutOn = false;
  Change([&] {
    // A capo already on comes off first: every fret rises by it, with no upper bound.
    bool capoTakenOff = false;
    if (track.Header.Capo > 0) {
      if (c_.Ask.message(t.str_MustRemoveCapoFirst, t.str_CapoCheck, PromptButtons::YesNo, PromptIcon::Question) !=
          PromptAnswer::Yes) {
        return SongChanged::Refused;
      }
      const double capo = track.Header.Capo;
      RewriteTrackFrets(track, [capo](double fret) { return fret + capo; });
      track.Header.Capo = 0;
      capoTakenOff = true;
      c_.Edit.RelayoutNeeded = 1;
      Redraw();
    }

    double lowest = 30;
    RewriteTrackFrets(track, [&lowest](double fret) -> std::optional<double> {
      lowest = std::min(lowest, fret);
      return std::nullopt;
    });
    // A grace note or a trill below the lowest note must still find a fret over the capo.
    lowest = std::min(lowest, LowestEffectFret(track));
    // An open string (or a fret below 0) leaves no room for a capo, nor does a track without frets
    // below 30; a capo sits on a fret, so a lowest fret between two frets gives none either. A
    // capo taken off above stays off.
    if (lowest <= 0 || lowest >= 30 || lowest != std::floor(lowest)) {
      c_.Ask.message(t.str_NoUseForCapo, t.str_CapoCheck, PromptButtons::OK, PromptIcon::Information);
      return capoTakenOff ? SongChanged::IfDiffers : SongChanged::Refused;
    }
    const std::string offer = t.str_AddCapo1 + " " + FormatNumber(lowest) + t.str_AddCapo2;
    if (c_.Ask.message(offer, t.str_CapoCheck, PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes) {
      return capoTakenOff ? SongChanged::IfDiffers : SongChanged::Refused;
    }
    RewriteTrackFrets(track, [lowest](double fret) { return fret - lowest; });
    track.Header.Capo = static_cast<std::int16_t>(lowest);
    capoPutOn = true;
    return SongChanged::Yes;
  }, {.Redraw = false});
  // A check that ends at a question was drawn when the capo came off, and is not drawn again.
  if (capoPutOn) Redraw();
}

}  // namespace fl
