#pragma once
// The edit lock and the editing commands of the Note and Chord menus that keys reach: each asks the
// lock, changes the song at the cursor, auditions the beat where it changes how the beat sounds,
// and has the view drawn again. The menus, the toolbar and the document view's keys run the very
// same procedures.
//
// Undo: a command run from a key only asks for a step (the key dispatcher keeps its copy of the
// song from before the key, KeyboardEntry); a command run from a menu, a toolbar button or another
// window keeps its own step when it changed the song, through the same store step. So one action
// never leaves two steps. Inside a key the commands leave the redraw to the dispatcher, which draws
// once after the key.
//
// A cursor that names no existing beat or note makes a command do nothing.
#include <cstdint>
#include <optional>

#include "document/document.h"
#include "document/undo.h"
#include "editing/editingcontext.h"

namespace fl {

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

  // The cursor beat and note, or nullptr when the cursor names none.
  Beat* CursorBeat();
  Note* CursorNote();
  const Beat* CursorBeat() const;
  const Note* CursorNote() const;
  bool HasCursorBeat() const { return CursorBeat() != nullptr; }
  bool HasCursorNote() const { return CursorNote() != nullptr; }

 private:
  // The song and cursor before a command that runs outside a key, when undo steps are kept.
  std::optional<UndoRecord> TakeStep() const;
  // After the command: outside a key, a change relays the view out (when the command's own drawing
  // did not) and keeps the step.
  void Done(std::optional<UndoRecord>& before, bool changed, bool relayout = true);
  void Redraw();
  void AuditionIfTyping();
  void ToggleStroke(std::int32_t Stroke);
  void ToggleExclusiveFlag(bool accent);

  EditingContext c_;
  int dispatchDepth_ = 0;
};

}  // namespace fl
