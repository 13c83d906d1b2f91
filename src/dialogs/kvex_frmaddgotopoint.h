#pragma once
// Go > Add GoTo Point: names the cursor beat, so that the Go menu and the points window can jump
// back to it (dialogs/core/gotopoints.h). The window shows where the point goes; a blank name, a
// song that holds fifty points and a name in use are refused with the window left open.
#include <QLabel>

#include <functional>

#include "dialogs/bardialogcontext.h"
#include "dialogs/lineentrydialog.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmAddGoToPoint : public LineEntryDialog, public kvex_frmAddGoToPointMessages {
  Q_OBJECT
 public:
  // UpdateGotoPoints rebuilds the Go menu's list of points.
  kvex_frmAddGoToPoint(QWidget* owner, BarDialogContext context, std::function<void()> UpdateGotoPoints);
  void Form_Load();
  void Command1_Click() override;  // OK
  void Command2_Click() override { reject(); }

  QLabel* lbl = nullptr;

 private:
  BarDialogContext c_;
  std::function<void()> updateGotoPoints_;
};

}  // namespace fl
