/*
 * Builds and runs the shared bend and tremolo-bar dialog. Helper functions place widgets from twip
 * coordinates and draw 16-pixel pictures of notes, text and curve shapes. They also make a row of
 * checkable picture buttons act as one choice. CurveEffectDialog::Build lays out the widgets from
 * a Design and wires the list, shape buttons and canvas to a CurveEditor. It also sets the
 * editor's callbacks, so that editor changes redraw both canvases and are mirrored back into the
 * list and buttons. Unhook removes that wiring and clears the editor's callbacks and canvases.
 * Escape and a close by the window frame both go to the Cancel handler.
 */
#include "dialogs/effectdialogparts.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

#include <cmath>

#include "render/qt/fonttable.h"
#include "render/qt/qtcanvas.h"

namespace fl {

namespace effect_dialogs {

void PlaceTwips(QWidget& widget, int Left, int Top, int Width, int Height) {
  // Fifteen twips make one pixel, and each value is divided with integer truncation. Left 120
  // gives 8 pixels, while 100 gives 6.
  widget.setGeometry(Left / 15, Top / 15, Width / 15, Height / 15);
}

void SetUpFrame(QDialog& dialog, const char* name, int WidthTwips, int HeightTwips) {
  dialog.setObjectName(name);
  dialog.setModal(true);
  // Tahoma 8.25 points: 11 pixels.
  QFont font(FontFamilyFor("Tahoma"));
  font.setPixelSize(11);
  dialog.setFont(font);
  // The size is fixed and the size grip is off, because every child is placed at an absolute
  // position.
  dialog.setFixedSize(WidthTwips / 15, HeightTwips / 15);
  dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  dialog.setSizeGripEnabled(false);
}

QFrame* MakeSeparator(QWidget& parent, int X1, int Y, int X2) {
  auto* line = new QFrame(&parent);
  line->setObjectName("lnDark_1");
  line->setFrameShape(QFrame::NoFrame);
  line->setAutoFillBackground(true);
  QPalette p = line->palette();
  // The line is a one-pixel-high strip filled with the parent's Dark palette colour. Its width is
  // (X2 - X1) twips.
  p.setColor(QPalette::Window, parent.palette().color(QPalette::Dark));
  line->setPalette(p);
  line->setGeometry(X1 / 15, Y / 15, (X2 - X1) / 15, 1);
  return line;
}

QPushButton* MakeButton(QWidget& parent, const char* name, int Left, int Top) {
  auto* button = new QPushButton(&parent);
  button->setObjectName(name);
  // Every button made here is 1095 by 375 twips, which is 73 by 25 pixels.
  PlaceTwips(*button, Left, Top, 1095, 375);
  return button;
}

QLabel* MakeLabel(QWidget& parent, const char* name, int Left, int Top, int Width, int Height) {
  auto* label = new QLabel(&parent);
  label->setObjectName(name);
  // Plain text, so a label's text is never read as rich-text markup.
  label->setTextFormat(Qt::PlainText);
  PlaceTwips(*label, Left, Top, Width, Height);
  return label;
}

namespace {

QPixmap BlankPicture() {
  QPixmap picture(16, 16);
  // Transparent, so only what is drawn shows on the button.
  picture.fill(Qt::transparent);
  return picture;
}

}  // namespace

QPixmap NotePicture(int Flags) {
  QPixmap picture = BlankPicture();
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::black);
  // A filled note head sits at the lower left with a stem up at x 7. Each flag starts 2.5 pixels
  // below the one before it, so Flags 2 draws flags starting at y 1 and 3.5.
  p.drawEllipse(QRectF(2.5, 11, 5, 3.5));
  p.drawLine(QPointF(7, 12.5), QPointF(7, 1));
  for (int k = 0; k < Flags; ++k) {
    const double y = 1 + 2.5 * k;
    p.drawLine(QPointF(7, y), QPointF(12, y + 3));
  }
  return picture;
}

QPixmap TextPicture(const QString& text, bool italic) {
  QPixmap picture = BlankPicture();
  QPainter p(&picture);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont font(FontFamilyFor("Times New Roman"));
  // Texts longer than two characters use 9 pixels instead of 11, so that they fit the 16-pixel
  // square.
  font.setPixelSize(text.size() > 2 ? 9 : 11);
  font.setItalic(italic);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
  return picture;
}

QPixmap LinePicture(const std::vector<QPointF>& points, bool arrow) {
  QPixmap picture = BlankPicture();
  // Fewer than two points give the blank picture: the path needs at least one segment, and the
  // arrow reads the second-to-last point.
  if (points.size() < 2) return picture;
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.2));
  QPainterPath path(points.front());
  for (std::size_t k = 1; k < points.size(); ++k) path.lineTo(points[k]);
  p.drawPath(path);
  if (arrow) {
    const QPointF tip = points.back(), from = points[points.size() - 2];
    const double angle = std::atan2(tip.y() - from.y(), tip.x() - from.x());
    // Each wing lies 4 pixels back from the tip along the last segment, turned 0.5 radian to
    // either side.
    const auto wing = [&](double turn) {
      return tip - QPointF(std::cos(angle + turn) * 4, std::sin(angle + turn) * 4);
    };
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({tip, wing(0.5), wing(-0.5)}));
  }
  return picture;
}

