/*
 * Builds the track-choice window with Qt layouts and keeps the bar-dialog context it was given.
 * Subclasses supply OK through Command1_Click and fill the list through FillTrackList.
 */
#include "dialogs/trackchoicedialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fl {

TrackChoiceDialog::TrackChoiceDialog(QWidget* owner, const char* name, BarDialogContext context)
    : QDialog(owner), c_(std::move(context)) {
  setObjectName(name);
  setModal(true);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  List1 = new QListWidget(this);
  List1->setObjectName("List1");
  Command3 = new QPushButton(this);
  Command3->setObjectName("Command3");
  // Command3 and Command2 do not become the default button when focused, so Enter reaches only
  // Command1.
  Command3->setAutoDefault(false);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  Command2->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

  auto* buttons = new QHBoxLayout;
  // The tick-all button stands alone at the left, and the stretch pushes OK and Cancel to the
  // right.
  buttons->addWidget(Command3);
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Label1);
  top->addWidget(List1);
  top->addLayout(buttons);
}

// The entries come from the context's document, and the context's cursor track is the one ticked.
void TrackChoiceDialog::FillTrackList() { FillCheckList(*List1, TrackListEntries(c_.Doc), c_.Edit.CursorTrack); }

}  // namespace fl
