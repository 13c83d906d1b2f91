#pragma once
// frmPitchPerfector: names a note heard through the MIDI output, a note of a guitar in standard
// tuning from the open strings to fret 18. The game is the note-naming engine (notegamewindow.h);
// this window adds the "Play It Again" button.
#include <QPushButton>
#include <QWidget>

#include "language/generated/messages.h"
#include "tools/practice/qt/notegamewindow.h"

namespace fl {

class frmPitchPerfector : public NoteGameWindow, public frmPitchPerfectorMessages {
  Q_OBJECT
 public:
  frmPitchPerfector(QWidget* owner, PracticeWindowHost& host, GameRandom random = ClockSeededRandom());

  PitchPerfectorGame& Pitch() { return static_cast<PitchPerfectorGame&>(Game()); }
  void Command2_Click();

  QWidget* Picture1 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  NoteGameTexts GameTexts() const override;
  std::unique_ptr<NoteNamingGame> MakeGame(GameTimer& tmr, GameTimer& tmrSecs, GameTimer& tmrFlash) override;

 private:
  GameRandom random_;
};

}  // namespace fl