QPixmap ShapePicture(CurveKind kind, int button) {
  // The preset at the largest amount, squeezed into the picture.
  CurveEditor editor(kind);
  editor.SelectListItem(0);
  editor.SelectShapeButton(button);
  const bool bend = kind == CurveKind::Bend;
  // Values map from low..12 onto the picture: a bend spans 0..12 and a tremolo -12..12. With n
  // points, x runs from 1.5 to 14.5. The value low lands at y 14.5 and the value 12 at y 1.5.
  const double low = bend ? 0 : -12;
  std::vector<QPointF> points;
  const int n = editor.PointCount();
  for (int i = 0; i < n; ++i) {
    const double v = editor.CurvePoints[static_cast<std::size_t>(i)];
    points.emplace_back(1.5 + 13.0 * i / (n - 1), 14.5 - 13.0 * (v - low) / (12 - low));
  }
  // The bends and the go-and-hold shapes end in an arrow head.
  const bool arrow = bend || kTremoloShapeOfButton[static_cast<std::size_t>(button)] == TremoloShape::Dive ||
                     kTremoloShapeOfButton[static_cast<std::size_t>(button)] == TremoloShape::Rise;
  return LinePicture(points, arrow);
}

QToolButton* MakePictureOption(QWidget& parent, const QString& name, const QPixmap& picture, int Left, int Top,
                               int Width, int Height) {
  auto* button = new QToolButton(&parent);
  button->setObjectName(name);
  button->setCheckable(true);
  button->setIcon(QIcon(picture));
  button->setIconSize(QSize(16, 16));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  PlaceTwips(*button, Left, Top, Width, Height);
  return button;
}

// The index of the first checked button, or -1 when none is checked.
int ChosenOption(const std::vector<QToolButton*>& buttons) {
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    if (buttons[k]->isChecked()) return static_cast<int>(k);
  }
  return -1;
}

void ChooseOption(const std::vector<QToolButton*>& buttons, int index) {
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    const QSignalBlocker quiet(buttons[k]);
    // Each button's signals are blocked while its check is set, so its handlers do not run. An
    // index outside the buttons unchecks them all.
    buttons[k]->setChecked(static_cast<int>(k) == index);
  }
}

}  // namespace effect_dialogs

using namespace effect_dialogs;

