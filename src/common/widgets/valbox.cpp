/*
 * Implements the value box: a line edit for a 16-bit number with a spin strip on its right, drawn
 * on an image of the control's own that paintEvent copies to the widget. Each change of the text
 * goes through Text1_Change, which either stores a number in range through SetValue or shows the
 * range message and puts the stored Value back. A press starts Timer1, whose ticks write stepped
 * numbers into the text, so the same check runs on them. Mouse moves redraw the arrow under the
 * pointer in white, tracked by HoverState, and UserControl_Resize rebuilds the image and canvas on
 * each resize or scheme change.
 */
#include "common/widgets/valbox.h"

#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

#include <charconv>
#include <cmath>
#include <optional>

#include "common/languagefile.h"
#include "common/numbertext.h"
#include "common/widgets/ctlhipretimer.h"
#include "platform/prompter.h"
#include "platform/qt/qtext.h"
#include "render/qt/fonttable.h"
#include "render/qt/qtcanvas.h"

namespace fl {

namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;

// Line numbers in the current language file of the message's opening words, the word between the
// bounds, and the title.
constexpr std::size_t kLineRangeStart = 1622;
constexpr std::size_t kLineRangeMiddle = 1623;
constexpr std::size_t kLineRangeTitle = 1624;

// The texts the control uses when the language file lacks them: those of the English file.
constexpr const char* kEnglishRangeStart = "Please enter a number from";
constexpr const char* kEnglishRangeMiddle = "to";
constexpr const char* kEnglishRangeTitle = "Value out of range";

// Message boxes for a control that was given no prompter: information boxes with the OK button,
// the only kind the control shows.
class MessageBoxPrompter : public Prompter {
 public:
  explicit MessageBoxPrompter(QWidget* parent) : parent_(parent) {}
  using Prompter::message;
  PromptAnswer message(const std::string& text, const std::string& title, PromptButtons, PromptIcon,
                       PromptAnswer) override {
    // Plain text format, so the bounds and texts are shown as typed. Every call answers OK,
    // whatever buttons were asked for.
    QMessageBox box(QMessageBox::Information, Q(title), Q(text), QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return PromptAnswer::OK;
  }
  std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }

 private:
  QWidget* parent_;
};

// Rounds to the nearest integer (ties to even under the default rounding mode) and clamps the
// result to the int16 range. For example, 40000.4 gives 32767 and −2.5 gives −2; a NaN fails the
// first test and gives −32768.
std::int16_t ToInt16(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= -32768.0)) return -32768;
  if (r > 32767.0) return 32767;
  return static_cast<std::int16_t>(r);
}

}  // namespace

valBox::valBox(QWidget* parent, Prompter* prompter, TickScheduler* scheduler)
    : QWidget(parent), prompter_(prompter), scheme_(PaletteColourScheme(palette())) {
  if (prompter_ == nullptr) {
    ownPrompter_ = std::make_unique<MessageBoxPrompter>(this);
    prompter_ = ownPrompter_.get();
  }

  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  QFont font(FontFamilyFor("Tahoma"));
  // 8.25 points at 96 dpi is 8.25 × 96 / 72 = 11 pixels.
  font.setPixelSize(static_cast<int>(std::nearbyint(8.25 * 96.0 / 72.0)));
  Text1->setFont(font);
  Text1->setText(QStringLiteral("0"));
  // 60 is the width that resize gives the control below, so the text box takes 48 pixels at first.
  Text1->setGeometry(0, 0, 60 - kStripWidth, kTextHeight);
  Text1->installEventFilter(this);
  setFocusProxy(Text1);

  Timer1 = new ctlHiPreTimer(this, scheduler);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->SetPeriodic(true);
  Timer1->SetInterval(kRepeatMs);
  connect(Timer1, &ctlHiPreTimer::Timer, this, &valBox::Timer1_Timer);

  // The hover highlight needs every move over the strip, not only those with a button down.
  setMouseTracking(true);
  setFixedHeight(kHeight);

  // Initialise: the texts of the current language, then the resize handler, then the value.
  std::optional<LanguageFile> language = LanguageFile::Read(CurrentLanguageFilePath());
  auto line = [&](std::size_t n, const char* english) {
    // Falls back to the English text when the file could not be read or lacks that line.
    std::optional<std::string> text = language ? language->line(n) : std::nullopt;
    return text ? *text : std::string(english);
  };
  RangeMessageStart = line(kLineRangeStart, kEnglishRangeStart);
  RangeMessageMiddle = line(kLineRangeMiddle, kEnglishRangeMiddle);
  RangeMessageTitle = line(kLineRangeTitle, kEnglishRangeTitle);

  resize(60, kHeight);
  // Called directly, because a widget that has not been shown may get its resize event only when
  // it is shown; this way the surface and canvas exist from the start.
  UserControl_Resize();
  // Connected after the first UserControl_Resize, so the ShowValue calls made there fill the text
  // without running the range check.
  connect(Text1, &QLineEdit::textChanged, this, &valBox::Text1_Change);
  ShowValue();
}

