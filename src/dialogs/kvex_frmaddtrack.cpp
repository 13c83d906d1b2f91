/*
 * Builds the add-track window in code, with the kind and place radio groups, and turns OK into one
 * ChangeSong call on the host's song. After the song changes, OK calls the host's
 * LoadTrackProperties and then TrackChanged, and then accepts. Form_Load only loads the language
 * texts, so the preselected options come from the constructor alone.
 */
#include "dialogs/kvex_frmaddtrack.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "editing/addtrack.h"
#include "language/qt/languageloader.h"

namespace fl {

kvex_frmAddTrack::kvex_frmAddTrack(QWidget* owner, SongDialogsHost& host) : QDialog(owner), host_(host) {
  setObjectName("kvex_frmAddTrack");
  setModal(true);
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  Option1 = new QRadioButton(Frame1);
  Option1->setObjectName("Option1");
  Option2 = new QRadioButton(Frame1);
  Option2->setObjectName("Option2");
  auto* kind = new QVBoxLayout(Frame1);
  kind->addWidget(Option2);
  kind->addWidget(Option1);
  Frame2 = new QGroupBox(this);
  Frame2->setObjectName("Frame2");
  auto* place = new QVBoxLayout(Frame2);
  // The four place options are made in index order, so optPos[k] matches the First, Prev, Next,
  // Last order that Command1_Click reads.
  for (int k = 0; k < 4; ++k) {
    auto* option = new QRadioButton(Frame2);
    option->setObjectName(QString("optPos_%1").arg(k));
    optPos[static_cast<std::size_t>(k)] = option;
    place->addWidget(option);
  }
  // Each group's buttons share a parent and so exclude each other, which leaves exactly one kind
  // and one place checked.
  Option2->setChecked(true);
  optPos[3]->setChecked(true);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  auto* frames = new QHBoxLayout;
  frames->addWidget(Frame1);
  frames->addWidget(Frame2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(frames);
  layout->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  ApplyDesignTexts(*this);
}

void kvex_frmAddTrack::Form_Load() { LoadLanguage(*this); }

void kvex_frmAddTrack::Command1_Click() {
  // Last is the fallback, and each later check overrides it; with exclusive buttons at most one of
  // those checks succeeds.
  AddTrackPosition position = AddTrackPosition::Last;
  if (optPos[0]->isChecked()) position = AddTrackPosition::First;
  if (optPos[1]->isChecked()) position = AddTrackPosition::Prev;
  if (optPos[2]->isChecked()) position = AddTrackPosition::Next;
  ChangeSong(host_.SongTarget(), [&] {
    // The third argument is true for percussion: Option1 checked makes !Option2->isChecked() true,
    // and Instrumental gives false.
    AddTrack(host_.Song(), host_.Cursor(), !Option2->isChecked(), position, str_NewTrack);
    return SongChanged::Yes;
  });
  host_.LoadTrackProperties();
  host_.TrackChanged();
  accept();
}

void kvex_frmAddTrack::Command2_Click() { reject(); }

// deleteLater defers the deletion, so QDialog::done finishes on a live object when UnloadOnClose
// is set.
void kvex_frmAddTrack::done(int result) {
  QDialog::done(result);
  if (UnloadOnClose) deleteLater();
}

}  // namespace fl
