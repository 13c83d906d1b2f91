#include "editing/effecteditors.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "common/numbertext.h"
#include "document/songchange.h"

namespace fl {

namespace effect_editors {

// A change of the cursor note or beat that the dialog makes: OK and Clear lay the view out anew and
// draw it; Cancel and the audition write quietly. The menu command that opened the dialog keeps one
// step of all it does.
void Change(EditCommands& commands, const std::function<void()>& write, bool quiet = false) {
  EditingContext& x = commands.Context();
  SongChangeRules rules;
  if (quiet) rules = {.Layout = Relayout::Never, .Redraw = false};
  ChangeSong(SongChangeTarget{x.Doc, x.Edit, {}, [&x] { x.Window.DrawDocument(); }, {}},
             [&] {
               write();
               return SongChanged::Yes;
             },
             rules);
}

// Only the dialog's own effect stays on: a note carries one of trill, bend and grace note, and none
// of them together with a technique. The records of the others keep their values.
void KeepOnlyEffect(Note& note, TruthValue Note::*kept) {
  note.HasTrill = kFalse;
  note.HasBend = kFalse;
  note.HasGrace = kFalse;
  note.Technique = 0;
  note.*kept = kTrue;
}

void SendAuditionKey(KeyboardEntry& keys) {
  std::int16_t KeyCode = 0, Shift = 0;
  keys.picDocument_KeyDown(KeyCode, Shift);
}

// The cursor beat put back as it was when the dialog loaded. An unchanged beat is left alone, so
// that its bar stays shared with the undo step taken before the dialog.
void RestoreBeat(EditCommands& commands, const Beat& saved) {
  const Beat* now = std::as_const(commands).CursorBeat();
  if (now == nullptr || *now == saved) return;
  *commands.CursorBeat() = saved;
}

}  // namespace effect_editors

// ---- trill ----

TrillControls TrillEditor::Form_Load() {
  EditState& e = s_.Commands.Context().Edit;
  if (e.CursorString == -1) e.CursorString = 0;
  TrillControls c;
  const Note* note = std::as_const(s_.Commands).CursorNote();
  if (note == nullptr) return c;
  c.valBox1 = note->Trill.Fret;
  for (int code = 0; code <= 2; ++code) {
    if (note->Trill.Period == code) c.optTrillPeriod = code;
  }
  return c;
}

void TrillEditor::Command1_Click(const TrillControls& controls) {
  effect_editors::Change(s_.Commands, [&] {
    if (Note* note = s_.Commands.CursorNote()) {
      effect_editors::KeepOnlyEffect(*note, &Note::HasTrill);
      note->Trill.Fret = controls.valBox1;
      for (int k = 0; k <= 2; ++k) {
        if (controls.optTrillPeriod == k) note->Trill.Period = k;
      }
    }
  });
  s_.Commands.AuditionCursorBeat();
}

void TrillEditor::Command3_Click() {
  effect_editors::Change(s_.Commands, [&] {
    if (Note* note = s_.Commands.CursorNote()) note->HasTrill = kFalse;
  });
}

// ---- grace note ----

std::int16_t ProposedGraceFret(const std::string& FretText) {
  const std::optional<double> number = common::ParseNumber(FretText);
  if (!number) return 0;
  const double whole = std::nearbyint(*number);
  if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max()) return 0;
  return static_cast<std::int16_t>(whole);
}

GraceNoteControls GraceNoteEditor::Form_Load() {
  GraceNoteControls c;
  const Note* note = std::as_const(s_.Commands).CursorNote();
  if (note == nullptr) return c;
  const GraceNote& g = note->Grace;
  if (g.Fret == "x") {
    c.chkDeadNote = true;
  } else {
    c.chkDeadNote = false;
    c.valBox1 = ProposedGraceFret(g.Fret.empty() ? note->Fret : g.Fret);
  }
  for (int code = 0; code <= 2; ++code) {
    if (g.Length == code) c.optDuration = code;
  }
  for (int k = 0; k < 8; ++k) {
    if (g.Dynamic == kGraceDynamicOfButton[static_cast<std::size_t>(k)]) c.optDynamic = k;
  }
  for (int code = 0; code <= 3; ++code) {
    if (g.Transition == code) c.optTransition = code;
  }
  return c;
}

void GraceNoteEditor::Command1_Click(const GraceNoteControls& controls) {
  effect_editors::Change(s_.Commands, [&] {
    Note* note = s_.Commands.CursorNote();
    if (note == nullptr) return;
    effect_editors::KeepOnlyEffect(*note, &Note::HasGrace);
    GraceNote& g = note->Grace.mut();
    g.Fret = controls.chkDeadNote ? std::string("x") : std::to_string(controls.valBox1);
    for (int k = 0; k <= 2; ++k) {
      if (controls.optDuration == k) g.Length = static_cast<GraceLength>(k);
    }
    for (int k = 0; k < 8; ++k) {
      if (controls.optDynamic == k) g.Dynamic = kGraceDynamicOfButton[static_cast<std::size_t>(k)];
    }
    for (int k = 0; k <= 3; ++k) {
      if (controls.optTransition == k) g.Transition = static_cast<GraceTransition>(k);
    }
  });
}

void GraceNoteEditor::Command3_Click() {
  effect_editors::Change(s_.Commands, [&] {
    if (Note* note = s_.Commands.CursorNote()) note->HasGrace = kFalse;
  });
}

// ---- bend ----

