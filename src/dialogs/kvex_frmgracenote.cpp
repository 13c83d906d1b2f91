/*
 * Builds the grace-note dialog and moves the cursor note's grace-note settings between it and
 * editor_. The constructor places every control in twips: a check box and a value box in one
 * frame, and three groups of picture buttons for dynamic, length and transition. Each group is
 * kept to a single choice by connecting all of its buttons once the group is complete. Form_Load
 * fills the controls from editor_, Controls gathers them back, and OK and Clear hand the work to
 * editor_ before accepting. An event filter passes mouse moves over the note frame on to
 * Frame4_MouseMove.
 */
#include "dialogs/kvex_frmgracenote.h"

#include <QEvent>
#include <QMouseEvent>

#include "language/qt/languageloader.h"

namespace fl {

using namespace effect_dialogs;

namespace {

// The group box is created with parent as its owner, so Qt deletes it together with the dialog.
QGroupBox* MakeFrame(QWidget& parent, const char* name, int Left, int Top, int Width, int Height) {
  auto* frame = new QGroupBox(&parent);
  frame->setObjectName(name);
  PlaceTwips(*frame, Left, Top, Width, Height);
  return frame;
}

// One picture button of a group: choosing it releases the others, and a chosen one stays chosen.
void AddOption(std::vector<QToolButton*>& group, QGroupBox& frame, const char* array, int index, const QPixmap& picture,
               int Left, int Top) {
  // Every option button is a 375-twip square named after its group and index, for example
  // "optDynamic_3".
  QToolButton* button = MakePictureOption(frame, QString("%1_%2").arg(array).arg(index), picture, Left, Top, 375, 375);
  // Buttons may arrive in any index order. The first dynamic added is index 7, which grows the
  // vector to eight null slots, and the later calls fill the lower slots.
  if (group.size() <= static_cast<std::size_t>(index)) group.resize(static_cast<std::size_t>(index) + 1, nullptr);
  group[static_cast<std::size_t>(index)] = button;
}

// Call this only once a group holds all its buttons, because it connects just the buttons present.
// The lambda keeps the vector by reference and k by value, so the vector must live as long as the
// buttons do.
void KeepExclusive(QObject& context, std::vector<QToolButton*>& group) {
  for (std::size_t k = 0; k < group.size(); ++k) {
    QObject::connect(group[k], &QToolButton::clicked, &context, [&group, k] { ChooseOption(group, static_cast<int>(k)); });
  }
}

}  // namespace

kvex_frmGraceNote::kvex_frmGraceNote(QWidget* owner, const EffectDialogHost& host)
    : QDialog(owner), editor_(host.Services) {
  SetUpFrame(*this, "kvex_frmGraceNote", 4575, 3585);
  Label1 = MakeLabel(*this, "Label1", 120, 120, 4215, 255);
  lnDark[1] = MakeSeparator(*this, 120, 480, 4500);

  Frame4 = MakeFrame(*this, "Frame4", 120, 600, 2175, 1335);
  // With mouse tracking on, moves arrive even when no button is pressed. The dialog's event filter
  // then receives them.
  Frame4->setMouseTracking(true);
  Frame4->installEventFilter(this);
  chkDeadNote = new QCheckBox(Frame4);
  chkDeadNote->setObjectName("chkDeadNote");
  PlaceTwips(*chkDeadNote, 240, 360, 1335, 255);
  Label2 = MakeLabel(*Frame4, "Label2", 240, 840, 975, 255);
  valBox1 = new valBox(Frame4, &host.Ask);
  valBox1->setObjectName("valBox1");
  valBox1->ReadProperties(29, 0, 1);
  // Twips are divided by 15 to give pixels: 720/15 = 48 and 840/15 = 56 for the position, and
  // 1215/15 = 81 for the width.
  valBox1->move(720 / 15, 840 / 15);
  valBox1->resize(1215 / 15, valBox::kHeight);

  // The dynamics read from the softest at the top left to the loudest, fff being button 0.
  Frame7 = MakeFrame(*this, "Frame7", 2400, 600, 2055, 1335);
  const char* const marks[8] = {"fff", "ff", "f", "mf", "mp", "p", "pp", "ppp"};
  for (int reading = 0; reading < 8; ++reading) {
    // Reading position and button index run in opposite directions. For example, reading 5 is
    // index 2 ("f"), drawn at left 120 + 480 × 1 = 600 and top 840.
    const int index = 7 - reading;
    AddOption(optDynamic, *Frame7, "optDynamic", index, TextPicture(marks[index], true), 120 + 480 * (reading % 4),
              reading < 4 ? 360 : 840);
  }
  Frame5 = MakeFrame(*this, "Frame5", 120, 2040, 2175, 975);
  // The three length buttons stand at left 240, 900 and 1560, and each shows NotePicture(k + 2).
  for (int k = 0; k < 3; ++k) AddOption(optDuration, *Frame5, "optDuration", k, NotePicture(k + 2), 240 + 660 * k, 360);
  Frame6 = MakeFrame(*this, "Frame6", 2400, 2040, 2055, 975);
  // The four pictures follow the transition indexes 0 to 3 given in the header.
  const QPixmap pictures[4] = {LinePicture({}, false), LinePicture({{2, 13}, {14, 3}}, false),
                               LinePicture({{2, 13}, {8, 12}, {11, 9}, {12.5, 3}}, true), TextPicture("H/P", false)};
  for (int k = 0; k < 4; ++k) AddOption(optTransition, *Frame6, "optTransition", k, pictures[k], 120 + 480 * k, 360);
  KeepExclusive(*this, optDynamic);
  KeepExclusive(*this, optDuration);
  KeepExclusive(*this, optTransition);
  // These defaults (mf, no transition) hold until Form_Load. The length group gets no default
  // here.
  ChooseOption(optDynamic, 3);
  ChooseOption(optTransition, 0);

  Command3 = MakeButton(*this, "Command3", 120, 3120);
  Command2 = MakeButton(*this, "Command2", 2160, 3120);
  Command1 = MakeButton(*this, "Command1", 3360, 3120);
  Command1->setDefault(true);

  // Tab order: OK first, then the note frame, the dynamics in reading order (ppp back to fff), the
  // lengths, the transitions, and last Clear and Cancel.
  std::vector<QWidget*> order = {Command1, chkDeadNote, valBox1};
  for (int index = 7; index >= 0; --index) order.push_back(optDynamic[static_cast<std::size_t>(index)]);
  for (QToolButton* b : optDuration) order.push_back(b);
  for (QToolButton* b : optTransition) order.push_back(b);
  order.push_back(Command3);
  order.push_back(Command2);
  // Each setTabOrder call links one widget to the next, so the pairs chain into a single cycle.
  for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  ApplyDesignTexts(*this);
}

void kvex_frmGraceNote::Form_Load() {
  LoadLanguage(*this);
  const GraceNoteControls c = editor_.Form_Load();
  chkDeadNote->setChecked(c.chkDeadNote);
  // A dead grace note leaves the box at its design value.
  if (!c.chkDeadNote) valBox1->SetValue(c.valBox1);
  ChooseOption(optDuration, c.optDuration);
  ChooseOption(optDynamic, c.optDynamic);
  ChooseOption(optTransition, c.optTransition);
  Command1->setFocus();
}

GraceNoteControls kvex_frmGraceNote::Controls() const {
  GraceNoteControls c;
  c.chkDeadNote = chkDeadNote->isChecked();
  // The box is read even when a dead note is ticked; editor_ decides what to do with it.
  c.valBox1 = valBox1->Value();
  c.optDuration = ChosenOption(optDuration);
  c.optDynamic = ChosenOption(optDynamic);
  c.optTransition = ChosenOption(optTransition);
  return c;
}

void kvex_frmGraceNote::Command1_Click() {
  // The record is handed over before accept() closes the window.
  editor_.Command1_Click(Controls());
  accept();
}

void kvex_frmGraceNote::Command2_Click() { reject(); }

void kvex_frmGraceNote::Command3_Click() {
  // Clear passes no control values, only the request itself.
  editor_.Command3_Click();
  accept();
}

void kvex_frmGraceNote::Frame4_MouseMove(int, int, float, float) { valBox1->ResetHighlights(); }

bool kvex_frmGraceNote::eventFilter(QObject* watched, QEvent* event) {
  // Only Frame4's moves are forwarded. Button and Shift go as 0, and the position is converted to
  // float.
  if (watched == Frame4 && event->type() == QEvent::MouseMove) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    Frame4_MouseMove(0, 0, static_cast<float>(mouse->position().x()), static_cast<float>(mouse->position().y()));
  }
  // The event is never consumed, so Frame4 still receives its own moves.
  return QDialog::eventFilter(watched, event);
}

}  // namespace fl
