#pragma once
// The edit lock and the editing commands of the Note and Chord menus that keys reach: each asks the
// lock, changes the song at the cursor, auditions the beat where it changes how the beat sounds,
// and has the view drawn again. The menus, the toolbar and the document view's keys run the very
// same procedures.
//
// Undo: a command run from a key only asks for a step (the key dispatcher keeps its copy of the
// song from before the key, KeyboardEntry); a command run from a menu, a toolbar button or another
// window keeps its own step when it changed the song, through ChangeSong. So one action
// never leaves two steps. Inside a key the commands leave the redraw to the dispatcher, which draws
// once after the key.
//
// A cursor that names no existing beat or note makes a command do nothing.
#include <cstdint>
#include <functional>
#include <optional>

#include "document/document.h"
#include "document/songchange.h"
#include "document/undo.h"
#include "editing/editingcontext.h"

namespace fl {

// A duration code one note value shorter (towards the sixty-fourth, 6) or longer (towards the whole
// note, 0); a code at the limit of its direction, or outside 0..6, stays as it is.
std::int32_t ShorterDuration(std::int32_t Code);
std::int32_t LongerDuration(std::int32_t Code);

class EditCommands {
 public:
  explicit EditCommands(EditingContext context);
  EditCommands(const EditCommands&) = delete;
  EditCommands& operator=(const EditCommands&) = delete;

  EditingContext& Context() { return c_; }

  // The document edit lock: true when the song carries no edit password or it has been given for
  // this song; otherwise the password prompt is shown, and its verdict (PasswordGiven) answers.
  bool PasswordCorrect();

  // Chord menu.
  void mnuChordDotted_Click();
  void mnuChordText_Click();
  void mnuChordTechniques_Click(std::int16_t Index);  // 0..6: Vibrato .. Fade In
  void mnuChordUpStroke_Click();
  void mnuChordDownStroke_Click();
  void mnuChordChord_Click();
  void mnuChordXTuplets_Click(std::int16_t Index);  // 0..8: the 3- .. 13-tuplet
  void ToggleTuplet(std::int32_t Kind);

  // Note menu.
  void mnuNoteInsertBeat_Click();
  void mnuNoteDeleteBeat_Click();
  void mnuNoteLinkNote_Click();
  void mnuNoteUp_Click();
  void mnuNoteDown_Click();
  void mnuNoteShiftUp_Click();
  void mnuNoteShiftDown_Click();
  void mnuNoteEffectsGhostNote_Click();
  void mnuNoteEffectsBend_Click();
  void mnuNoteEffectsLetRing_Click();
  void mnuNoteEffectsAccentuate_Click();
  void mnuNoteEffectsHarmonics_Click(std::int16_t Index);  // 0..6: harmonic kind Index + 1
  void mnuNoteEffectsTechniques_Click(std::int16_t Index);  // 0..9, see kTechniqueOfItem
  // Note > Effects > Trill... and Grace Note..., Chord > Technique > Tremolo Bar...: the edit lock,
  // then the dialog on the cursor note (the trill's on a cursor without a string too) or, for the
  // tremolo bar, on a cursor beat that sounds; one step when the dialog changed the song.
  void mnuNoteEffectsTrill_Click();
  void mnuNoteEffectsGrace_Click();
  void mnuChordTechniqueTremBar_Click();

  // Note > Left Hand Fingering and Right Hand Fingering: item Index (0..4) marks finger Index + 1;
  // the finger the note carries already takes the mark away.
  void mnuNoteLHFS_Click(std::int16_t Index);
  void mnuNoteRHFS_Click(std::int16_t Index);
  void SetLeftHandFinger(std::int32_t Finger);
  void SetRightHandFinger(std::int32_t Finger);

  // Note > Volume: item Index (0..7, FFF down to PPP) sets the cursor note's dynamic; the last item
  // gives the cursor note's dynamic to every string of the beat.
  void mnuNoteVolumes_Click(std::int16_t Index);
  void mnuNoteVolumesWholeChord_Click();
  // The dynamic code of each item: the song keeps mf as 0, the louder marks rising, the softer ones
  // from 4.
  static constexpr std::int32_t kVolumeOfItem[8] = {3, 2, 1, 0, 4, 5, 6, 7};

  // Chord > Length: the cursor beat one note value shorter or longer.
  void mnuChordLengthIncrease_Click();
  void mnuChordLengthDecrease_Click();

  // Bar menu. Cut, Copy, Paste, Insert, Remove, Time Signature, Key Signature and Coda open their
  // windows; navigation asks no edit lock.
  void mnuBarCut_Click();
  void mnuBarCopy_Click();
  void mnuBarPaste_Click();
  void mnuBarInsert_Click();
  void mnuRemoveBar_Click();
  void mnuBarClear_Click();
  void mnuBarFirst_Click();
  void mnuBarPrev_Click();
  void mnuBarNext_Click();
  void mnuBarLast_Click();
  void mnuBarTimeSignature_Click();
  void mnuBarKeySignature_Click();
  void mnuBarCoda_Click();
  void mnuBarRepeatOpen_Click();
  void mnuBarRepeatClose_Click();
  // An incomplete set of coda marks (not every one of segno, D.S. al Coda, To Coda and coda set on
  // some bar) is reported and cleared from every bar. Neither redraws nor lays out.
  void CheckCodas();

