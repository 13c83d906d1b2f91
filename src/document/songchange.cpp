/*
 * Wraps each edit of the song in an undo step, a verdict, and the relayout and redraw that follow.
 * A SongChange takes the step and a copy of the whole EditState when it is built; the edit then
 * runs. Finish then keeps the step, compares the song with it, or puts both back, while PutBack
 * ends a change that threw. ChangeSong drives that order for a single call and asks the lock
 * first.
 */
#include "document/songchange.h"

#include <utility>

namespace fl {

UndoRecord TakeUndoStep(const Document& Doc, const EditState& Edit) {
  UndoRecord step;
  step.Snapshot = Doc;
  step.CursorDrumRow = Edit.CursorDrumRow;
  step.CursorString = Edit.CursorString;
  step.CursorBeat = Edit.CursorBeat;
  step.CursorBar = Edit.CursorBar;
  step.CursorTrack = Edit.CursorTrack;
  return step;
}

bool SameSong(const Document& a, const Document& b) {
  // Tracks are compared field by field so that each bar counts only through its Content().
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

SongChange::SongChange(SongChangeTarget target, SongChangeRules rules)
    : t_(std::move(target)), rules_(rules), edit_(t_.Edit) {
  // Without a step (no undo store and MayFail unset), Restore has nothing to put back, so a failed
  // or throwing change then leaves its edits in place.
  if (t_.StoreUndoStep || rules_.MayFail) step_ = TakeUndoStep(t_.Doc, t_.Edit);
}

void SongChange::Restore() {
  if (!step_) return;
  t_.Doc = std::move(step_->Snapshot);
  // The whole EditState copied at construction comes back, not only the five cursor fields that
  // the step holds.
  t_.Edit = edit_;
  step_.reset();
}

void SongChange::PutBack() {
  if (finished_) return;
  finished_ = true;
  Restore();
}

bool SongChange::Finish(SongChanged verdict) {
  if (finished_) return false;
  finished_ = true;
  bool changed = false;
  switch (verdict) {
    case SongChanged::No:
      break;
    case SongChanged::Yes:
      changed = true;
      break;
    case SongChanged::IfDiffers:
      // The copy shares every bar the change left alone, so the comparison looks at few notes.
      changed = !step_ || !SameSong(step_->Snapshot, t_.Doc);
      break;
    case SongChanged::Refused:
      // Returns before relayout and redraw; the step is dropped with the object.
      return false;
    case SongChanged::Failed:
      Restore();
      // The song put back is laid out anew: nothing of the half-made change stays on the screen.
      if (rules_.Layout != Relayout::Never) t_.Edit.RelayoutNeeded = 1;
      if (rules_.Redraw && t_.DrawDocument) t_.DrawDocument();
      return false;
  }
  if ((changed && rules_.Layout == Relayout::IfChanged) || rules_.Layout == Relayout::Always) {
    t_.Edit.RelayoutNeeded = 1;
  }
  if (changed) {
    if (step_ && t_.StoreUndoStep) t_.StoreUndoStep(std::move(*step_));
    step_.reset();
  }
  if (rules_.Redraw && t_.DrawDocument) t_.DrawDocument();
  return changed;
}

bool ChangeSong(const SongChangeTarget& target, const std::function<SongChanged()>& change, SongChangeRules rules) {
  // A refused lock returns false before any step is taken or anything is drawn.
  if (target.PasswordCorrect && !target.PasswordCorrect()) return false;
  SongChange pending(target, rules);
  SongChanged verdict;
  try {
    verdict = change();
  } catch (...) {
    pending.PutBack();
    throw;
  }
  return pending.Finish(verdict);
}

}  // namespace fl
