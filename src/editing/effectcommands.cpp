// The commands that open the note-effect editors (editing/effecteditors.h holds what the editors do).
#include <utility>

#include "document/notequeries.h"
#include "editing/editcommands.h"

namespace fl {

void EditCommands::ShowEffectDialog(EditDialog dialog) {
  // The dialog writes the song, lays the view out and redraws by itself.
  RunWithUndoStep([&] { c_.Window.ShowEditDialog(dialog); });
}

void EditCommands::mnuNoteEffectsTrill_Click() {
  if (!c_.Window.EditDialogAvailable(EditDialog::Trill)) return;
  if (!PasswordCorrect()) return;
  // A cursor on no string is fine: the dialog puts it on the first.
  if (!HasCursorBeat()) return;
  ShowEffectDialog(EditDialog::Trill);
}

void EditCommands::mnuNoteEffectsGrace_Click() {
  if (!c_.Window.EditDialogAvailable(EditDialog::GraceNote)) return;
  if (!PasswordCorrect()) return;
  if (!HasCursorNote()) return;
  ShowEffectDialog(EditDialog::GraceNote);
}

void EditCommands::mnuChordTechniqueTremBar_Click() {
  if (!c_.Window.EditDialogAvailable(EditDialog::TremoloBar)) return;
  if (!PasswordCorrect()) return;
  const EditState& e = c_.Edit;
  // A rest has nothing for the bar to bend.
  if (!HasCursorBeat() || BeatIsEmpty(c_.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat)) return;
  ShowEffectDialog(EditDialog::TremoloBar);
}

}  // namespace fl