void CurveEffectDialog::Build(CurveEditor& curve, const Design& d) {
  curve_ = &curve;
  // A random source kept for the life of the dialog and passed to the editor by Command5_Click.
  random_ = MakeCurveRandom();
  SetUpFrame(*this, d.Name, d.Width, d.Height);
  const bool bend = curve.Kind() == CurveKind::Bend;

  // Object names and the positions that differ between the two kinds come from the Design d. The
  // other positions are fixed twip values.
  Command6 = MakeButton(*this, "Command6", d.ResetLeft, 3360);
  Command5 = MakeButton(*this, "Command5", 2520, 3840);
  Frame = new QGroupBox(this);
  Frame->setObjectName(d.FrameName);
  PlaceTwips(*Frame, 120, 600, 1335, 2775);
  List2 = new QListWidget(Frame);
  List2->setObjectName("List2");
  PlaceTwips(*List2, d.ListLeft, 240, d.ListWidth, 2400);
  List2->setSelectionMode(QAbstractItemView::SingleSelection);
  // The list items follow the curve kind. One shape button is made for each of the editor's
  // ShapeCount shapes, each with its top taken from d.ButtonTops. ButtonTops must therefore hold
  // at least ShapeCount entries.
  const auto& items = bend ? kBendAmountItems : kTremoloDepthItems;
  for (std::string_view item : items) List2->addItem(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
  for (int k = 0; k < curve_->ShapeCount(); ++k) {
    ShapeButtons.push_back(MakePictureOption(*Frame, QString("%1_%2").arg(d.ButtonName).arg(k),
                                             ShapePicture(curve_->Kind(), k), 840,
                                             d.ButtonTops[static_cast<std::size_t>(k)], 375, 255));
  }
  Command4 = MakeButton(*this, "Command4", 1320, 3840);
  Command3 = MakeButton(*this, "Command3", 120, 3840);
  picBend = new PictureBox(this);
  picBend->setObjectName("picBend");
  // The canvas is a fixed 169 pixels high; its width and left edge come from the design.
  picBend->setFixedSize(d.CanvasWidth / 15, 169);
  picBend->move(d.CanvasLeft / 15, 720 / 15);
  Command2 = MakeButton(*this, "Command2", d.CancelLeft, 3840);
  Command1 = MakeButton(*this, "Command1", d.OkLeft, 3840);
  // As the default button, Command1 is pressed by Enter.
  Command1->setDefault(true);
  picBendTitle = new PictureBox(this);
  picBendTitle->setObjectName("picBendTitle");
  picBendTitle->setFixedSize(495 / 15, 2895 / 15);
  picBendTitle->move(d.TitleLeft / 15, d.TitleTop / 15);
  lnDark[1] = MakeSeparator(*this, 120, 480, d.LineEnd);
  Label1 = MakeLabel(*this, "Label1", 120, 120, d.PromptWidth, d.PromptHeight);
  // The label column overlaps the canvas's left edge: the canvas stays on top.
  picBend->raise();

  // Tab order: Command1, the list, each shape button in turn, then Command6, Command3, Command4,
  // Command5 and Command2.
  setTabOrder(Command1, List2);
  QWidget* previous = List2;
  for (QToolButton* b : ShapeButtons) {
    setTabOrder(previous, b);
    previous = b;
  }
  for (QWidget* next : {static_cast<QWidget*>(Command6), static_cast<QWidget*>(Command3),
                        static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command5),
                        static_cast<QWidget*>(Command2)}) {
    setTabOrder(previous, next);
    previous = next;
  }

  // The canvas takes the caption colours of the desktop, and its dots' outline the button text.
  ColourScheme scheme = PaletteColourScheme(picBend->palette());
  // The inactive highlight colour, lightened by 30 percent.
  const QColor inactive = picBend->palette().color(QPalette::Inactive, QPalette::Highlight).lighter(130);
  const QColor text = picBend->palette().color(QPalette::Active, QPalette::ButtonText);
  scheme.Set(0x03, RGBColour(inactive.red(), inactive.green(), inactive.blue()));
  scheme.Set(0x12, RGBColour(text.red(), text.green(), text.blue()));
  picBend->canvas().SetScheme(scheme);
  const QString point = QLocale().decimalPoint();
  // The locale's decimal point is used only when it is a single ASCII character; otherwise '.' is
  // used. SetCanvases takes a single char.
  const char separator = !point.isEmpty() && point.at(0).unicode() < 128 ? static_cast<char>(point.at(0).unicode()) : '.';
  curve_->SetCanvases(&picBend->canvas(), &picBendTitle->canvas(), separator);
  // Both callbacks capture this dialog; Unhook sets them back to null.
  curve_->SelectionChanged = [this] { ShowSelection(); };
  curve_->Drawn = [this] {
    picBend->Refresh();
    picBendTitle->Refresh();
  };
  // Mirrors the editor's starting selection once, before any widget signal is connected.
  ShowSelection();

  connect(List2, &QListWidget::currentRowChanged, this, [this](int row) {
    // mirroring_ ignores the row changes made by ShowSelection itself. A row of -1, meaning the
    // selection was cleared, selects nothing.
    if (!mirroring_ && row >= 0) curve_->SelectListItem(static_cast<std::int16_t>(row));
  });
  for (std::size_t k = 0; k < ShapeButtons.size(); ++k) {
    connect(ShapeButtons[k], &QToolButton::clicked, this, [this, k] { curve_->SelectShapeButton(static_cast<int>(k)); });
  }
  // These filters send canvas presses and list clicks to eventFilter before the widgets handle
  // them.
  picBend->installEventFilter(this);
  List2->viewport()->installEventFilter(this);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
}

