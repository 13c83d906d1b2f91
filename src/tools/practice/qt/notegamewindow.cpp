/*
 * Provides the shared window for the note-naming games. A statistics frame and a trainer frame
 * occupy the same rectangle, and a ready panel and a round-over panel lie over the trainer. There
 * are three timers and a help item on the menu bar. A subclass supplies the game through MakeGame
 * and its texts through GameTexts, and it calls BuildTrainer after adding its own panel. Every
 * click and timer tick goes to the game, and then ShowState copies the game's page, statistics,
 * title and enabled guesses into the widgets. Statistics are loaded from the host's store under
 * the prefix when a game starts and saved when the window unloads.
 */
#include "tools/practice/qt/notegamewindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <QMenuBar>

#include "common/folders.h"
#include "language/qt/languageloader.h"

namespace fl {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Creates a child widget of type W with its object name and geometry set.
template <class W>
W* Make(QWidget* parent, const QString& name, int x, int y, int w, int h) {
  auto* widget = new W(parent);
  widget->setObjectName(name);
  widget->setGeometry(x, y, w, h);
  return widget;
}

// The statistics frame in two columns: each caption label (lblMisc index) with its value label.
struct StatRow {
  // misc indexes lblMisc, value points at the member that receives the value label, and column and
  // row place the pair on the grid.
  int misc;
  QLabel* NoteGameWindow::*value;
  int column, row;
};
// Entry k pairs with kStatNames[k], so both lists must keep the same order; each misc index from 0
// to 11 appears once.
constexpr StatRow kStatRows[] = {
    {0, &NoteGameWindow::lblTotalRounds, 0, 0},     {2, &NoteGameWindow::lblCorrectAttempts, 0, 1},
    {4, &NoteGameWindow::lblAttemptAccuracy, 0, 2}, {6, &NoteGameWindow::lblRoundsLost, 0, 3},
    {11, &NoteGameWindow::lblTimeAllowed, 0, 4},    {1, &NoteGameWindow::lblTotalAttempts, 1, 0},
    {3, &NoteGameWindow::lblFailedAttempts, 1, 1},  {5, &NoteGameWindow::lblRoundsWon, 1, 2},
    {7, &NoteGameWindow::lblRoundSuccess, 1, 3},    {10, &NoteGameWindow::Label2, 1, 4},
    {8, &NoteGameWindow::lblSkillLevel, 0, 5},      {9, &NoteGameWindow::lblSkillCategory, 0, 6},
};
const char* const kStatNames[] = {
    "lblTotalRounds",   "lblCorrectAttempts", "lblAttemptAccuracy", "lblRoundsLost",   "lblTimeAllowed",
    "lblTotalAttempts", "lblFailedAttempts",  "lblRoundsWon",       "lblRoundSuccess", "Label2",
    "lblSkillLevel",    "lblSkillCategory"};

// A Colour holds red in its low byte, green in the next and blue in the third: 0x0000FF gives full
// red and 0xFF0000 gives full blue.
QColor ColourOf(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

NoteGameWindow::NoteGameWindow(QWidget* owner, PracticeWindowHost& host, const char* name, const char* helpItem,
                               const char* prefix, const char* helpPage)
    : QMainWindow(owner, Qt::Window), host_(host), prefix_(prefix), helpPage_(helpPage) {
  setObjectName(name);
  auto* client = new QWidget(this);
  setCentralWidget(client);
  client->setFixedSize(361, 233);

  // frmStats and frmTrainer share this rectangle; ShowState shows exactly one of them.
  frmStats = Make<QGroupBox>(client, "frmStats", 8, 8, 345, 217);
  QFont small = frmStats->font();
  small.setPointSize(8);
  for (std::size_t k = 0; k < std::size(kStatRows); ++k) {
    const StatRow& row = kStatRows[k];
    const int x = 8 + row.column * 170;
    // Rows from 5 on drop 6 more pixels. lblSkillLevel (column 0, row 5) lands at x 8, y 20 + 105
    // + 6 = 131, and Label2 (column 1, row 4) at x 178, y 104.
    const int y = 20 + row.row * 21 + (row.row >= 5 ? 6 : 0);
    lblMisc[static_cast<std::size_t>(row.misc)] =
        Make<QLabel>(frmStats, QString("lblMisc_%1").arg(row.misc), x, y, 120, 17);
    // The two lower rows hold longer text, so their value labels are 200 pixels wide instead of
    // 45.
    QLabel* value = Make<QLabel>(frmStats, kStatNames[k], x + 120, y, row.row >= 5 ? 200 : 45, 17);
    lblMisc[static_cast<std::size_t>(row.misc)]->setFont(small);
    value->setFont(small);
    // The member pointer stores the label in its named field, such as lblRoundsWon.
    this->*(row.value) = value;
  }
  Label2->setText("7");
  Command1 = Make<QPushButton>(frmStats, "Command1", 262, 182, 75, 25);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  frmTrainer = Make<QGroupBox>(client, "frmTrainer", 8, 8, 345, 217);
  frmTrainer->hide();
  lblTitle = Make<QLabel>(frmTrainer, "lblTitle", 8, 24, 329, 17);
  lblTitle->setText("What is this note?");

  // The panel fills its own background, so it hides the trainer controls beneath it while shown.
  picReady = Make<QWidget>(frmTrainer, "picReady", 8, 16, 329, 193);
  picReady->setAutoFillBackground(true);
  Label1 = Make<QLabel>(picReady, "Label1_0", 16, 60, 297, 34);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  Command4 = Make<QPushButton>(picReady, "Command4", 127, 110, 75, 25);
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  picReady->hide();

  picRoundOver = Make<QWidget>(frmTrainer, "picRoundOver", 8, 16, 329, 193);
  picRoundOver->setAutoFillBackground(true);
  lblRoundDone = Make<QLabel>(picRoundOver, "lblRoundDone", 16, 50, 297, 50);
  lblRoundDone->setAlignment(Qt::AlignCenter);
  lblRoundDone->setWordWrap(true);
  Command5 = Make<QPushButton>(picRoundOver, "Command5", 127, 110, 75, 25);
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  picRoundOver->hide();

  mnuHelp = menuBar()->addAction(QString());
  mnuHelp->setObjectName(helpItem);
  connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });

