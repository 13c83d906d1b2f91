#include "dialogs/kvex_frmremovebar.h"

#include "dialogs/core/barinsertremove.h"
#include "language/qt/languageloader.h"

namespace fl {

kvex_frmRemoveBar::kvex_frmRemoveBar(QWidget* owner, BarDialogContext context)
    : TrackChoiceDialog(owner, "kvex_frmRemoveBar", std::move(context)) {
  ApplyDesignTexts(*this);
}

void kvex_frmRemoveBar::Form_Load() {
  LoadLanguage(*this);
  FillTrackList();
}

void kvex_frmRemoveBar::Command1_Click() {
  RemoveBarRefusal refusal = RemoveBarRefusal::None;
  ChangeSong(c_.Song(), [&] {
    refusal = RemoveBarFromTracks(c_.Doc, c_.Edit, TicksOf(*List1));
    return refusal == RemoveBarRefusal::None ? SongChanged::Yes : SongChanged::Refused;
  });
  switch (refusal) {
    case RemoveBarRefusal::NoTrack:
      c_.Ask.message(str_PleaseChooseAtLeastOneTrack, str_Error, PromptButtons::OK, PromptIcon::Information);
      return;
    case RemoveBarRefusal::OnlyBar:
      c_.Ask.message(str_CantRemoveOnlyBar, str_Error, PromptButtons::OK, PromptIcon::Information);
      return;
    case RemoveBarRefusal::None:
      break;
  }
  accept();
}

}  // namespace fl
