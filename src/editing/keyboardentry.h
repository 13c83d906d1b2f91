#pragma once
// Typing tablature in the document view: the key dispatcher picDocument_KeyDown, which every typed
// key and every key other code sends passes, and the handlers it chains by the staff the cursor
// stands on (EditState::CursorInTab) and the kind of the cursor track.
//
// A key, in order: during playback (the count-in too) it only stops playback; keypad digits count
// as digits; the edit lock is asked; Z undoes; the song and the cursor are copied; the chain runs;
// the beat is auditioned; the copy is kept as one undo step when a handler flagged a change and
// the song differs from the copy; the staff recommendation may ask its question; the view is drawn
// once.
//
// The handlers never redraw and never store a step themselves: a handler that changed the song sets
// EditCommands::UndoSnapshotDue, which the dispatcher clears at the start of every key. A key that
// leaves it set and changed the song also has the pages laid out anew, since a changed beat may
// change its bar's width.
//
// KeyCode is a key code of editing/keycodes.h, Shift the modifier mask (1 Shift, 2 Ctrl, 4 Alt).
// Every test compares the whole mask, so Ctrl and Alt combinations only reach the branches written
// for a mask other than 0 or other than 1.
#include <array>
#include <cstdint>
#include <string>

#include "document/document.h"
#include "editing/editcommands.h"
#include "editing/editingcontext.h"

namespace fl {

class KeyboardEntry {
 public:
  explicit KeyboardEntry(EditCommands& commands);
  KeyboardEntry(const KeyboardEntry&) = delete;
  KeyboardEntry& operator=(const KeyboardEntry&) = delete;

  // The dispatcher. It writes the keypad digits' main-row codes back into KeyCode.
  void picDocument_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift);

  // Space: stops playback when a song plays (or counts in), else plays from the cursor bar (Shift
  // alone) or from the start (any other mask). The main window calls it for keys that do not pass
  // the dispatcher.
  void HandlePlaybackKey(std::int16_t KeyCode, std::int16_t Shift);

  // The chains' handlers, each acting on its own keys only.
  void HandleCursorKey(std::int16_t KeyCode, std::int16_t Shift);
  void HandleTabStaffKey(std::int16_t KeyCode, std::int16_t Shift);
  void HandleNotationStaffKey(std::int16_t KeyCode, std::int16_t Shift);
  void HandleDrumStaffKey(std::int16_t KeyCode, std::int16_t Shift);
  void HandlePercussionTabKey(std::int16_t KeyCode, std::int16_t Shift);
  // FindStringByPitch: in the notation staff the note under the cursor is the first string of the
  // beat that sounds the cursor row.
  void HandleLetterShortcut(std::int16_t KeyCode, std::int16_t Shift, bool FindStringByPitch);
  // Enter in the notation staff: the drum or pitch of the cursor row off the beat, or onto it.
  void ToggleDrumAtCursorRow(std::int16_t KeyCode);
  void ToggleNoteAtCursorRow(std::int16_t KeyCode);
  // After a plain arrow key: offers the staff that the note now under the cursor needs.
  void SuggestMissingStaff(std::int16_t KeyCode, std::int16_t Shift);
  // Sounds the beat after the keys that enter or remove notes.
  void PlayTypedBeat(std::int16_t KeyCode);

  // A digit "0" to "9" typed into the cursor note: after a lone "1" or "2" it completes a two-digit
  // fret (10 to 29), else it starts a new one.
  void EnterFretDigit(const std::string& Digit);

  // The neighbouring-beat commands of the cursor track (Shift+M, Shift+N, Shift+O). True when the
  // song changed.
  bool MoveBeatRight();
  bool MoveBeatLeft();
  bool ShiftBeatsRight();

  // One step down (Next) or up the drum staff's fixed row order; a code outside it stays.
  void NextPercussionLine();
  void PreviousPercussionLine();
  static void CopyBeatLength(const Beat& Source, Beat& Target);

 private:
  EditingContext& c() { return commands_.Context(); }
  void Flag() { commands_.UndoSnapshotDue = true; }
  void DeleteBeat();
  void InsertBeat();
  void WriteCursorFret(const char* text);
  bool StepDuration(std::int16_t KeyCode);
  void CursorRight();
  void CopyPreviousBeat();

  EditCommands& commands_;
};

// The drum notes of a percussion line as the percussion assistant lists them: the DrumNote entries
// of the hit symbols x o r f s c t X O ~ F S. Zeros for a track or line that does not exist.
std::array<std::int16_t, 12> PercussionAssistantStrings(const Document& doc, std::int16_t Track, std::int16_t Line);

// The drum staff's rows from its top to its bottom: the order of the Up and Down keys.
inline constexpr std::array<std::int16_t, 19> kDrumRowOrder = {19, 15, 17, 18, 12, 8, 16, 20, 13, 14,
                                                                4,  3,  11, 9,  7,  22, 10, 1, 2};

}  // namespace fl
