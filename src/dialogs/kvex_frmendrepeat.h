#pragma once
// Bar > Repeat Close, for a bar that closes no repeat yet: how many times the section that ends at
// the cursor bar is played again (dialogs/core/barsignatures.h). OK stores the count, gives the menu
// item its check mark (so that the next use of the command takes the repeat away) and redraws.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <functional>

#include "common/widgets/valbox.h"
#include "dialogs/bardialogcontext.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmEndRepeat : public QDialog, public kvex_frmEndRepeatMessages {
  Q_OBJECT
 public:
  // CheckRepeatClose gives Bar > Repeat Close its check mark.
  kvex_frmEndRepeat(QWidget* owner, BarDialogContext context, std::function<void()> CheckRepeatClose);
  void Form_Load();
  void Command1_Click();  // OK
  void Command2_Click() { reject(); }

  QLabel* Label1 = nullptr;
  valBox* valBox1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  // The value box's arrows lose their hover highlight when the mouse leaves it for the window.
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  BarDialogContext c_;
  std::function<void()> checkRepeatClose_;
};

}  // namespace fl
