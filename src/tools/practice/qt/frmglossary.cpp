/*
 * Shows the glossary one letter at a time on a surface widget that paints the current page itself.
 * Picking a letter, moving the scroll bar or turning the wheel all lead to ShowLetter, which reads
 * the file again, sets the scroll range for that letter and builds the page from the bar's value.
 * The hidden Label1's height is the line height, used both for printing and for counting visible
 * lines.
 */
#include "tools/practice/qt/frmglossary.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>

#include <algorithm>

#include "language/qt/languageloader.h"
#include "platform/qt/qtext.h"

namespace fl {
namespace {

constexpr int kClientWidth = 504;
constexpr int kClientHeight = 354;

// The window's own surface: the page is printed on it, under its controls.
class GlossarySurface : public QWidget {
 public:
  explicit GlossarySurface(frmGlossary& window) : QWidget(&window), window_(window) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QFont regular = font();
    QFont bold = regular;
    bold.setBold(true);
    const int height = window_.LineHeight();
    int y = frmGlossary::kPageTop;
    // Lines are printed LineHeight apart from kPageTop; once the next line would start below the
    // surface the loop stops, so a long page is only printed as far as it shows.
    for (const GlossaryPrintLine& line : window_.Page()) {
      p.setFont(line.Bold ? bold : regular);
      p.drawText(QRect(frmGlossary::kPageLeft, y, width() - frmGlossary::kPageLeft - 30, height),
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Q(line.Text));
      y += height;
      if (y > this->height()) break;
    }
  }

 private:
  frmGlossary& window_;
};

}  // namespace

frmGlossary::frmGlossary(QWidget* owner, PracticeWindowHost& host) : QMainWindow(owner, Qt::Window), host_(host) {
  setObjectName("frmGlossary");
  QFont tahoma("Tahoma");
  tahoma.setPointSizeF(8.25);
  setFont(tahoma);
  surface_ = new GlossarySurface(*this);
  surface_->setObjectName("GlossaryPage");
  surface_->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(surface_);

  picLetters = new QWidget(surface_);
  picLetters->setObjectName("picLetters");
  picLetters->setGeometry(32, 8, 425, 41);
  lblLettera = new QLabel(picLetters);
  lblLettera->setObjectName("lblLettera");
  lblLettera->setGeometry(4, 2, 200, 16);
  QFont strip("Trebuchet MS");
  strip.setPointSize(9);
  strip.setBold(true);
  lblLettera->setFont(strip);
  for (int i = 0; i < 26; ++i) {
    auto* letter = new QLabel(QString(QChar('A' + i)), picLetters);
    letter->setObjectName(QString("lblLetter_%1").arg(i));
    letter->setGeometry(4 + 16 * i, 20, 14, 17);
    letter->setCursor(Qt::PointingHandCursor);
    letter->installEventFilter(this);
    lblLetter[static_cast<std::size_t>(i)] = letter;
  }
  VScroll1 = new QScrollBar(Qt::Vertical, surface_);
  VScroll1->setObjectName("VScroll1");
  VScroll1->setGeometry(488, 56, 17, 297);
  VScroll1->setRange(0, 0);
  VScroll1->setSingleStep(1);
  VScroll1->setPageStep(5);
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
  // Measures one printed line.
  Label1 = new QLabel("Label1", surface_);
  Label1->setObjectName("Label1");
  // Off the surface so it never shows; only its height, one line of the window's font, is read by
  // LineHeight.
  Label1->setGeometry(-200, -200, 60, QFontMetrics(font()).height());
  Picture1 = new QWidget(surface_);
  Picture1->setObjectName("Picture1");
  Picture1->setFocusPolicy(Qt::StrongFocus);
  // Off the surface and 8 × 8, yet able to take the focus, so the scroll bar can hand it over
  // after each change.
  Picture1->setGeometry(-100, -100, 8, 8);
  Text1 = new QLineEdit("Text1", surface_);
  Text1->setObjectName("Text1");
  Text1->hide();
  ApplyDesignTexts(*this);
  HookMouseWheelWhileActive(*this);
}

void frmGlossary::Form_Load() {
  LoadLanguage(*this);
  ShowLetter("A");
}

// At least 1 pixel, so printed lines always step down and the visible-line count never gets a zero
// height.
int frmGlossary::LineHeight() const { return std::max(1, Label1->height()); }

double frmGlossary::VisibleLineCount() const { return GlossaryVisibleLineCount(surface_->height(), LineHeight()); }

// Index 0 to 25 maps to A to Z, for example 2 to "C"; any other index is ignored.
void frmGlossary::lblLetter_Click(int Index) {
  if (Index < 0 || Index >= 26) return;
  ShowLetter(std::string(1, static_cast<char>('A' + Index)));
}

// The bar's new value redraws the same letter from that line, and focus moves to Picture1 so the
// bar doesn't keep it.
void frmGlossary::VScroll1_Change() {
  ShowLetter(CurrentLetter_);
  Picture1->setFocus();
}

void frmGlossary::ShowLetter(const std::string& letter) {
  CurrentLetter_ = letter;
  std::vector<std::string> lines;
  std::string error;
  const bool read = ReadGlossary(GlossaryFile(), lines, error);
  const GlossaryLetter collected = CollectGlossaryLetter(lines, letter);
  {
    // A new range can move the value; the page below is drawn from the value it leaves.
    const QSignalBlocker quiet(VScroll1);
    // With signals blocked, a clamped value doesn't fire VScroll1_Change, which would call
    // ShowLetter again in the middle of this one.
    VScroll1->setRange(0, GlossaryScrollMax(collected, VisibleLineCount()));
  }
  // This is -1 when the letter has no lines.
  LastLineIndex_ = static_cast<int>(collected.Lines.size()) - 1;
  page_ = GlossaryPage(collected, VScroll1->value(), str_NoTerms, str_ToAdd);
  // An unreadable file replaces the page with a blank line, the bold no-terms line and the file's
  // path with the reason.
  if (!read) page_ = {{"", false}, {str_NoTerms, true}, {GlossaryFile().string() + ": " + error, false}};
  surface_->update();
}

// A positive Delta scrolls up one page step (5 lines) and any other scrolls down, clamped to the
// range: at value 3 a step up gives 0. A changed value redraws through VScroll1_Change.
void frmGlossary::MouseWheel(std::int32_t, std::int32_t Delta, std::int32_t, std::int32_t) {
  const int step = VScroll1->pageStep();
  VScroll1->setValue(Delta > 0 ? std::max(VScroll1->minimum(), VScroll1->value() - step)
                               : std::min(VScroll1->maximum(), VScroll1->value() + step));
}

bool frmGlossary::eventFilter(QObject* watched, QEvent* event) {
  // A press on one of the 26 letter labels picks that letter and is consumed; everything else goes
  // on to the base filter.
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < 26; ++i) {
      if (watched == lblLetter[static_cast<std::size_t>(i)]) {
        lblLetter_Click(i);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmGlossary::closeEvent(QCloseEvent* event) {
  reload_.Closed();
  QMainWindow::closeEvent(event);
}

void frmGlossary::showEvent(QShowEvent* event) {
  reload_.Shown([this] {
    {
      // The bar returns to the top without firing VScroll1_Change, which would draw the old letter
      // before Form_Load shows A.
      const QSignalBlocker quiet(VScroll1);
      VScroll1->setValue(0);
    }
    Form_Load();
  });
  QMainWindow::showEvent(event);
}

}  // namespace fl
