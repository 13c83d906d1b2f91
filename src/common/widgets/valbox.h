#pragma once
// The value box: a text box for a whole number between Min and Max, with two spin arrows in a
// 12-pixel strip on its right.
//
// Typing runs the range check on every change of the text; a text that is not a number in range is
// refused with a message and the last valid Value comes back. Holding the mouse on an arrow steps
// the number with auto-repeat, every 50 ms by 1, and by 5 from the 51st tick of a hold, stopping
// exactly at Max or Min. The host hears of changes through Change(), raised when a key is released
// in the text box and when the mouse is released on the arrows, and reads Value().
//
// The control is always 20 pixels high. Its texts (the out-of-range message and its title) are
// lines 1622 to 1624 of the current language file, read when the control is made; a missing file
// or line gives the English text.
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "render/colourscheme.h"

class QLineEdit;

namespace fl {

class ctlHiPreTimer;
class Prompter;
class QtCanvas;
class TickScheduler;

class valBox : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 20;      // 295 twips at 96 dpi
  static constexpr int kTextHeight = 19;  // 285 twips
  static constexpr int kStripWidth = 12;
  static constexpr int kRepeatMs = 50;

  // Messages go to prompter, or, when none is given, to message boxes of the control's own. Timer1
  // runs on scheduler, or on DefaultTickScheduler(). Both must outlive the control.
  explicit valBox(QWidget* parent = nullptr, Prompter* prompter = nullptr, TickScheduler* scheduler = nullptr);
  ~valBox() override;

  // Writing stores the number without any range test and shows it in the text box (which runs the
  // range check on it: an out-of-range number from code brings the message, and is kept). It does
  // not raise Change.
  std::int16_t Value() const { return Value_; }
  void SetValue(std::int16_t value);
  std::int16_t Max() const { return Max_; }
  void SetMax(std::int16_t max) { Max_ = max; }
  std::int16_t Min() const { return Min_; }
  void SetMin(std::int16_t min) { Min_ = min; }

  // Draws both arrows black and forgets the hover.
  void ResetHighlights();

  // Design values, stored straight: no range test, and the text box shows them only at the next
  // resize, show or focus.
  void ReadProperties(std::int16_t max, std::int16_t min, std::int16_t value);

  void SetPrompter(Prompter* prompter) { prompter_ = prompter; }
  // The system colours of the strip; by default those of the widget's palette, followed as it
  // changes.
  void SetColourScheme(const ColourScheme& scheme);
  // The control's own surface: the strip with its arrows (the text box is a child widget on top).
  const QImage& Surface() const { return surface_; }

  QLineEdit* Text1 = nullptr;
  ctlHiPreTimer* Timer1 = nullptr;

 signals:
  void Change();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Text1_Change();
  void Timer1_Timer();
  void UserControl_Resize();
  void DrawSpinArrows(Colour downColour, Colour upColour);
  void ShowValue();
  void ShowNumber(double number);
  void ShowRangeMessage();
  bool InArrowColumns(double X) const;

  std::string RangeMessageStart;
  std::string RangeMessageMiddle;
  std::string RangeMessageTitle;
  std::int16_t HoverState = 0;  // 0 none, 1 the down arrow, 2 the up arrow
  std::int16_t Min_ = 0;
  std::int16_t Max_ = 127;
  std::int16_t Value_ = 0;
  std::int16_t Step = 1;
  std::int16_t PressX = 0;
  std::int16_t PressY = 0;
  std::int32_t RepeatCount = 0;

  Prompter* prompter_ = nullptr;
  std::unique_ptr<Prompter> ownPrompter_;
  ColourScheme scheme_;
  bool schemeFromPalette_ = true;  // until SetColourScheme
  QImage surface_;
  std::unique_ptr<QtCanvas> canvas_;
};

}  // namespace fl