  // Go menu: a jump to the point of item Index of Go > Go To, by its caption (no edit lock); the
  // windows that add and list the points.
  void mnuGoGoTos_Click(std::int16_t Index);
  void mnuGoAddGotoPoint_Click();
  void mnuGoShowPoints_Click();

  // File > Import > MIDI Track... and Tab from Web Page...
  void mnuImportMIDITrack_Click();
  void mnuImportTabFromWeb_Click();

  // Operations menu.
  void mnuOperationsBatchMute_Click();
  void mnuRemoveAllRests_Click();
  void mnuIncreaseLengths_Click();
  void MnuDecreaseLengths_Click();
  void mnuBatchPushString_Click();
  void mnuBatchPullString_Click();
  void mnuOperationsCheckBar_Click();
  void mnuFixAllBars_Click();
  void mnuFixThisBar_Click();
  // The fix of every bar of the cursor track; neither asks the edit lock nor redraws.
  void FixAllBars();
  void mnuOperationsTranspose_Click();
  void mnuOperationsCapoCheck_Click();

  // Track menu.
  void mnuTrackProperties_Click();
  void mnuTrackFirst_Click();
  void mnuTrackPrevious_Click();
  void mnuTrackNext_Click();
  void mnuTrackLast_Click();
  void mnuTrackAdd_Click();
  void mnuTrackDelete_Click();
  void mnuTrackMoveUp_Click();
  void mnuTrackMoveDown_Click();

  // The setters behind the three value lists: a value that differs from the stored one is stored,
  // the stored value chosen again clears the field to 0.
  void SetHarmonic(std::int32_t Kind);
  void SetNoteTechnique(std::int32_t Technique);  // also switches off trill, bend and grace note
  void SetChordTechnique(std::int32_t Technique);

  // The note technique of each item of Note > Effects > Technique (the menu lists "Slide Into Down"
  // before "Slide Into Up"; the song keeps 10 and 9).
  static constexpr std::int32_t kTechniqueOfItem[10] = {1, 2, 3, 4, 6, 7, 8, 10, 9, 11};

  // Sounds the cursor beat as it stands (everything silenced first) and arms the stop, which
  // silences it after twice the beat's length at the tempo playback uses.
  void AuditionCursorBeat();

  // Set by a key handler or a command that changed the song: the key dispatcher then keeps its
  // copy of the song from before the key as an undo step.
  bool UndoSnapshotDue = false;

  // While a key is dispatched (KeyboardEntry), commands leave the undo step and the redraw to the
  // dispatcher. Dispatches nest (Shift+O sends a Right arrow through the dispatcher).
  class DispatchScope {
   public:
    explicit DispatchScope(EditCommands& c) : c_(c) { ++c_.dispatchDepth_; }
    ~DispatchScope() { --c_.dispatchDepth_; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

   private:
    EditCommands& c_;
  };
  bool InDispatch() const { return dispatchDepth_ > 0; }

  // Runs a command of a window outside the editing keys (an import, say) and keeps the song as it
  // was before it as an undo step when the command changed it.
  void RunWithUndoStep(const std::function<void()>& command);

  // The cursor beat and note, or nullptr when the cursor names none.
  Beat* CursorBeat();
  Note* CursorNote();
  const Beat* CursorBeat() const;
  const Note* CursorNote() const;
  bool HasCursorBeat() const { return CursorBeat() != nullptr; }
  bool HasCursorNote() const { return CursorNote() != nullptr; }

 private:
  // The song as the commands change it: the step goes to the window's undo ring when undo steps
  // are kept, and the redraw is the window's.
  SongChangeTarget SongTarget();
  // Runs a change of the song through ChangeSong; inside a key only the change itself runs, and the
  // dispatcher keeps the key's step and draws once after it. True when the song changed (inside a
  // key: when the change says it may have).
  bool Change(const std::function<SongChanged()>& change, SongChangeRules rules = {});
  void Redraw();
  void AuditionIfTyping();
  void ToggleStroke(std::int32_t Stroke);
  void ToggleExclusiveFlag(bool accent);
  // Opens the window behind the lock (when guarded) and keeps a step when it changed the song; false
  // when the window does not exist or the lock refused.
  bool RunDialog(EditDialog dialog, bool guarded = true);
  // A note-effect dialog that the lock and the cursor let open; a step when it changed the song.
  void ShowEffectDialog(EditDialog dialog);
  void StepCursorBeatLength(bool longer);
  void StepTrackLengths(bool longer);
  void ToggleFinger(bool left, std::int16_t Index);
  // Push (later) or pull the cursor string's notes from the cursor on.
  void MoveStringNotes(bool later);
  // The cursor bar trimmed until under-full, then filled with rests.
  void TrimBar(std::int16_t Bar);
  void MoveCursorTrack(std::int16_t Track);
  void MoveTrack(int by);

  EditingContext c_;
  int dispatchDepth_ = 0;
};

}  // namespace fl
