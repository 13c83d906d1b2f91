// The document view's key dispatcher, with its undo step, and the audition of the typed beat.
#include <exception>
#include <functional>
#include <utility>

#include "document/songchange.h"
#include "document/truth.h"
#include "editing/keyboardentry.h"
#include "editing/keycodes.h"

namespace fl {

namespace {

// A handler that fails (the cursor outside the song) is skipped; the chain goes on with the next.
template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

bool IsPercussionTrack(const Document& doc, std::int16_t track) {
  return track >= 0 && static_cast<std::size_t>(track) < doc.Tracks.size() &&
         IsTrue(doc.Tracks[static_cast<std::size_t>(track)].IsPercussion);
}

constexpr std::array<int, 12> kAssistantOrder = {2, 1, 3, 4, 6, 8, 10, 0, 5, 9, 11, 7};

}  // namespace

KeyboardEntry::KeyboardEntry(EditCommands& commands) : commands_(commands) {}

std::array<std::int16_t, 12> PercussionAssistantStrings(const Document& doc, std::int16_t Track, std::int16_t Line) {
  std::array<std::int16_t, 12> notes{};
  if (Track < 0 || static_cast<std::size_t>(Track) >= doc.Tracks.size() || Line < 0 || Line >= kMaxStrings) {
    return notes;
  }
  const PercussionLine& line = doc.Tracks[static_cast<std::size_t>(Track)].Header.PercussionLines[static_cast<std::size_t>(Line)];
  for (std::size_t k = 0; k < notes.size(); ++k) notes[k] = line.DrumNote[static_cast<std::size_t>(kAssistantOrder[k])];
  return notes;
}

void KeyboardEntry::picDocument_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
  EditingContext& x = c();
  // While a song plays or counts in, a key only stops it.
  if (x.Playback.IsPlaying()) {
    Step([&] { x.Window.StopTab(); });
    return;
  }
  if (KeyCode >= kKeyPad0 && KeyCode <= kKeyPad9) KeyCode = static_cast<std::int16_t>(KeyCode - (kKeyPad0 - kKey0));
  if (!commands_.PasswordCorrect()) return;
  if (KeyCode == kKeyZ) {
    Step([&] { x.Window.mnuEditUndo_Click(); });
    return;
  }

  EditState& e = x.Edit;
  std::function<void(UndoRecord)> store;
  if (x.Options.UndoLevels > 0) {
    store = [&x](UndoRecord step) { Step([&] { x.Window.StoreUndoStep(std::move(step)); }); };
  }
  // The key is one change of the song, whichever handlers it runs; the view is drawn once, after
  // the staff recommendation.
  ChangeSong(
      SongChangeTarget{x.Doc, e, std::move(store), {}, {}},
      [&] {
        // Cleared on every chain, so that exactly the keys that changed the song leave a step.
        commands_.UndoSnapshotDue = false;
        {
          EditCommands::DispatchScope dispatch(commands_);
          const std::int16_t code = KeyCode, mask = Shift;
          const bool percussion = IsPercussionTrack(x.Doc, e.CursorTrack);
          if (e.CursorInTab == 1) {
            if (percussion) {
              Step([&] { HandleCursorKey(code, mask); });
              if ((code == kKeyUp || code == kKeyDown) && x.Window.PercussionAssistantVisible()) {
                Step([&] {
                  x.Window.SetPercussionAssistantStrings(
                      PercussionAssistantStrings(x.Doc, e.CursorTrack, e.CursorString));
                });
              }
              Step([&] { HandlePercussionTabKey(code, mask); });
              if (!x.Window.PercussionAssistantVisible() && x.Options.AlwaysShowPercussionAssistant) {
                Step([&] { x.Window.mnuViewPercAss_Click(); });
              }
            } else {
              Step([&] { HandleCursorKey(code, mask); });
              Step([&] { HandleTabStaffKey(code, mask); });
              Step([&] { HandleLetterShortcut(code, mask, false); });
            }
          } else if (percussion) {
            Step([&] { HandleCursorKey(code, mask); });
            Step([&] { HandleDrumStaffKey(code, mask); });
            Step([&] { ToggleDrumAtCursorRow(code); });
          } else {
            Step([&] { HandleCursorKey(code, mask); });
            Step([&] { HandleNotationStaffKey(code, mask); });
            Step([&] { ToggleNoteAtCursorRow(code); });
          }
        }
        Step([&] { PlayTypedBeat(KeyCode); });
        // A handler flags a key that may have changed the song; the step is kept only when it did,
        // so that a refused Insert or a dialog closed without a change pushes no real edit out of a
        // small undo ring.
        return commands_.UndoSnapshotDue ? SongChanged::IfDiffers : SongChanged::No;
      },
      {.Redraw = false});
  Step([&] { SuggestMissingStaff(KeyCode, Shift); });
  Step([&] { x.Window.DrawDocument(); });
}

void KeyboardEntry::PlayTypedBeat(std::int16_t KeyCode) {
  EditingContext& x = c();
  if (!x.Options.PlayNotesWhileTyping) return;
  bool auditions = false;
  if (IsPercussionTrack(x.Doc, x.Edit.CursorTrack)) {
    // The hit letters that sound (R, the roll, does not), whatever the mask.
    for (char letter : {'C', 'X', 'S', 'O', 'F', 'T'}) auditions = auditions || KeyCode == KeyOfLetter(letter);
  } else {
    auditions = KeyCode == kKeyNone || KeyCode == kKeyEnter || (KeyCode >= kKey0 && KeyCode <= kKey9) ||
                KeyCode == kKeyDelete || KeyCode == KeyOfLetter('X');
  }
  // A key that does not audition leaves an audition's stop armed, so that no note is left sounding.
  if (auditions) commands_.AuditionCursorBeat();
}

}  // namespace fl
