/*
 * Builds the speed trainer's form: six labelled line edits in a grid, and a play icon and Play
 * button below. Form_Load fills the boxes from the engine's stored trainer options, the cursor bar
 * and the song tempo. Play gathers the box texts and passes them to SpeedTrainerPlay together with
 * the engine, song, cursor and prompter. The window closes only when that call returns true.
 */
#include "dialogs/kvex_frmspeedtrainer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "language/qt/languageloader.h"
#include "platform/qt/qtext.h"
#include "playback/speedtrainerplay.h"

namespace fl {

kvex_frmSpeedTrainer::kvex_frmSpeedTrainer(QWidget* owner, PlaybackEngine& engine, const Document& doc,
                                           const EditState& edit, Prompter& prompter)
    : QDialog(owner), engine_(engine), doc_(doc), edit_(edit), prompter_(prompter) {
  setObjectName("kvex_frmSpeedTrainer");
  setModal(true);
  auto* grid = new QGridLayout;
  // The array holds the addresses of the member pointers, so the loop can set each member.
  // kBoxNames lists the same six boxes in the same order.
  std::array<QLineEdit**, 6> boxes = {&txtFromBar, &txtToBar, &txtLoops, &txtInitialTempo, &txtFinalTempo,
                                      &txtTempoIncrease};
  static const char* const kBoxNames[6] = {"txtFromBar", "txtToBar", "txtLoops", "txtInitialTempo", "txtFinalTempo",
                                           "txtTempoIncrease"};
  for (int i = 0; i < 6; ++i) {
    Label1[static_cast<std::size_t>(i)] = new QLabel(this);
    Label1[static_cast<std::size_t>(i)]->setObjectName(QString("Label1_%1").arg(i));
    QLineEdit* box = new QLineEdit(this);
    box->setObjectName(kBoxNames[i]);
    *boxes[static_cast<std::size_t>(i)] = box;
    // With the box as buddy, the label's shortcut moves focus into the box.
    Label1[static_cast<std::size_t>(i)]->setBuddy(box);
    grid->addWidget(Label1[static_cast<std::size_t>(i)], i, 0);
    grid->addWidget(box, i, 1);
  }
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  // The icon is the style's standard play icon, drawn at 32 × 32 pixels.
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MediaPlay).pixmap(32, 32));
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  auto* row = new QHBoxLayout;
  row->addWidget(Image1);
  row->addStretch();
  row->addWidget(Command1);
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addLayout(row);
  ApplyDesignTexts(*this);
}

void kvex_frmSpeedTrainer::Form_Load() {
  LoadLanguage(*this);
  // The engine's stored options come first, then the cursor bar and song tempo that go with them.
  const SpeedTrainerBoxes b = SpeedTrainerBoxesOnLoad(engine_.SpeedTrainerOptions(), edit_.CursorBar, doc_.Info.Tempo);
  txtFromBar->setText(Q(b.txtFromBar));
  txtToBar->setText(Q(b.txtToBar));
  txtLoops->setText(Q(b.txtLoops));
  txtInitialTempo->setText(Q(b.txtInitialTempo));
  txtFinalTempo->setText(Q(b.txtFinalTempo));
  txtTempoIncrease->setText(Q(b.txtTempoIncrease));
}

SpeedTrainerBoxes kvex_frmSpeedTrainer::Boxes() const {
  // The texts are taken in the order of the struct's fields, and the positions must match: from
  // bar, to bar, loops, initial, final, increase.
  return SpeedTrainerBoxes{txtFromBar->text().toStdString(),      txtToBar->text().toStdString(),
                           txtLoops->text().toStdString(),        txtInitialTempo->text().toStdString(),
                           txtFinalTempo->text().toStdString(),   txtTempoIncrease->text().toStdString()};
}

void kvex_frmSpeedTrainer::Command1_Click() {
  // When SpeedTrainerPlay returns false, the window stays open with the texts as typed. The
  // prompter and the two texts go along for any message it shows.
  if (SpeedTrainerPlay(engine_, doc_, edit_, Boxes(), prompter_, str_CantLaunch, str_Error)) accept();
}

}  // namespace fl