  // The three timers: the attempt's limit (its interval set at each start), the countdown and the
  // blink. Each tick runs the game's handler and shows what changed.
  tmr_ = std::make_unique<WindowGameTimer>(this, "tmr", 10000, [this] {
    // game_ is empty until StartGame first runs, so each tick checks it before calling the game.
    if (game_) game_->tmr_Timer();
    ShowState();
  });
  tmrSecs_ = std::make_unique<WindowGameTimer>(this, "tmrSecs", 1000, [this] {
    if (game_) game_->tmrSecs_Timer();
    ShowState();
  });
  tmrFlash_ = std::make_unique<WindowGameTimer>(this, "tmrFlash", 50, [this] {
    if (game_) game_->tmrFlash_Timer();
    ShowState();
  });
}

// The timers are stopped first, so no tick runs into the game or the widgets while the window is
// being destroyed.
NoteGameWindow::~NoteGameWindow() {
  tmr_->SetEnabled(false);
  tmrSecs_->SetEnabled(false);
  tmrFlash_->SetEnabled(false);
}

void NoteGameWindow::BuildTrainer(QWidget& buttons, int firstRowTop) {
  for (int k = 0; k < 12; ++k) {
    // "A" to "D#" in the first row, 40 pixels apart; "E" to "G#" under them from the second place.
    const int x = k < 7 ? 16 + 40 * k : 56 + 40 * (k - 7);
    const int y = firstRowTop + (k < 7 ? 0 : 32);
    QPushButton* b = Make<QPushButton>(&buttons, QString("cmdGuess_%1").arg(k), x, y, 33, 25);
    b->setText(QString::fromUtf8(kGuessCaptions[static_cast<std::size_t>(k)].data(),
                                 static_cast<int>(kGuessCaptions[static_cast<std::size_t>(k)].size())));
    connect(b, &QPushButton::clicked, this, [this, k] { cmdGuess_Click(k); });
    cmdGuess[static_cast<std::size_t>(k)] = b;
  }
  // The buttons were created after the panels and so stack above them; raising the panels puts the
  // buttons back underneath.
  picReady->raise();
  picRoundOver->raise();
  // The design captions of the controls the language file reaches.
  ApplyDesignTexts(*this);
  // Placeholder values until the first ShowState writes the game's statistics.
  for (QLabel* value : {lblTotalRounds, lblCorrectAttempts, lblTotalAttempts, lblFailedAttempts, lblRoundsWon,
                        lblRoundsLost, lblSkillLevel, lblTimeAllowed}) {
    value->setText("0");
  }
  lblAttemptAccuracy->setText("0%");
  lblRoundSuccess->setText("0%");
  lblSkillCategory->setText("Absolute Novice");
}