valBox::~valBox() = default;

void valBox::SetValue(std::int16_t value) {
  // No range test here; the check happens only when the text changes.
  Value_ = value;
  ShowValue();
}

void valBox::ReadProperties(std::int16_t max, std::int16_t min, std::int16_t value) {
  Max_ = max;
  Min_ = min;
  Value_ = value;
}

void valBox::SetColourScheme(const ColourScheme& scheme) {
  scheme_ = scheme;
  schemeFromPalette_ = false;
  UserControl_Resize();
}

void valBox::changeEvent(QEvent* event) {
  // Acts only while the scheme follows the palette and a canvas exists. It keeps the current
  // hover: HoverState 1 redraws the down arrow white.
  if (event->type() == QEvent::PaletteChange && schemeFromPalette_ && canvas_) {
    scheme_ = PaletteColourScheme(palette());
    canvas_->SetScheme(scheme_);
    canvas_->SetBackColor(kSysButtonFace);
    DrawSpinArrows(HoverState == 1 ? kWhite : kBlack, HoverState == 2 ? kWhite : kBlack);
  }
  QWidget::changeEvent(event);
}

void valBox::ShowValue() { Text1->setText(QString::number(Value_)); }

// to_chars gives the shortest form that reads back exactly, so 12.0 becomes "12" and stepped whole
// numbers show with no decimal point.
void valBox::ShowNumber(double number) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  Text1->setText(QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer)));
}

// Runs on every change of the text, typed or set by code.
void valBox::Text1_Change() {
  const std::optional<double> number = common::ParseNumber(Text1->text().toStdString());
  // A number above Min − 1 and not above Max, as the check has always been; and its rounded value
  // must lie in Min..Max too, or "-0.6" with Min 0 would store −1.
  if (number && *number > Min_ - 1.0 && *number <= Max_) {
    // With Min 0 and Max 127, "127.4" passes the first test and rounds to 127, while "127.6" fails
    // it. "-0.4" rounds to −0, which compares equal to 0 and is stored as 0.
    const double rounded = std::nearbyint(*number);
    if (rounded >= Min_ && rounded <= Max_) {
      SetValue(ToInt16(rounded));
      return;
    }
  }
  // Any other text brings the message, which then puts the stored Value back.
  ShowRangeMessage();
}

void valBox::ShowRangeMessage() {
  // Stopped before the box too: while a real box waits for the user, the window thread keeps
  // delivering ticks, and each would step the refused text again and open one more box.
  Timer1->SetEnabled(false);
  // With the English texts, Min 0 and Max 127 this reads "Please enter a number from 0 to 127."
  const std::string text = RangeMessageStart + " " + std::to_string(Min_) + " " + RangeMessageMiddle + " " +
                           std::to_string(Max_) + ".";
  prompter_->message(text, RangeMessageTitle, PromptButtons::OK, PromptIcon::Information);
  Timer1->SetEnabled(false);
  ShowValue();
}

void valBox::Timer1_Timer() {
  // RepeatCount counts the ticks of the current hold. Ticks counted 0 to 49 step by 1; from the
  // tick with count 50, the 51st, they step by 5.
  Step = RepeatCount > 49 ? 5 : 1;
  // A press outside the arrow columns makes every tick return here, without counting.
  if (!InArrowColumns(PressX)) return;
  // The text as typed is stepped; when it is not a number, the stored Value is stepped instead.
  const double number = common::ParseNumber(Text1->text().toStdString()).value_or(Value_);
  const double SH = height();
  // The upper half of the control is the up arrow. With Max 127 and Step 5, 120 becomes 125, but
  // 125 fails 125 < 122 and becomes 127 exactly.
  if (PressY < SH / 2) {
    if (number < Max_ - Step) {
      ShowNumber(number + Step);
    } else {
      ShowNumber(Max_);
    }
  } else {
    if (number > Min_ + Step) {
      ShowNumber(number - Step);
    } else {
      ShowNumber(Min_);
    }
  }
  // The cap keeps a very long hold from overflowing the counter.
  if (RepeatCount < 4000000) ++RepeatCount;
}

