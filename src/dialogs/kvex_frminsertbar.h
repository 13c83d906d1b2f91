#pragma once
// Bar > Insert: an empty bar before the cursor bar in the ticked tracks; the other tracks get one at
// their end, so that every track keeps the same number of bars (dialogs/core/barinsertremove.h).
#include "dialogs/trackchoicedialog.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmInsertBar : public TrackChoiceDialog, public kvex_frmInsertBarMessages {
  Q_OBJECT
 public:
  kvex_frmInsertBar(QWidget* owner, BarDialogContext context);
  void Form_Load();
  void Command1_Click() override;
};

}  // namespace fl
