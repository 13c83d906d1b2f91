/*
 * Inserts a bar on the tracks ticked in the shared track list. This runs inside one song change
 * that keeps the result only when the insertion is not refused. A refusal is reported in a message
 * and leaves the window open; success closes it.
 */
#include "dialogs/kvex_frminsertbar.h"

#include "dialogs/core/barinsertremove.h"
#include "language/qt/languageloader.h"

namespace fl {

kvex_frmInsertBar::kvex_frmInsertBar(QWidget* owner, BarDialogContext context)
    : TrackChoiceDialog(owner, "kvex_frmInsertBar", std::move(context)) {
  ApplyDesignTexts(*this);
}

void kvex_frmInsertBar::Form_Load() {
  LoadLanguage(*this);
  FillTrackList();
}

void kvex_frmInsertBar::Command1_Click() {
  InsertBarRefusal refusal = InsertBarRefusal::None;
  // The lambda writes refusal so that the switch below can report it after ChangeSong has
  // returned.
  ChangeSong(c_.Song(), [&] {
    refusal = InsertBarOnTracks(c_.Doc, c_.Edit, TicksOf(*List1));
    return refusal == InsertBarRefusal::None ? SongChanged::Yes : SongChanged::Refused;
  });
  switch (refusal) {
    case InsertBarRefusal::NoTrack:
      c_.Ask.message(str_SelectAtLeastOneTrack, str_Error, PromptButtons::OK, PromptIcon::Information);
      return;
    case InsertBarRefusal::Full:
      // A track holds 32768 bars at most; the window has no words of its own for it.
      c_.Ask.message(str_Error, str_Error, PromptButtons::OK, PromptIcon::Exclamation);
      return;
    case InsertBarRefusal::None:
      break;
  }
  accept();
}

}  // namespace fl
