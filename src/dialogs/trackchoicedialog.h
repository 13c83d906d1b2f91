#pragma once
// The frame of the two small windows of the Bar menu that act on chosen tracks (insert a bar,
// remove a bar): the question Label1 over the check-box list List1 of the track names, the button
// Command3 that ticks every track, then Command1 (OK, the default) and Command2 (Cancel). Only the
// cursor track is ticked when the window loads.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "dialogs/bardialogcontext.h"

namespace fl {

class TrackChoiceDialog : public QDialog {
  Q_OBJECT
 public:
  TrackChoiceDialog(QWidget* owner, const char* name, BarDialogContext context);

  virtual void Command1_Click() = 0;
  void Command2_Click() { reject(); }
  void Command3_Click() { TickAll(*List1); }

  QLabel* Label1 = nullptr;
  QListWidget* List1 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  // The track list filled, the cursor track ticked.
  void FillTrackList();
  BarDialogContext c_;
};

}  // namespace fl
