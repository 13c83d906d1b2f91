// The Track menu: the cursor moved to another track, a track added, deleted or moved one place, and
// the track's properties. Every one asks the edit lock, the moves between tracks too.
#include <utility>

#include "editing/editcommands.h"

namespace fl {

void EditCommands::mnuTrackProperties_Click() {
  if (!c_.Window.EditDialogAvailable(EditDialog::TrackProperties)) return;
  if (!PasswordCorrect()) return;
  c_.Window.ClosePercussionAssistant();
  RunDialog(EditDialog::TrackProperties, false);
}

void EditCommands::mnuTrackAdd_Click() {
  if (!c_.Window.EditDialogAvailable(EditDialog::AddTrack)) return;
  if (!PasswordCorrect()) return;
  c_.Window.ClosePercussionAssistant();
  // The dialog adds the track, moves the cursor onto it, opens its properties and redraws.
  RunDialog(EditDialog::AddTrack, false);
}

void EditCommands::MoveCursorTrack(std::int16_t Track) {
  EditState& e = c_.Edit;
  e.CursorBar = 0;
  e.CursorBeat = 0;
  e.CursorString = 0;
  e.CursorTrack = Track;
  c_.Window.TrackChanged();
  Redraw();
}

void EditCommands::mnuTrackFirst_Click() {
  if (!PasswordCorrect()) return;
  MoveCursorTrack(0);
}

void EditCommands::mnuTrackPrevious_Click() {
  if (!PasswordCorrect()) return;
  c_.Window.ClosePercussionAssistant();
  const std::int16_t t = c_.Edit.CursorTrack;
  MoveCursorTrack(t > 0 ? static_cast<std::int16_t>(t - 1) : t);
}

void EditCommands::mnuTrackNext_Click() {
  if (!PasswordCorrect()) return;
  c_.Window.ClosePercussionAssistant();
  const std::int16_t t = c_.Edit.CursorTrack;
  const auto last = static_cast<std::int16_t>(c_.Doc.Tracks.size()) - 1;
  MoveCursorTrack(t < last ? static_cast<std::int16_t>(t + 1) : t);
}

void EditCommands::mnuTrackLast_Click() {
  if (!PasswordCorrect()) return;
  c_.Window.ClosePercussionAssistant();
  MoveCursorTrack(static_cast<std::int16_t>(c_.Doc.Tracks.size() - 1));
}

void EditCommands::mnuTrackDelete_Click() {
  if (!PasswordCorrect()) return;
  c_.Window.ClosePercussionAssistant();
  const frmMainMessages& t = c_.Texts;
  std::vector<Track>& tracks = c_.Doc.Tracks;
  if (tracks.size() <= 1) {
    c_.Ask.message(t.str_CantDeleteOnlyTrack, t.str_Error, PromptButtons::OK, PromptIcon::Information);
    return;
  }
  EditState& e = c_.Edit;
  if (e.CursorTrack < 0 || static_cast<std::size_t>(e.CursorTrack) >= tracks.size()) return;
  const std::string question = t.str_ConfirmDeleteTrack1 +
                               tracks[static_cast<std::size_t>(e.CursorTrack)].Header.Name + t.str_ConfirmDeleteTrack2;
  if (c_.Ask.message(question, t.str_ConfirmationRequired, PromptButtons::YesNo, PromptIcon::Question) !=
      PromptAnswer::Yes) {
    return;
  }
  Change(
      [&] {
        // The tracks after it move up one place with everything they hold; the bar marks all tracks
        // share stay, and so do the other tracks' MIDI channels.
        tracks.erase(tracks.begin() + e.CursorTrack);
        e.CursorTrack = 0;
        e.CursorBar = 0;
        e.CursorString = 0;
        e.CursorBeat = 0;
        return SongChanged::Yes;
      },
      {.Redraw = false});
  c_.Window.TrackChanged();
  // Its go-to points went with it.
  c_.Window.UpdateGotoPoints();
  Redraw();
}

void EditCommands::MoveTrack(int by) {
  if (!PasswordCorrect()) return;
  EditState& e = c_.Edit;
  std::vector<Track>& tracks = c_.Doc.Tracks;
  const int from = e.CursorTrack, to = from + by;
  if (from < 0 || to < 0 || static_cast<std::size_t>(from) >= tracks.size() || static_cast<std::size_t>(to) >= tracks.size()) {
    return;
  }
  Change([&] {
    std::swap(tracks[static_cast<std::size_t>(from)], tracks[static_cast<std::size_t>(to)]);
    // The cursor stays on the moved track, at the same bar, beat and string.
    e.CursorTrack = static_cast<std::int16_t>(to);
    return SongChanged::Yes;
  });
}

void EditCommands::mnuTrackMoveUp_Click() { MoveTrack(-1); }
void EditCommands::mnuTrackMoveDown_Click() { MoveTrack(1); }

}  // namespace fl
