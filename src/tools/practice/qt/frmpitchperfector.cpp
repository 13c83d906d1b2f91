/*
 * Builds the Pitch Perfector window on the shared note-naming window. It adds a panel inside the
 * trainer frame with a button whose click goes to the game's Command2_Click. It creates a
 * PitchPerfectorGame that beeps through Qt and sends MIDI through the host.
 */
#include "tools/practice/qt/frmpitchperfector.h"

#include <QApplication>

namespace fl {

frmPitchPerfector::frmPitchPerfector(QWidget* owner, PracticeWindowHost& host, GameRandom random)
    : NoteGameWindow(owner, host, "frmPitchPerfector", "mnuHelpo", "PP", "pitchperfector.htm"),
      random_(std::move(random)) {
  Picture1 = new QWidget(frmTrainer);
  Picture1->setObjectName("Picture1");
  Picture1->setGeometry(24, 48, 289, 137);
  Command2 = new QPushButton(Picture1);
  Command2->setObjectName("Command2");
  Command2->setGeometry(80, 88, 145, 25);
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  // With 8 as the first row's top, the guess buttons sit at y 8 and y 40 inside Picture1, under
  // Command2 at y 88.
  BuildTrainer(*Picture1, 8);
}

void frmPitchPerfector::Command2_Click() { Pitch().Command2_Click(); }

NoteGameTexts frmPitchPerfector::GameTexts() const {
  return NoteGameTextsOf(*this, str_CorrectGuessesOutOF, str_GuessesLetsCheck);
}

std::unique_ptr<NoteNamingGame> frmPitchPerfector::MakeGame(GameTimer& tmr, GameTimer& tmrSecs, GameTimer& tmrFlash) {
  // The game reaches the MIDI output only through this callback into the host.
  return std::make_unique<PitchPerfectorGame>(
      tmr, tmrSecs, tmrFlash, [] { QApplication::beep(); }, random_,
      [this](const std::function<void(MidiOut&)>& send) { host_.SendMidi(send); });
}

}  // namespace fl
