/*
 * Runs the hangman dialog. The constructor lays out the hint, the dashed display, the tries count
 * and 26 letter buttons. NewGame reads the word file into HangmanGame. Each letter click goes to
 * the game, hides that button and refreshes the display, and a win or a loss is announced and
 * followed by a new puzzle. A show that follows done() runs Form_Load again, which sets the title
 * and starts a fresh puzzle.
 */
#include "tools/practice/qt/frmregister.h"

#include <QShowEvent>

#include "platform/qt/qtext.h"
#include "tools/practice/practicefiles.h"

namespace fl {
namespace {

// A puzzle file is a few dozen short lines.
constexpr std::size_t kMaxWordFileBytes = 1024 * 1024;

// Makes a label in the 11.25-point face that the hint, the caption and the tries count share,
// placed at the given pixels.
QLabel* TrebuchetLabel(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(x, y, w, h);
  QFont font("Trebuchet MS");
  font.setPointSizeF(11.25);
  label->setFont(font);
  return label;
}

}  // namespace

frmRegister::frmRegister(QWidget* owner, PracticeWindowHost& host, GameRandom random)
    : QDialog(owner), host_(host), random_(std::move(random)) {
  setObjectName("frmRegister");
  setFont(QFont("Tahoma"));
  setFixedSize(336, 356);
  picHangman = new QFrame(this);
  picHangman->setObjectName("picHangman");
  picHangman->setFrameShape(QFrame::StyledPanel);
  picHangman->setGeometry(8, 8, 321, 345);
  lblHint = TrebuchetLabel(picHangman, "lblHint", "Can You Guess The?", 16, 16, 289, 40);
  lblHint->setWordWrap(true);
  lblDisplay = new QLabel("----------", picHangman);
  lblDisplay->setObjectName("lblDisplay");
  lblDisplay->setGeometry(16, 72, 289, 90);
  lblDisplay->setWordWrap(true);
  lblDisplay->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont courier("Courier");
  courier.setStyleHint(QFont::TypeWriter);
  courier.setPointSize(15);
  lblDisplay->setFont(courier);
  Line1 = new QFrame(picHangman);
  Line1->setObjectName("Line1");
  Line1->setFrameShape(QFrame::HLine);
  Line1->setGeometry(16, 200, 289, 2);
  Label3 = TrebuchetLabel(picHangman, "Label3", "Tries Remaining:", 16, 212, 140, 22);
  lblTries = TrebuchetLabel(picHangman, "lblTries", "0", 160, 212, 40, 22);
  for (int i = 0; i < 26; ++i) {
    auto* b = new QPushButton(QString(QChar('A' + i)), picHangman);
    b->setObjectName(QString("cmdGuess_%1").arg(i));
    // Nine buttons to a row, 32 pixels apart: i = 10 goes to column 1 of row 1, at x 48 and y 272.
    // The rows hold 9, 9 and 8 letters, which leaves the ninth place of the third row (x 272, y
    // 296) for New.
    b->setGeometry(16 + 32 * (i % 9), 248 + 24 * (i / 9), 33, 25);
    // Without this, a button that takes focus in the dialog becomes the default, and Enter would
    // press it.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, i] { cmdGuess_Click(i); });
    cmdGuess[static_cast<std::size_t>(i)] = b;
  }
  cmdNew = new QPushButton("New", picHangman);
  cmdNew->setObjectName("cmdNew");
  cmdNew->setGeometry(272, 296, 33, 25);
  cmdNew->setAutoDefault(false);
  connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
  Text1 = new QLineEdit("Text1", this);
  Text1->setObjectName("Text1");
  Text1->hide();
}

void frmRegister::Form_Load() {
  setWindowTitle("Guitar Hangman");
  NewGame();
}

void frmRegister::cmdNew_Click() { NewGame(); }

void frmRegister::NewGame() {
  std::vector<std::string> lines;
  std::string error;
  // If the file cannot be read, the game holds no puzzle and its Problem text, which carries the
  // error, is shown in place of the hint.
  if (ReadTextFileLines(HangmanWordsFile(), kMaxWordFileBytes, lines, error)) {
    game_.NewGame(lines, random_());
  } else {
    game_.NoGame("There is no puzzle to guess: " + error + ".");
  }
  // Every letter comes back, since the previous puzzle hid the guessed ones; they are clickable
  // only when a puzzle exists.
  for (QPushButton* b : cmdGuess) {
    b->setVisible(true);
    b->setEnabled(game_.HasGame());
  }
  lblHint->setText(Q(game_.HasGame() ? game_.Hint() : game_.Problem()));
  UpdateDisplay();
}

void frmRegister::UpdateDisplay() {
  lblDisplay->setText(Q(game_.Display()));
  lblTries->setText(QString::number(game_.TriesLeft()));
}

void frmRegister::cmdGuess_Click(int Index) {
  // An index outside 0..25 is dropped before it is used on cmdGuess.
  if (Index < 0 || Index >= 26) return;
  const HangmanGame::Guess guess = game_.GuessLetter(Index);
  // An Ignored guess changes nothing, so its button stays shown.
  if (guess == HangmanGame::Guess::Ignored) return;
  cmdGuess[static_cast<std::size_t>(Index)]->setVisible(false);
  UpdateDisplay();
  if (guess == HangmanGame::Guess::Won) {
    host_.Ask().message("You win!", "Congratulations", PromptButtons::OK, PromptIcon::Information);
    // The new puzzle starts only after the message box is dismissed.
    NewGame();
  } else if (guess == HangmanGame::Guess::Lost) {
    host_.Ask().message("You lose! The phrase was '" + game_.Phrase() + "' .", "Too bad...", PromptButtons::OK,
                        PromptIcon::Information);
    NewGame();
  }
}

void frmRegister::done(int result) {
  // Marks the dialog as closed, so its next showEvent loads it again.
  reload_.Closed();
  QDialog::done(result);
}

void frmRegister::showEvent(QShowEvent* event) {
  // The flag starts clear, so the first show runs no Form_Load here; only a show after done()
  // does.
  reload_.Shown([this] { Form_Load(); });
  QDialog::showEvent(event);
}

}  // namespace fl
