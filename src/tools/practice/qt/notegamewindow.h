#pragma once
// What the two note-naming windows share: the statistics frame, the training frame with its title
// line and twelve note buttons, the ready and round-over panels, the three timers and the help item.
// Each window adds its question area and its words; the game itself is tools/practice/notegame.h.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include <array>
#include <memory>
#include <string>

#include "tools/practice/notegame.h"
#include "tools/practice/qt/loadsagain.h"
#include "tools/practice/qt/practicewindowhost.h"
#include "tools/practice/qt/windowgametimer.h"

namespace fl {

// The game's words from a window's message texts (both windows name them alike but for the two
// result words).
template <class Messages>
NoteGameTexts NoteGameTextsOf(const Messages& m, const std::string& ResultWord1, const std::string& ResultWord2) {
  NoteGameTexts t;
  t.Categories = {m.str_AbsoluteNovice, m.str_Novice,    m.str_Beginner, m.str_Average,      m.str_AboveAverage,
                  m.str_VeryGood,       m.str_Excellent, m.str_Expert,   m.str_Professional, m.str_Phenomenal};
  t.CorrectWhatIsThis = m.str_CorrectWhatIsThis;
  t.WrongTryAgain = m.str_WrongTryAgain;
  t.TimeUpTryAgain = m.str_TimeUpTryAgain;
  t.YouScored = m.str_YouScored;
  t.ResultWord1 = ResultWord1;
  t.ResultWord2 = ResultWord2;
  t.WhatIsThisNote = m.str_WhatIsThisNote;
  return t;
}

class NoteGameWindow : public QMainWindow {
  Q_OBJECT
 public:
  ~NoteGameWindow() override;

  void Form_Load();
  // Writes the statistics; the window then stands as after loading, its round dropped.
  void Form_Unload();

  void Command1_Click();
  void Command4_Click();
  void cmdGuess_Click(int Index);
  void Command5_Click();
  void mnuHelp_Click();

  NoteNamingGame& Game() { return *game_; }

  QGroupBox* frmStats = nullptr;
  QGroupBox* frmTrainer = nullptr;
  std::array<QLabel*, 12> lblMisc{};
  QLabel* lblTotalRounds = nullptr;
  QLabel* lblCorrectAttempts = nullptr;
  QLabel* lblTotalAttempts = nullptr;
  QLabel* lblFailedAttempts = nullptr;
  QLabel* lblRoundsWon = nullptr;
  QLabel* lblRoundsLost = nullptr;
  QLabel* lblSkillLevel = nullptr;
  QLabel* lblSkillCategory = nullptr;
  QLabel* lblAttemptAccuracy = nullptr;
  QLabel* lblRoundSuccess = nullptr;
  QLabel* lblTimeAllowed = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* Command1 = nullptr;
  QLabel* lblTitle = nullptr;
  std::array<QPushButton*, 12> cmdGuess{};
  QWidget* picReady = nullptr;
  QLabel* Label1 = nullptr;  // Label1(0) of the ready panel
  QPushButton* Command4 = nullptr;
  QWidget* picRoundOver = nullptr;
  QLabel* lblRoundDone = nullptr;
  QPushButton* Command5 = nullptr;
  QAction* mnuHelp = nullptr;

 protected:
  // name: the window's; helpItem: its help item's name; prefix: its statistics keys ("FB", "PP");
  // helpPage: its page in Data/Help.
  NoteGameWindow(QWidget* owner, PracticeWindowHost& host, const char* name, const char* helpItem, const char* prefix,
                 const char* helpPage);
  // Builds the controls; buttons: the container of the note buttons and the top of their two rows.
  void BuildTrainer(QWidget& buttons, int firstRowTop);
  // The words of the game from the window's message texts, after the language is loaded.
  virtual NoteGameTexts GameTexts() const = 0;
  // The game of the window, on its timers.
  virtual std::unique_ptr<NoteNamingGame> MakeGame(GameTimer& tmr, GameTimer& tmrSecs, GameTimer& tmrFlash) = 0;
  // Shows the question of the game (the marker; nothing for the pitch game).
  virtual void ShowQuestion() {}
  // Shows the game's state: page, title, buttons, statistics.
  void ShowState();
  void closeEvent(QCloseEvent* event) override;
  // Shown again after a close: loaded again, so the statistics are read from the store afresh.
  void showEvent(QShowEvent* event) override;
  PracticeWindowHost& host_;

 private:
  void StartGame();

  std::string prefix_;
  std::string helpPage_;
  std::unique_ptr<WindowGameTimer> tmr_, tmrSecs_, tmrFlash_;
  std::unique_ptr<NoteNamingGame> game_;
  LoadsAgainAfterClose reload_;
};

}  // namespace fl
