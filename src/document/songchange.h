#pragma once
// The one way the open song is changed. Every command, window and tool that writes the song does
// it through ChangeSong (or, for a change that spans several events of a window, a SongChange it
// finishes later): the step for Undo is taken before the change, the change runs, and when it left
// the song different the pages are laid out anew and the step is kept; the view is then drawn.
//
// A change says how it went (SongChanged): that is each command's own rule of what counts as a
// change (a toggle always changes, a value chosen again may not, a window compares). A step is
// never kept of a change that left the song as it was, so a small undo ring loses no real edit to
// a command that did nothing.
#include <cstdint>
#include <functional>
#include <optional>

#include "document/document.h"
#include "document/editstate.h"
#include "document/undo.h"

namespace fl {

// The undo step of the song as it stands: the song (its bars shared, not copied) and the five
// cursor fields that Undo puts back.
UndoRecord TakeUndoStep(const Document& Doc, const EditState& Edit);

// Whether two songs hold the same music: everything but the view's layout state of their bars.
bool SameSong(const Document& a, const Document& b);

// How a change went, as the change itself tells.
enum class SongChanged : std::uint8_t {
  No,         // the song is as it was: no step, no relayout; the view is drawn all the same
  Yes,        // the song changed
  IfDiffers,  // the song may have changed: it is compared with the step (with no step, as Yes)
  Refused,    // the change wrote nothing and said why: nothing follows, not even the redraw
  Failed,     // the change could not finish: the song and the cursor are put back as they were,
              // then laid out and drawn anew; no step is kept
};

// The verdict of a change that knows whether it changed the song.
inline SongChanged ChangedIf(bool changed) { return changed ? SongChanged::Yes : SongChanged::No; }

// What a change reaches of the window that owns the song.
struct SongChangeTarget {
  Document& Doc;
  EditState& Edit;
  // Keeps the step in the undo ring. Empty where no step is kept: the undo ring is off, or the
  // command that opened the window keeps one step of all the window does.
  std::function<void(UndoRecord)> StoreUndoStep;
  // The document view's redraw (it lays the pages out when RelayoutNeeded is set).
  std::function<void()> DrawDocument;
  // The edit lock, asked before anything else; empty where the caller asked it already.
  std::function<bool()> PasswordCorrect;
};

// When the pages are laid out anew after a change (RelayoutNeeded): a changed bar may change its
// width and move the bars after it.
enum class Relayout : std::uint8_t {
  IfChanged,  // when the change changed the song
  Always,     // also when it did not (but not when it refused): the window changed the view too
  Never,      // the change's own window laid the view out and drew it already
};

struct SongChangeRules {
  Relayout Layout = Relayout::IfChanged;
  // The view is drawn after the change (off where the caller draws later itself).
  bool Redraw = true;
  // The change may answer Failed or throw: the step is taken to put the song back also where no
  // step is kept for Undo.
  bool MayFail = false;
};

// A change under way: the step is taken when it is made, and Finish ends the change with the
// verdict. Not finished, it keeps nothing and draws nothing.
class SongChange {
 public:
  // Asks no lock: a window that spans a change over several events asks it when it starts.
  explicit SongChange(SongChangeTarget target, SongChangeRules rules = {});
  SongChange(const SongChange&) = delete;
  SongChange& operator=(const SongChange&) = delete;

  // Relayout, step and redraw as the verdict asks; true when the song changed. A second Finish
  // does nothing and answers false.
  bool Finish(SongChanged verdict);
  // Ends the change with the song and cursor as they were when it began (a change that threw),
  // and nothing more: no relayout, no step, no redraw.
  void PutBack();

 private:
  void Restore();
  SongChangeTarget t_;
  SongChangeRules rules_;
  std::optional<UndoRecord> step_;
  EditState edit_;
  bool finished_ = false;
};

// Applies change to the song: the lock (when the target has one), the step, the change, then as the
// change's verdict asks. True when the song changed. A change that throws leaves the song and the
// cursor as they were when a step was taken, and the exception goes on to the caller.
bool ChangeSong(const SongChangeTarget& target, const std::function<SongChanged()>& change,
                SongChangeRules rules = {});

}  // namespace fl