// Columns past width − 7: for a 60-pixel box, any x above 53.
bool valBox::InArrowColumns(double X) const { return X > width() - 7; }

// Each arrow is four one-pixel-high rows, centred on column width − 4. The up arrow widens from 1
// to 7 pixels over rows 3 to 6, and the down arrow narrows from 7 to 1 pixel over rows 13 to 16.
// The text box is laid out again on every call.
void valBox::DrawSpinArrows(Colour downColour, Colour upColour) {
  const int SW = width();
  Text1->setGeometry(0, 0, SW - kStripWidth, kTextHeight);
  // The canvas is absent only before the constructor's first UserControl_Resize.
  if (!canvas_) return;
  auto run = [&](int y, int x1, int x2, Colour colour) {
    canvas_->Line(x1, y, x2, y, colour, LineForm::FilledBox);
  };
  run(3, SW - 4, SW - 4, upColour);
  run(4, SW - 5, SW - 3, upColour);
  run(5, SW - 6, SW - 2, upColour);
  run(6, SW - 7, SW - 1, upColour);
  run(16, SW - 4, SW - 4, downColour);
  run(15, SW - 5, SW - 3, downColour);
  run(14, SW - 6, SW - 2, downColour);
  run(13, SW - 7, SW - 1, downColour);
  canvas_->End();
  update();
}

void valBox::ResetHighlights() {
  DrawSpinArrows(kBlack, kBlack);
  HoverState = 0;
}

void valBox::UserControl_Resize() {
  // A fresh surface of the new size in the button face colour.
  surface_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  if (!canvas_) {
    canvas_ = std::make_unique<QtCanvas>(surface_, scheme_);
  } else {
    canvas_->SetImage(surface_);
    canvas_->SetScheme(scheme_);
  }
  canvas_->SetBackColor(kSysButtonFace);
  Text1->setGeometry(0, 0, width() - kStripWidth, kTextHeight);
  // The fresh surface has no arrows until ResetHighlights draws them, and the hover is forgotten
  // because nothing is lit.
  ResetHighlights();
  ShowValue();
}

void valBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UserControl_Resize();
}

void valBox::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Shows values stored by ReadProperties, which set no text.
  ShowValue();
}

void valBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, surface_);
}

bool valBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1) {
    // Change is raised on every key release, including keys that leave the text as it was.
    // Returning the base result lets the line edit still receive the event.
    if (event->type() == QEvent::KeyRelease) {
      emit Change();
    } else if (event->type() == QEvent::FocusIn) {
      ShowValue();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void valBox::mousePressEvent(QMouseEvent* event) {
  // The first tick comes one interval after the press; a click shorter than that steps nothing.
  // The press position is stored rounded to int16 for the ticks.
  Timer1->SetEnabled(true);
  PressX = ToInt16(event->position().x());
  PressY = ToInt16(event->position().y());
}

void valBox::mouseMoveEvent(QMouseEvent* event) {
  const double X = event->position().x();
  const double Y = event->position().y();
  const double SH = height();
  // Upper half lights the up arrow (HoverState 2), lower half the down arrow (1), and leaving the
  // columns draws both black. Each redraw happens only when the state changes.
  if (InArrowColumns(X) && Y < SH / 2) {
    if (HoverState != 2) {
      DrawSpinArrows(kBlack, kWhite);
      HoverState = 2;
    }
  } else if (InArrowColumns(X)) {
    if (HoverState != 1) {
      DrawSpinArrows(kWhite, kBlack);
      HoverState = 1;
    }
  } else if (HoverState != 0) {
    HoverState = 0;
    DrawSpinArrows(kBlack, kBlack);
  }
}

void valBox::mouseReleaseEvent(QMouseEvent*) {
  // Change is raised on every release, whether or not a tick changed the text, and the count
  // restarts so the next hold begins at step 1.
  Timer1->SetEnabled(false);
  emit Change();
  RepeatCount = 0;
}

}  // namespace fl
