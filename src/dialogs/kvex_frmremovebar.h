#pragma once
// Bar > Remove: the cursor bar taken out of the ticked tracks; the song is one bar shorter only
// when every track is ticked (dialogs/core/barinsertremove.h). The menu command runs the coda
// check and rebuilds the Go menu after the window has closed.
#include "dialogs/trackchoicedialog.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmRemoveBar : public TrackChoiceDialog, public kvex_frmRemoveBarMessages {
  Q_OBJECT
 public:
  kvex_frmRemoveBar(QWidget* owner, BarDialogContext context);
  void Form_Load();
  void Command1_Click() override;
  bool AllTracksChosen() const { return AllTicked(TicksOf(*List1)); }
};

}  // namespace fl
