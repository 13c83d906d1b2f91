/*
 * Builds the transpose form: a multi-select track list with All and None buttons, a semitone value
 * box, and OK and Cancel. Form_Load lists one row per track in song order, so row i stands for
 * track i. OK turns the selection into one flag per row and runs TransposeChosenTracks inside a
 * single song change. While it works, each track's progress caption is shown in the window title.
 * A refused change leaves the window open.
 */
#include "dialogs/kvex_frmtranspose.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <vector>

#include "dialogs/songdialogwidgets.h"
#include "editing/transposetracks.h"
#include "language/qt/languageloader.h"

namespace fl {

kvex_frmTranspose::kvex_frmTranspose(QWidget* owner, SongDialogsHost& host) : QDialog(owner), host_(host) {
  setObjectName("kvex_frmTranspose");
  setModal(true);
  setMouseTracking(true);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  List1 = new QListWidget(this);
  List1->setObjectName("List1");
  // In MultiSelection mode, each click toggles one row without clearing the others.
  List1->setSelectionMode(QAbstractItemView::MultiSelection);
  Command3 = new QPushButton(this);
  Command3->setObjectName("Command3");
  Command4 = new QPushButton(this);
  Command4->setObjectName("Command4");
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  valBox1 = new valBox(this, &host_.Ask());
  valBox1->setObjectName("valBox1");
  valBox1->ReadProperties(29, -29, 0);
  valBox1->setFixedWidth(56);
  // The label's shortcut focuses the value box's text field.
  Label2->setBuddy(valBox1->Text1);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");

  auto* choice = new QHBoxLayout;
  choice->addWidget(Command3);
  choice->addWidget(Command4);
  choice->addStretch();
  auto* semitones = new QHBoxLayout;
  semitones->addWidget(Label2);
  semitones->addWidget(valBox1);
  semitones->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(List1);
  layout->addLayout(choice);
  layout->addLayout(semitones);
  layout->addLayout(buttons);

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  ApplyDesignTexts(*this);
}

void kvex_frmTranspose::Form_Load() {
  LoadLanguage(*this);
  for (const Track& track : host_.Song().Tracks) List1->addItem(Q(track.Header.Name));
}

void kvex_frmTranspose::Command1_Click() {
  std::vector<bool> chosen;
  // chosen[i] is true when row i is selected, and row i is track i.
  for (int i = 0; i < List1->count(); ++i) chosen.push_back(List1->item(i)->isSelected());
  const TransposeTexts texts{str_PleaseChooseOne, str_Error};
  const bool done = ChangeSong(host_.SongTarget(), [&] {
    // The callback updates the window title for each track as it is transposed.
    return TransposeChosenTracks(host_.Song(), host_.Cursor(), chosen, valBox1->Value(), host_.Ask(), texts,
                                 [this](int track) { setWindowTitle(Q(TransposingCaption(str_Transposing, track))); })
               ? SongChanged::Yes
               : SongChanged::Refused;
  });
  // The window stays open after a refusal.
  if (!done) return;
  accept();
}

void kvex_frmTranspose::Command2_Click() { reject(); }
void kvex_frmTranspose::Command3_Click() { List1->selectAll(); }
void kvex_frmTranspose::Command4_Click() { List1->clearSelection(); }

// When UnloadOnClose is set, the dialog deletes itself once control returns to the event loop,
// after the closing call has finished.
void kvex_frmTranspose::done(int result) {
  QDialog::done(result);
  if (UnloadOnClose) deleteLater();
}

void kvex_frmTranspose::mouseMoveEvent(QMouseEvent* event) {
  // Mouse tracking is switched on in the constructor, so this runs on every move, with or without
  // a pressed button.
  valBox1->ResetHighlights();
  QDialog::mouseMoveEvent(event);
}

}  // namespace fl
