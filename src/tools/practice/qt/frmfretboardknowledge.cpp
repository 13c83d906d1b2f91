/*
 * Builds the fretboard trainer's window around the note-naming engine. A board picture is drawn
 * once in code, with nineteen fret numbers and six string names laid out in twips converted to
 * pixels, and a marker and a "?" label float over it; the note buttons sit on a panel below. The
 * engine comes from MakeGame with the window's random source, and each question reaches
 * ShowQuestion, which asks the game for the marker's place. Fretboard() casts Game() to the type
 * MakeGame creates, so the two must stay in step.
 */
#include "tools/practice/qt/frmfretboardknowledge.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace fl {
namespace {

// The pixmap's size in pixels: 18 fret wires 16 pixels apart, from x = 40, end at x = 312, inside
// the 320-pixel width.
constexpr int kBoardWidth = 320;
constexpr int kBoardHeight = 78;

// The board: a rosewood neck with its nut, white inlays in the spaces of frets 3, 5, 7, 9, 12 (two),
// 15 and 17, and six strings, the three lower ones darker. Fret wires every 16 pixels, placed so
// that each fret's space lies under its number and its marker (whose steps the layout fixes).
QPixmap FretboardPicture() {
  QPixmap board(kBoardWidth, kBoardHeight);
  board.fill(QColor(92, 56, 34));
  QPainter p(&board);
  p.fillRect(22, 0, 3, kBoardHeight, QColor(236, 228, 204));
  for (int k = 1; k <= 18; ++k) p.fillRect(16 * k + 24, 0, 2, kBoardHeight, QColor(196, 196, 190));
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (int fret : {3, 5, 7, 9, 12, 15, 17}) {
    // Fret n's inlay is centred between wires n−1 and n: for fret 3, x = 64, midway between the
    // wires at 56 and 72.
    const int x = 16 * fret + 16;
    if (fret == 12) {
      p.drawEllipse(QPointF(x, 26), 3, 3);
      p.drawEllipse(QPointF(x, 50), 3, 3);
    } else {
      p.drawEllipse(QPointF(x, 38), 3, 3);
    }
  }
  p.setRenderHint(QPainter::Antialiasing, false);
  // Strings run 12 pixels apart from y = 8 to y = 68; the top three are 1 pixel and light, the
  // bottom three 2 pixels and darker, as the names E B G above D A E are listed.
  for (int s = 0; s < 6; ++s) {
    p.fillRect(0, 8 + 12 * s, kBoardWidth, s < 3 ? 1 : 2, s < 3 ? QColor(230, 230, 230) : QColor(150, 140, 120));
  }
  return board;
}

// A yellow marker of 17 × 16 pixels on a transparent ground, the size of the shp label it fills
// (Px(255) × Px(240)).
QPixmap MarkerPicture() {
  QPixmap marker(17, 16);
  marker.fill(Qt::transparent);
  QPainter p(&marker);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QColor(160, 140, 0));
  p.setBrush(Qt::yellow);
  p.drawEllipse(QRectF(0.5, 0.5, 16, 15));
  return marker;
}

// Twips of the window's layout to pixels.
int Px(double twips) { return static_cast<int>(std::nearbyint(twips / 15.0)); }

}  // namespace

frmFretboardKnowledge::frmFretboardKnowledge(QWidget* owner, PracticeWindowHost& host, GameRandom random)
    : NoteGameWindow(owner, host, "frmFretboardKnowledge", "mnuHelp0", "FB", "fretboardtrainer.htm"),
      random_(std::move(random)) {
  Picture1 = new QLabel(frmTrainer);
  Picture1->setObjectName("Picture1");
  Picture1->setGeometry(Px(240), Px(720), Px(4800), Px(1410));
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Picture1->setPixmap(FretboardPicture());
  for (int k = 0; k <= 18; ++k) {
    auto* number = new QLabel(QString::number(k), Picture1);
    number->setObjectName(QString("Fretm_%1").arg(k));
    // Px(240·(k+1)) puts fret k's number at 16·(k+1) pixels, keeping the wires' 16-pixel step, and
    // the open string's 0 goes at Px(120) = 8. One-digit numbers are Px(90)+2 = 8 pixels wide,
    // two-digit ones Px(180) = 12.
    number->setGeometry(k == 0 ? Px(120) : Px(240 * (k + 1)), Px(1080), k < 10 ? Px(90) + 2 : Px(180), Px(195));
    QFont small = number->font();
    small.setPointSize(6);
    number->setFont(small);
    Fretm[static_cast<std::size_t>(k)] = number;
  }
  shp = new QLabel(Picture1);
  shp->setObjectName("shp");
  shp->resize(Px(255), Px(240));
  shp->setPixmap(MarkerPicture());
  lblGuess = new QLabel("?", Picture1);
  lblGuess->setObjectName("lblGuess");
  lblGuess->resize(Px(255), Px(255));
  lblGuess->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const char* const names[6] = {"E", "B", "G", "D", "A", "E"};
  const int tops[6] = {720, 915, 1104, 1296, 1485, 1680};
  for (int s = 0; s < 6; ++s) {
    auto* name = new QLabel(names[s], frmTrainer);
    name->setObjectName(QString("stree_%1").arg(s));
    name->setGeometry(Px(120) - 2, Px(tops[s]) - 3, 9, 13);
    QFont small = name->font();
    small.setPointSize(6);
    name->setFont(small);
    stree[static_cast<std::size_t>(s)] = name;
  }
  Picture2 = new QWidget(frmTrainer);
  Picture2->setObjectName("Picture2");
  Picture2->setGeometry(Px(240), Px(2160), Px(4455), Px(855));
  BuildTrainer(*Picture2, 0);
}

NoteGameTexts frmFretboardKnowledge::GameTexts() const {
  return NoteGameTextsOf(*this, str_CorrectGuesses1, str_CorrectGuesses2);
}

std::unique_ptr<NoteNamingGame> frmFretboardKnowledge::MakeGame(GameTimer& tmr, GameTimer& tmrSecs,
                                                                GameTimer& tmrFlash) {
  return std::make_unique<FretboardKnowledgeGame>(
      tmr, tmrSecs, tmrFlash, [] { QApplication::beep(); }, random_);
}

// The game gives the marker's place in twips, turned into pixels here; raising the "?" keeps it
// painted over the marker it shares the board with.
void frmFretboardKnowledge::ShowQuestion() {
  const FretboardMarker m = Fretboard().Marker();
  shp->move(Px(m.ShapeLeft), Px(m.ShapeTop));
  lblGuess->move(Px(m.LabelLeft), Px(m.LabelTop));
  lblGuess->raise();
}

}  // namespace fl