void BendEditor::Form_Load() {
  const Note* stored = std::as_const(s_.Commands).CursorNote();
  if (stored == nullptr) {
    // Nothing is kept, so that Cancel has nothing to put back over the beat.
    Curve.DrawCurve();
    return;
  }
  const Bend bend = stored->Bend;
  const std::int64_t row = 11 - static_cast<std::int64_t>(bend.Amount);
  if (row >= 0 && row < kCurveListCount) Curve.SelectListItem(static_cast<std::int16_t>(row));
  SavedBeat = *std::as_const(s_.Commands).CursorBeat();
  saved_ = true;
  // A shape no button shows leaves every button released: OK then keeps the stored code.
  if (bend.Shape >= 0 && bend.Shape < Curve.ShapeCount()) {
    Curve.SelectShapeButton(bend.Shape);
  } else {
    Curve.SetShapeButtonQuietly(-1);
  }
  for (int i = 0; i < kBendPoints; ++i) Curve.CurvePoints[static_cast<std::size_t>(i)] = bend.Curve[static_cast<std::size_t>(i)];
  Curve.DrawCurve();
}

void BendEditor::WriteBack() {
  Note* note = s_.Commands.CursorNote();
  if (note == nullptr) return;
  for (int i = 0; i < kBendPoints; ++i) note->Bend.mut().Curve[static_cast<std::size_t>(i)] = Curve.CurvePoints[static_cast<std::size_t>(i)];
  for (int k = 0; k < Curve.ShapeCount(); ++k) {
    if (Curve.ShapeButton() == k) note->Bend.mut().Shape = k;
  }
  // Selecting the default amount rebuilds the editor's curve from the preset; the note already
  // holds the curve the editor showed.
  if (Curve.ListIndex() < 0) Curve.SelectListItem(kCurveListCount - 1);
  note->Bend.mut().Amount = 11 - Curve.ListIndex();
  effect_editors::KeepOnlyEffect(*note, &Note::HasBend);
}

void BendEditor::Command1_Click() { effect_editors::Change(s_.Commands, [&] { WriteBack(); }); }

void BendEditor::Command2_Click() {
  if (saved_) effect_editors::Change(s_.Commands, [&] { effect_editors::RestoreBeat(s_.Commands, SavedBeat); }, true);
}

void BendEditor::Command3_Click() {
  effect_editors::Change(s_.Commands, [&] {
    if (Note* note = s_.Commands.CursorNote()) note->HasBend = kFalse;
  });
}

void BendEditor::Command4_Click() {
  s_.Commands.Context().Playback.StopEffectTimer(EffectPool::Bend, 0);
  effect_editors::Change(s_.Commands, [&] { WriteBack(); }, true);
  effect_editors::SendAuditionKey(s_.Keys);
}

// ---- tremolo bar ----

void TremoloBarEditor::Form_Load() {
  const Beat* stored = std::as_const(s_.Commands).CursorBeat();
  if (stored == nullptr) {
    Curve.DrawCurve();
    return;
  }
  SavedBeat = *stored;
  saved_ = true;
  const TremoloBar bar = stored->TremoloBar;
  for (int k = 0; k < kCurveListCount; ++k) {
    if (bar.Depth == kTremoloDepthTexts[static_cast<std::size_t>(k)]) Curve.SelectListItem(static_cast<std::int16_t>(k));
  }
  // The button of the stored shape, so that OK without a change keeps it; its preset is not built.
  Curve.SetShapeButtonQuietly(TremoloButtonOfShape(bar.Shape));
  for (int i = 0; i < kTremoloBarPoints; ++i) {
    Curve.CurvePoints[static_cast<std::size_t>(i)] = bar.Curve[static_cast<std::size_t>(i)];
  }
  Curve.DrawCurve();
}

void TremoloBarEditor::WriteCurve() {
  Beat* beat = s_.Commands.CursorBeat();
  if (beat == nullptr) return;
  TremoloBar& bar = beat->TremoloBar.mut();
  for (int i = 0; i < kTremoloBarPoints; ++i) bar.Curve[static_cast<std::size_t>(i)] = Curve.CurvePoints[static_cast<std::size_t>(i)];
  for (int k = 0; k < Curve.ShapeCount(); ++k) {
    if (Curve.ShapeButton() == k) bar.Shape = static_cast<std::int32_t>(kTremoloShapeOfButton[static_cast<std::size_t>(k)]);
  }
  beat->HasTremoloBar = kTrue;
  if (Curve.ListIndex() < 0) Curve.SelectListItem(kCurveListCount - 1);
  for (int k = 0; k < kCurveListCount; ++k) {
    if (Curve.ListIndex() == k) bar.Depth = std::string(kTremoloDepthTexts[static_cast<std::size_t>(k)]);
  }
}

void TremoloBarEditor::Command1_Click() {
  effect_editors::Change(s_.Commands, [&] {
    WriteCurve();
    if (Beat* beat = s_.Commands.CursorBeat()) beat->ChordTechnique = kNoChordTechnique;
  });
}

void TremoloBarEditor::Command2_Click() {
  if (saved_) effect_editors::Change(s_.Commands, [&] { effect_editors::RestoreBeat(s_.Commands, SavedBeat); }, true);
}

void TremoloBarEditor::Command3_Click() {
  effect_editors::Change(s_.Commands, [&] {
    if (Beat* beat = s_.Commands.CursorBeat()) beat->HasTremoloBar = kFalse;
  });
}

void TremoloBarEditor::Command4_Click() {
  s_.Commands.Context().Playback.StopEffectTimer(EffectPool::TremBend, 0);
  effect_editors::Change(s_.Commands, [&] { WriteCurve(); }, true);
  effect_editors::SendAuditionKey(s_.Keys);
}

}  // namespace fl
