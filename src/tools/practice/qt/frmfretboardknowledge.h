#pragma once
// frmFretboardKnowledge: names the note at a marked place of a fretboard in standard tuning, open
// string to fret 18. The game is the note-naming engine (notegamewindow.h); this window adds the
// board with its fret numbers, string names and marker.
#include <QLabel>

#include <array>

#include "language/generated/messages.h"
#include "tools/practice/qt/notegamewindow.h"

namespace fl {

class frmFretboardKnowledge : public NoteGameWindow, public frmFretboardKnowledgeMessages {
  Q_OBJECT
 public:
  frmFretboardKnowledge(QWidget* owner, PracticeWindowHost& host, GameRandom random = ClockSeededRandom());

  FretboardKnowledgeGame& Fretboard() { return static_cast<FretboardKnowledgeGame&>(Game()); }

  QLabel* Picture1 = nullptr;   // the board
  QWidget* Picture2 = nullptr;  // the note buttons
  std::array<QLabel*, 19> Fretm{};
  std::array<QLabel*, 6> stree{};
  QLabel* shp = nullptr;
  QLabel* lblGuess = nullptr;

 protected:
  NoteGameTexts GameTexts() const override;
  std::unique_ptr<NoteNamingGame> MakeGame(GameTimer& tmr, GameTimer& tmrSecs, GameTimer& tmrFlash) override;
  void ShowQuestion() override;

 private:
  GameRandom random_;
};

}  // namespace fl
