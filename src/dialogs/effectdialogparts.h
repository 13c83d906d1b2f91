#pragma once
// What the four note-effect dialogs (kvex_frmTrill, kvex_frmGraceNote, kvex_frmBend,
// kvex_frmTremolo) share: their frame, their designed geometry in twips, the separator line under
// the prompt, the small pictures of their picture buttons, and the window of the curve editor that
// the bend and tremolo-bar dialogs contain.
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include <array>
#include <vector>

#include "common/widgets/picturebox.h"
#include "editing/curveeditor.h"
#include "editing/effecteditors.h"

class QButtonGroup;

namespace fl {

// What the main window gives the dialogs: the editors' services and the prompter of the value
// boxes' messages.
struct EffectDialogHost {
  EffectEditorServices Services;
  Prompter& Ask;
};

namespace effect_dialogs {

// The designed layouts are in twips, 15 to the pixel.
void PlaceTwips(QWidget& widget, int Left, int Top, int Width, int Height);
// A fixed-size modal dialog of the program's font with that client area, named for the language
// loader; centred on its owner, which also keeps it off the taskbar.
void SetUpFrame(QDialog& dialog, const char* name, int WidthTwips, int HeightTwips);
// lnDark(1): the line under the prompt, in the button-shadow colour.
QFrame* MakeSeparator(QWidget& parent, int X1, int Y, int X2);
// The captions, tool tips and the window caption come from the language table's design texts
// (ApplyDesignTexts) and the language file.
QPushButton* MakeButton(QWidget& parent, const char* name, int Left, int Top);
QLabel* MakeLabel(QWidget& parent, const char* name, int Left, int Top, int Width, int Height);

// The 16 x 16 pictures: a note with 1 to 4 flags (eighth to sixty-fourth), a short text (the
// dynamic marks, "H/P"), and a line through points given in picture pixels, with an arrow head at
// its end when asked.
QPixmap NotePicture(int Flags);
QPixmap TextPicture(const QString& text, bool italic);
QPixmap LinePicture(const std::vector<QPointF>& points, bool arrow);
// A preset's curve as its shape button shows it.
QPixmap ShapePicture(CurveKind kind, int button);

// A graphical option button: a small push button showing a picture, that stays pressed while
// chosen. Its group lets one button at a time be chosen, or none.
QToolButton* MakePictureOption(QWidget& parent, const QString& name, const QPixmap& picture, int Left, int Top,
                               int Width, int Height);
// The chosen button of a group (-1 none), and a choice made from code (-1 releases them all).
int ChosenOption(const std::vector<QToolButton*>& buttons);
void ChooseOption(const std::vector<QToolButton*>& buttons, int index);

}  // namespace effect_dialogs

// The curve dialogs' window: the presets frame with the list and the shape buttons, the canvas and
// its label column, and the six buttons. The editor's rules are CurveEditor's; this window hands
// it clicks and mirrors its selection. The dialogs built on it name the frame and the shape buttons.
class CurveEffectDialog : public QDialog {
  Q_OBJECT
 public:
  QLabel* Label1 = nullptr;
  std::array<QFrame*, 2> lnDark{};  // element 1 only
  QGroupBox* Frame = nullptr;       // Frame2 (bend) or Frame1 (tremolo bar)
  QListWidget* List2 = nullptr;
  std::vector<QToolButton*> ShapeButtons;  // optGType (bend) or Option1 (tremolo bar)
  PictureBox* picBend = nullptr;
  PictureBox* picBendTitle = nullptr;
  QPushButton* Command1 = nullptr;  // OK
  QPushButton* Command2 = nullptr;  // Cancel
  QPushButton* Command3 = nullptr;  // Clear
  QPushButton* Command4 = nullptr;  // Play
  QPushButton* Command5 = nullptr;  // Random
  QPushButton* Command6 = nullptr;  // Reset

  CurveEditor& Curve() { return *curve_; }
  // The random source of Random; a clock-seeded one unless a test sets another.
  void SetRandom(CurveRandom random) { random_ = std::move(random); }

  void Command5_Click();
  void Command6_Click();

 public:
  // The designed layout of a dialog built on this one, in twips.
  struct Design {
    const char* Name;
    int Width, Height;  // client area, twips
    int PromptWidth, PromptHeight;
    int LineEnd;
    const char* FrameName;
    const char* ButtonName;
    int ListLeft, ListWidth;
    std::array<int, 6> ButtonTops;
    int CanvasLeft, CanvasWidth;  // twips
    int TitleLeft, TitleTop;
    int ResetLeft, CancelLeft, OkLeft;
  };

 protected:
  explicit CurveEffectDialog(QWidget* owner) : QDialog(owner) {}
  // Makes the controls on the editor of the dialog built on this one, once that editor exists.
  void Build(CurveEditor& curve, const Design& design);
  // Before that editor goes: no control reaches it any more.
  void Unhook();

  // The OK, Cancel, Clear and Play of the dialog built on this one.
  virtual void Command1_Click() = 0;
  virtual void Command2_Click() = 0;
  virtual void Command3_Click() = 0;
  virtual void Command4_Click() = 0;

  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowSelection();

  CurveEditor* curve_ = nullptr;
  CurveRandom random_;
  bool mirroring_ = false;
};

}  // namespace fl
