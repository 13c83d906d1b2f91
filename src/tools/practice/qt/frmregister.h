#pragma once
// frmRegister: the word-guessing game "Guitar Hangman". A phrase from Data/hangman.words is shown as
// dashes; the letter buttons uncover it; five wrong guesses are forgiven. The main window shows it
// modally from the Help menu. Its texts are its own, not the language file's; the rules are in
// tools/practice/hangman.h.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "tools/practice/hangman.h"
#include "tools/practice/notegame.h"
#include "tools/practice/qt/loadsagain.h"
#include "tools/practice/qt/practicewindowhost.h"

namespace fl {

class frmRegister : public QDialog {
  Q_OBJECT
 public:
  frmRegister(QWidget* owner, PracticeWindowHost& host, GameRandom random = ClockSeededRandom());

  void Form_Load();
  void cmdNew_Click();
  void cmdGuess_Click(int Index);
  const HangmanGame& Game() const { return game_; }

  QFrame* picHangman = nullptr;
  QLabel* lblHint = nullptr;
  QLabel* lblDisplay = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* lblTries = nullptr;
  std::array<QPushButton*, 26> cmdGuess{};
  QPushButton* cmdNew = nullptr;
  QLineEdit* Text1 = nullptr;
  QFrame* Line1 = nullptr;

 protected:
  void done(int result) override;
  // Shown again after a close: loaded again, with a new puzzle.
  void showEvent(QShowEvent* event) override;

 private:
  void NewGame();
  void UpdateDisplay();

  PracticeWindowHost& host_;
  GameRandom random_;
  HangmanGame game_;
  LoadsAgainAfterClose reload_;
};

}  // namespace fl