void NoteGameWindow::Form_Load() {
  LoadLanguage(*this);
  StartGame();
}

void NoteGameWindow::StartGame() {
  // The timers are stopped before the game is replaced, so a running round's timing does not carry
  // into the new game.
  tmr_->SetEnabled(false);
  tmrSecs_->SetEnabled(false);
  tmrFlash_->SetEnabled(false);
  game_ = MakeGame(*tmr_, *tmrSecs_, *tmrFlash_);
  game_->Texts = GameTexts();
  // prefix_ keeps each game's statistics apart in the store; the Pitch Perfector window uses "PP".
  game_->LoadStatistics(host_.Store(), prefix_);
  ShowState();
}

void NoteGameWindow::Form_Unload() {
  if (!game_) return;
  // Whatever the game still sounds ends with the window.
  game_->Silence();
  // The statistics are saved before StartGame loads them again, so the new game starts from what
  // was just written.
  game_->SaveStatistics(host_.Store(), prefix_);
  // The window stays loaded, hidden, as a closed window is loaded afresh: statistics shown, no round.
  StartGame();
}

void NoteGameWindow::closeEvent(QCloseEvent* event) {
  // The game is unloaded before the window is marked as closed and the base class hides it.
  Form_Unload();
  reload_.Closed();
  QMainWindow::closeEvent(event);
}

void NoteGameWindow::showEvent(QShowEvent* event) {
  // The flag starts clear, so the first show runs no Form_Load here; only a show after a close
  // loads again.
  reload_.Shown([this] { Form_Load(); });
  QMainWindow::showEvent(event);
}

void NoteGameWindow::Command1_Click() {
  if (game_) game_->Command1_Click();
  ShowState();
}

void NoteGameWindow::Command4_Click() {
  if (game_) game_->Command4_Click();
  ShowState();
}

void NoteGameWindow::cmdGuess_Click(int Index) {
  if (game_) game_->cmdGuess_Click(Index);
  ShowState();
}

void NoteGameWindow::Command5_Click() {
  if (game_) game_->Command5_Click();
  ShowState();
}

// The page opens from the Help folder under the data folder, such as pitchperfector.htm; a failed
// open is not reported.
void NoteGameWindow::mnuHelp_Click() { host_.Desktop().Open((DataFolder() / "Help" / helpPage_).string()); }

void NoteGameWindow::ShowState() {
  if (!game_) return;
  const NoteNamingGame& g = *game_;
  const NoteGamePage page = g.Page();
  frmStats->setVisible(page == NoteGamePage::Statistics);
  frmTrainer->setVisible(page != NoteGamePage::Statistics);
  picReady->setVisible(page == NoteGamePage::Ready);
  picRoundOver->setVisible(page == NoteGamePage::RoundOver);
  const NoteGameStatistics& s = g.Statistics();
  lblTotalRounds->setText(Q(s.TotalRounds));
  lblCorrectAttempts->setText(Q(s.CorrectAttempts));
  lblTotalAttempts->setText(Q(s.TotalAttempts));
  lblFailedAttempts->setText(Q(s.FailedAttempts));
  lblRoundsWon->setText(Q(s.RoundsWon));
  lblRoundsLost->setText(Q(s.RoundsLost));
  lblSkillLevel->setText(Q(s.SkillLevel));
  lblSkillCategory->setText(Q(s.SkillCategory));
  lblAttemptAccuracy->setText(Q(g.AttemptAccuracy()));
  lblRoundSuccess->setText(Q(g.RoundSuccess()));
  lblTimeAllowed->setText(Q(g.TimeAllowed()));
  // On the statistics page the title keeps its last text.
  if (page != NoteGamePage::Statistics) lblTitle->setText(Q(g.Title()));
  QPalette palette = lblTitle->palette();
  palette.setColor(QPalette::WindowText, ColourOf(g.TitleColour()));
  lblTitle->setPalette(palette);
  QFont font = lblTitle->font();
  font.setBold(false);
  lblTitle->setFont(font);
  // Outside a question the panels lie over the buttons; the buttons take no keys either then.
  for (int k = 0; k < 12; ++k) {
    // A button is enabled only when the game allows that guess and a question is being shown.
    cmdGuess[static_cast<std::size_t>(k)]->setEnabled(g.GuessEnabled(k) && page == NoteGamePage::Question);
  }
  // The round-over text is refreshed only while its panel is shown.
  if (page == NoteGamePage::RoundOver) lblRoundDone->setText(Q(g.RoundDoneText()));
  ShowQuestion();
}

}  // namespace fl
