// The commands of the Bar menu, the bar fixing of Operations > Fix Bar(s), and the coda check that
// follows the removal of a bar.
#include <algorithm>
#include <limits>
#include <utility>

#include "document/access.h"
#include "document/barlength.h"
#include "document/beatediting.h"
#include "document/fillbars.h"
#include "document/songlists.h"
#include "document/truth.h"
#include "editing/editcommands.h"

namespace fl {

namespace {

// The last bar index of a track as a cursor value; -1 for a track that does not exist.
std::int16_t LastBarOfTrack(const Document& doc, std::int16_t track) {
  if (track < 0 || static_cast<std::size_t>(track) >= doc.Tracks.size()) return -1;
  const std::int32_t last = NumberOfBars(doc, track);
  return static_cast<std::int16_t>(std::min<std::int32_t>(last, std::numeric_limits<std::int16_t>::max()));
}

bool BarOfTrackExists(const Document& doc, std::int16_t track, std::int16_t bar) {
  return bar >= 0 && bar <= LastBarOfTrack(doc, track);
}

}  // namespace

// ---- dialogs ----

void EditCommands::mnuBarCut_Click() { RunDialog(EditDialog::CutBars); }
void EditCommands::mnuBarCopy_Click() { RunDialog(EditDialog::CopyBars); }
void EditCommands::mnuBarPaste_Click() { RunDialog(EditDialog::PasteBars); }
void EditCommands::mnuBarInsert_Click() { RunDialog(EditDialog::InsertBar); }
void EditCommands::mnuBarTimeSignature_Click() { RunDialog(EditDialog::TimeSignature); }
// The wizard may close itself while it loads (after its questions, or for a song too short for a
// coda); that ends the command quietly.
void EditCommands::mnuBarCoda_Click() { RunDialog(EditDialog::Coda); }

void EditCommands::mnuBarKeySignature_Click() {
  if (!c_.Window.EditDialogAvailable(EditDialog::KeySignature)) return;
  if (!PasswordCorrect()) return;
  const EditState& e = c_.Edit;
  if (e.CursorTrack < 0 || static_cast<std::size_t>(e.CursorTrack) >= c_.Doc.Tracks.size()) return;
  if (IsTrue(c_.Doc.Tracks[static_cast<std::size_t>(e.CursorTrack)].IsPercussion)) {
    c_.Ask.message(c_.Texts.str_NoPercussionKeySigs, c_.Texts.str_Error, PromptButtons::OK, PromptIcon::Exclamation);
    return;
  }
  RunDialog(EditDialog::KeySignature, false);
}

void EditCommands::mnuRemoveBar_Click() {
  if (!c_.Window.EditDialogAvailable(EditDialog::RemoveBar)) return;
  if (!PasswordCorrect()) return;
  // A copy shares the bars: it costs no notes, and it is there whatever the undo levels.
  const Document was = c_.Doc;
  // The dialog removes the bar from the tracks chosen, lays the view out and redraws. The coda
  // marks and go-to points are checked only when a bar went: a cancelled dialog leaves a song's
  // marks as they were, even an incomplete coda system that an imported file brought. A bar
  // removed from some tracks only leaves the bar count as it was (those tracks end on an empty
  // bar), yet its go-to points went.
  Change(
      [&] {
        c_.Window.ShowEditDialog(EditDialog::RemoveBar);
        if (!SameSong(was, c_.Doc)) {
          CheckCodas();
          c_.Window.UpdateGotoPoints();
        }
        return SongChanged::IfDiffers;
      },
      {.Layout = Relayout::Never});
}

void EditCommands::CheckCodas() {
  Document& doc = c_.Doc;
  if (doc.Tracks.empty()) return;
  // Every track has the bars of track 0, and BarInfos one entry for each.
  const std::size_t last = std::min(doc.Tracks[0].Bars.size(), doc.BarInfos.size());
  bool segno = false, dsAlCoda = false, toCoda = false, coda = false;
  for (std::size_t i = 0; i < last; ++i) {
    const BarInfo& info = doc.BarInfos[i];
    segno = segno || IsTrue(info.Segno);
    dsAlCoda = dsAlCoda || IsTrue(info.DSAlCoda);
    toCoda = toCoda || IsTrue(info.ToCoda);
    coda = coda || IsTrue(info.Coda);
  }
  const int kinds = segno + dsAlCoda + toCoda + coda;
  if (kinds == 0 || kinds == 4) return;
  c_.Ask.message(c_.Texts.str_WillRemoveCodas, c_.Texts.str_CodaSetup, PromptButtons::OK, PromptIcon::Information);
  for (std::size_t i = 0; i < last; ++i) {
    BarInfo& info = doc.BarInfos[i];
    info.Coda = kFalse;
    info.DSAlCoda = kFalse;
    info.Segno = kFalse;
    info.ToCoda = kFalse;
  }
}

// ---- the cursor bar ----

void EditCommands::mnuBarClear_Click() {
  if (!PasswordCorrect()) return;
  EditState& e = c_.Edit;
  if (!BarOfTrackExists(c_.Doc, e.CursorTrack, e.CursorBar)) return;
  Change([&] {
    // No question: the bar of the cursor track alone becomes one empty beat; the shared bar marks
    // stay.
    ClearBar(c_.Doc, e, e.CursorTrack, e.CursorBar);
    return SongChanged::IfDiffers;
  });
}

void EditCommands::mnuBarFirst_Click() {
  c_.Edit.CursorBar = 0;
  c_.Edit.CursorBeat = 0;
  Redraw();
}

void EditCommands::mnuBarPrev_Click() {
  EditState& e = c_.Edit;
  if (e.CursorBar > 0) --e.CursorBar;
  e.CursorBeat = 0;
  Redraw();
}

void EditCommands::mnuBarNext_Click() {
  EditState& e = c_.Edit;
  if (e.CursorBar < LastBarOfTrack(c_.Doc, e.CursorTrack)) ++e.CursorBar;
  e.CursorBeat = 0;
  Redraw();
}

void EditCommands::mnuBarLast_Click() {
  EditState& e = c_.Edit;
  const std::int16_t last = LastBarOfTrack(c_.Doc, e.CursorTrack);
  if (last < 0) return;
  // Twice: the second pass scrolls by the range of the page layout the first redraw made.
  for (int pass = 0; pass < 2; ++pass) {
    c_.Window.ScrollToEnd();
    e.CursorBar = last;
    e.CursorBeat = 0;
    e.RelayoutNeeded = 1;
    c_.Window.ScrollToBar(e.CursorBar);
    Redraw();
  }
}

// ---- repeat marks ----

void EditCommands::mnuBarRepeatOpen_Click() {
  if (!PasswordCorrect()) return;
  EditState& e = c_.Edit;
  if (e.CursorBar < 0 || static_cast<std::size_t>(e.CursorBar) >= c_.Doc.BarInfos.size()) return;
  Change([&] {
    BarInfo& info = BarInfoAt(c_.Doc, e.CursorBar);
    info.RepeatOpen = ToTruth(!IsTrue(info.RepeatOpen));
    c_.Window.SetMenuChecked("mnuBarRepeatOpen", IsTrue(info.RepeatOpen));
    return SongChanged::Yes;
  });
}

void EditCommands::mnuBarRepeatClose_Click() {
  EditState& e = c_.Edit;
  if (e.CursorBar < 0 || static_cast<std::size_t>(e.CursorBar) >= c_.Doc.BarInfos.size()) return;
  // The bar itself says whether it closes a repeat: the check mark the redraw gives the item is
  // the same test, and the bar cannot be out of date.
  const bool closes = BarInfoAt(std::as_const(c_.Doc), e.CursorBar).RepeatCount >= 1;
  if (!closes) {
    // The repeat-count window proposes a count and writes it on OK.
    RunDialog(EditDialog::EndRepeat);
    return;
  }
  if (!PasswordCorrect()) return;
  Change([&] {
    c_.Window.SetMenuChecked("mnuBarRepeatClose", false);
    BarInfoAt(c_.Doc, e.CursorBar).RepeatCount = 0;
    return SongChanged::Yes;
  });
}

// ---- bar fixing ----

void EditCommands::TrimBar(std::int16_t Bar) {
  EditState& e = c_.Edit;
  const std::int16_t track = e.CursorTrack;
  // Beats go from the end while the bar is over-full; a beat that fits stays (the rests then fill
  // what the last one taken left). A bar keeps its first beat: one beat longer than the whole bar
  // leaves the bar over-full.
  while (BarFillStatus(c_.Doc, track, Bar) == kBarOverfull) {
    const std::int16_t lastBeat = NumberOfBeats(c_.Doc, track, Bar);
    if (lastBeat <= 0) break;
    ResizeBeats(c_.Doc, e, track, Bar, static_cast<std::int16_t>(lastBeat - 1));
  }
  e.CursorBeat = 0;
  if (BarFillStatus(c_.Doc, track, Bar) == kBarUnderfull) FixBar(c_.Doc, track, Bar);
}

void EditCommands::mnuFixThisBar_Click() {
  if (!PasswordCorrect()) return;
  EditState& e = c_.Edit;
  if (!BarOfTrackExists(c_.Doc, e.CursorTrack, e.CursorBar)) return;
  Change([&] {
    if (BarFillStatus(c_.Doc, e.CursorTrack, e.CursorBar) == kBarExact) {
      c_.Ask.message(c_.Texts.str_BarNotNeedFix, c_.Texts.str_Done, PromptButtons::OK, PromptIcon::Information);
    }
    if (BarFillStatus(c_.Doc, e.CursorTrack, e.CursorBar) == kBarUnderfull) FixBar(c_.Doc, e.CursorTrack, e.CursorBar);
    if (BarFillStatus(c_.Doc, e.CursorTrack, e.CursorBar) == kBarOverfull) TrimBar(e.CursorBar);
    return SongChanged::IfDiffers;
  });
}

void EditCommands::FixAllBars() {
  const EditState& e = c_.Edit;
  if (c_.Doc.Tracks.empty()) return;
  const std::int16_t last = std::min(LastBarOfTrack(c_.Doc, 0), LastBarOfTrack(c_.Doc, e.CursorTrack));
  for (std::int16_t bar = 0; bar <= last; ++bar) {
    if (BarFillStatus(c_.Doc, e.CursorTrack, bar) == kBarUnderfull) FixBar(c_.Doc, e.CursorTrack, bar);
    if (BarFillStatus(c_.Doc, e.CursorTrack, bar) == kBarOverfull) TrimBar(bar);
    if (bar == std::numeric_limits<std::int16_t>::max()) break;
  }
}

void EditCommands::mnuFixAllBars_Click() {
  if (!PasswordCorrect()) return;
  Change([&] {
    FixAllBars();
    return SongChanged::IfDiffers;
  });
}

}  // namespace fl
