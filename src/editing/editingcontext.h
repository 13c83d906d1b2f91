#pragma once
// What keyboard entry and the editing commands work with: the song and its cursor, the edit-lock
// flag, the settings they read, the playback engine that auditions, a prompter for their boxes, the
// main window's texts, and the window itself (EditingWindow) for what only a window can do.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/editstate.h"
#include "document/undo.h"
#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "playback/engine.h"

namespace fl {

// The windows the Bar, Go, Operations, Track and File > Import commands and the note-effect
// commands open. Each does its work at the cursor itself (and lays the view out and redraws where
// it changes the song); all are modal but the note-settings window, which stays open beside the
// main window.
enum class EditDialog : std::uint8_t {
  CutBars,          // kvex_frmCutCopyPaste with its cut panel
  CopyBars,         // the same with its copy panel
  PasteBars,        // the same with its paste panel
  InsertBar,        // kvex_frmInsertBar
  RemoveBar,        // kvex_frmRemoveBar
  TimeSignature,    // kvex_frmBarTimeSig
  KeySignature,     // kvex_frmBarKeySig
  Coda,             // kvex_frmCoda; it may close itself while it loads
  EndRepeat,        // kvex_frmEndRepeat
  AddGotoPoint,     // kvex_frmAddGoToPoint
  GotoPoints,       // kvex_frmGotoPoints
  NoteSettings,     // kvex_frmBatch, beside the main window
  Transpose,        // kvex_frmTranspose
  AddTrack,         // kvex_frmAddTrack
  TrackProperties,  // frmTrackProperties, filled from the cursor track
  MidiTrackImport,  // kvex_frmMIDIImport: one MIDI track into the song, the file asked at once
  WebTabImport,     // kvex_frmASCIIImport with its web-address panel, in the language in force
  // The note-effect editors, each loaded afresh at every opening.
  Trill,            // kvex_frmTrill
  GraceNote,        // kvex_frmGraceNote
  Bend,             // kvex_frmBend (ShowBendEditor)
  TremoloBar,       // kvex_frmTremolo
};

// The window's side. Every member but the redraw has a harmless default, so that a window (or a
// test) gives what it has; the members it leaves at their defaults make their commands do nothing,
// and the percussion assistant reads as hidden.
class EditingWindow {
 public:
  virtual ~EditingWindow() = default;

  // The document view's redraw; it lays the pages out anew when EditState::RelayoutNeeded is set.
  virtual void DrawDocument() = 0;

  // The Sound menu, as the window runs it (with the playback settings of the moment).
  virtual void StopTab() {}
  virtual void mnuSoundPlayFromHere_Click() {}
  virtual void mnuSoundPlayFromStart_Click() {}

  // Edit > Undo: the undo walk, which redraws by itself when it restored a step.
  virtual void mnuEditUndo_Click() {}
  // Keeps a step in the undo ring and enables Edit > Undo.
  // NOLINTNEXTLINE(performance-unnecessary-value-param): the overrides keep the step they are given
  virtual void StoreUndoStep(UndoRecord step) {}

  // The password prompt kvex_frmPassword, modal; it leaves its verdict in PasswordGiven.
  virtual void ShowPasswordPrompt() {}
  // The beat-text dialog kvex_frmText on the cursor beat, modal, its box filled with Text and the
  // whole text selected; OK writes the beat's text, relays the view out and redraws.
  virtual void ShowTextDialog(const std::string& Text) {}
  // The bend editor of the cursor note, modal; it redraws by itself when it changed the note.
  virtual void ShowBendEditor() {}
  // The chord manager (beside the main window) with an empty search by name.
  virtual void ShowChordManagerSearch() {}

  // The percussion assistant kvex_frmPercAssTAB.
  virtual bool PercussionAssistantVisible() { return false; }
  // The drum notes of one percussion line, in the order of the hit symbols x o r f s c t X O ~ F S.
  virtual void SetPercussionAssistantStrings(const std::array<std::int16_t, 12>& DrumNotes) {}
  // View > Percussion Assistant: shows it for the cursor line.
  virtual void mnuViewPercAss_Click() {}
  // Closes the percussion assistant (the window is discarded) when it is shown.
  virtual void ClosePercussionAssistant() {}

  // The windows of EditDialog: whether the window exists in this program, and showing it.
  virtual bool EditDialogAvailable(EditDialog) { return false; }
  virtual void ShowEditDialog(EditDialog) {}

  // The document view's vertical scroll bar at its end, and the bar brought into view.
  virtual void ScrollToEnd() {}
  virtual void ScrollToBar(std::int16_t Bar) {}
  // The check mark of a menu item.
  virtual void SetMenuChecked(std::string_view Control, bool Checked) {}
  // The captions of the Go > Go To items, in item order, as they stand now.
  virtual std::vector<std::string> GotoItemCaptions() { return {}; }
  virtual void UpdateGotoPoints() {}
  // The report of the cursor bar's fill that a click on the status bar's fill panel gives.
  virtual void ShowBarFillReport() {}
  // The window brought in line with the current track after CursorTrack or its staves changed.
  virtual void TrackChanged() {}
};

// The settings, as the window keeps them: the options dialog may change them between two keys, and
// the staff recommendation may switch RecommendStaffAddition off.
struct EditingSettings {
  const bool& PlayNotesWhileTyping;
  const std::int16_t& UndoLevels;
  const bool& AlwaysShowPercussionAssistant;
  bool& RecommendStaffAddition;
};

struct EditingContext {
  Document& Doc;
  EditState& Edit;  // the cursor, CursorInTab (1: the tablature staff) and RelayoutNeeded
  // The open song's edit password has been given (or the song had none when the lock was asked).
  bool& PasswordGiven;
  EditingSettings Options;
  PlaybackEngine& Playback;
  Prompter& Ask;
  const frmMainMessages& Texts;  // str_Error, str_BarIsFull, str_CompleteMeFirst and the others
  EditingWindow& Window;
};

}  // namespace fl