void CurveEffectDialog::Unhook() {
  // A second call returns at once, because the first one sets curve_ to null.
  if (curve_ == nullptr) return;
  // Removes every connection from the list to this dialog; connections to other receivers stay.
  List2->disconnect(this);
  for (QToolButton* b : ShapeButtons) b->disconnect(this);
  picBend->removeEventFilter(this);
  List2->viewport()->removeEventFilter(this);
  curve_->SelectionChanged = nullptr;
  curve_->Drawn = nullptr;
  curve_->SetCanvases(nullptr, nullptr);
  curve_ = nullptr;
}

void CurveEffectDialog::Command5_Click() { curve_->Command5_Click(random_); }
void CurveEffectDialog::Command6_Click() { curve_->Command6_Click(); }

void CurveEffectDialog::ShowSelection() {
  // mirroring_ stays set while the list and buttons are moved to match the editor. The row-change
  // handler therefore does not send the row back to the editor.
  mirroring_ = true;
  {
    const QSignalBlocker quiet(List2);
    const int row = curve_->ListIndex();
    // A negative index means no entry is chosen, so both the selection and the current row are
    // cleared.
    if (row < 0) {
      List2->clearSelection();
      List2->setCurrentRow(-1);
    } else {
      List2->setCurrentRow(row);
    }
  }
  // Checks only the editor's chosen button; an index of -1 unchecks them all.
  ChooseOption(ShapeButtons, curve_->ShapeButton());
  mirroring_ = false;
}

void CurveEffectDialog::keyPressEvent(QKeyEvent* event) {
  // Escape is the Cancel button's: it puts the saved beat back.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    Command2_Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CurveEffectDialog::closeEvent(QCloseEvent* event) {
  // A close by the window's frame is Cancel too: what Play wrote into the beat is put back.
  if (isVisible()) Command2_Click();
  QDialog::closeEvent(event);
}

bool CurveEffectDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picBend && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Buttons are coded 1 for left, 2 for right and 4 for any other. Modifiers add bits: 1 for
    // Shift, 2 for Control and 4 for Alt.
    const int button = mouse->button() == Qt::LeftButton ? 1 : mouse->button() == Qt::RightButton ? 2 : 4;
    int shift = 0;
    if (mouse->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (mouse->modifiers() & Qt::ControlModifier) shift |= 2;
    if (mouse->modifiers() & Qt::AltModifier) shift |= 4;
    // The pixel under the mouse, in whole pixels as the canvas counts them: a scaled screen
    // reports fractions, and a click on the bottom row would then set a value below the range.
    curve_->picBend_MouseDown(button, shift, std::floor(mouse->position().x()), std::floor(mouse->position().y()));
    // The press is consumed here and never reaches the canvas widget.
    return true;
  }
  if (watched == List2->viewport() && event->type() == QEvent::MouseButtonPress) {
    // Every click on an entry rebuilds its preset. A click on another entry does so through the
    // change of row; the list reports none for a click on the entry already selected, which
    // would otherwise leave a curve edited point by point in place.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int row = List2->indexAt(mouse->position().toPoint()).row();
    // Only a press on the row already selected re-selects it. The event still passes on, so the
    // list handles the click as usual.
    if (row >= 0 && row == curve_->ListIndex()) curve_->SelectListItem(static_cast<std::int16_t>(row));
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace fl
