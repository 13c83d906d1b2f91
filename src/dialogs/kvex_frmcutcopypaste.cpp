/*
 * Builds and drives the Bar menu's cut, copy and paste window. The constructor stacks three panels
 * in one vertical layout, and ShowPanel makes one of them visible at a time. CutMode, CopyMode and
 * PasteMode each reload the language texts, show their panel and refill its check lists from the
 * document. Each panel's OK handler reads the ticked rows and calls CutBars, CopyBars or PasteBars
 * against the shared clipboard store. A refusal shows a message and keeps the window open; any
 * other outcome accepts. Cut and paste run inside ChangeSong and report SongChanged::Refused for
 * any refusal, while copy leaves the song alone.
 */
#include "dialogs/kvex_frmcutcopypaste.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "language/qt/languageloader.h"

namespace fl {

namespace {

// Auto-default is off so that a focused button does not take Enter; ShowPanel alone decides which
// button Enter presses.
QPushButton* ClipboardButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

// Creates a control of type T as a child of parent, so the parent owns it, and gives it the object
// name it is known by.
template <typename T>
T* ClipboardControl(QWidget* parent, const char* name) {
  auto* control = new T(parent);
  control->setObjectName(name);
  return control;
}

}  // namespace

// The context is moved into c_, but the clipboard store is only referenced, so the store must
// outlive this window.
kvex_frmCutCopyPaste::kvex_frmCutCopyPaste(QWidget* owner, BarDialogContext context, BarClipboardStore& Clipboard)
    : QDialog(owner), c_(std::move(context)), clip_(Clipboard) {
  setObjectName("kvex_frmCutCopyPaste");
  setModal(true);

  picCut = ClipboardControl<QWidget>(this, "picCut");
  Label3 = ClipboardControl<QLabel>(picCut, "Label3");
  List3 = ClipboardControl<QListWidget>(picCut, "List3");
  Label4 = ClipboardControl<QLabel>(picCut, "Label4");
  List4 = ClipboardControl<QListWidget>(picCut, "List4");
  Command4 = ClipboardButton(picCut, "Command4");
  Command10 = ClipboardButton(picCut, "Command10");
  Command8 = ClipboardButton(picCut, "Command8");
  Command9 = ClipboardButton(picCut, "Command9");
  // The bar list and the track list sit side by side, each with its tick-all button below it; OK
  // and Cancel are pushed right on row 3, which spans both columns.
  auto* cut = new QGridLayout(picCut);
  cut->addWidget(Label3, 0, 0);
  cut->addWidget(Label4, 0, 1);
  cut->addWidget(List3, 1, 0);
  cut->addWidget(List4, 1, 1);
  cut->addWidget(Command4, 2, 0);
  cut->addWidget(Command10, 2, 1);
  auto* cutButtons = new QHBoxLayout;
  cutButtons->addStretch();
  cutButtons->addWidget(Command8);
  cutButtons->addWidget(Command9);
  cut->addLayout(cutButtons, 3, 0, 1, 2);

  picCopy = ClipboardControl<QWidget>(this, "picCopy");
  Label2 = ClipboardControl<QLabel>(picCopy, "Label2");
  List2 = ClipboardControl<QListWidget>(picCopy, "List2");
  Command6 = ClipboardButton(picCopy, "Command6");
  Command5 = ClipboardButton(picCopy, "Command5");
  auto* copy = new QVBoxLayout(picCopy);
  copy->addWidget(Label2);
  copy->addWidget(List2);
  auto* copyButtons = new QHBoxLayout;
  copyButtons->addWidget(Command6);
  copyButtons->addStretch();
  copyButtons->addWidget(Command5);
  copy->addLayout(copyButtons);

  picPaste = ClipboardControl<QWidget>(this, "picPaste");
  Label1 = ClipboardControl<QLabel>(picPaste, "Label1");
  List1 = ClipboardControl<QListWidget>(picPaste, "List1");
  Command3 = ClipboardButton(picPaste, "Command3");
  Option1 = ClipboardControl<QRadioButton>(picPaste, "Option1");
  Option2 = ClipboardControl<QRadioButton>(picPaste, "Option2");
  Label5 = ClipboardControl<QLabel>(picPaste, "Label5");
  txtNum = ClipboardControl<QLineEdit>(picPaste, "txtNum");
  Label5->setBuddy(txtNum);
  Command1 = ClipboardButton(picPaste, "Command1");
  Command2 = ClipboardButton(picPaste, "Command2");
  auto* paste = new QGridLayout(picPaste);
  paste->addWidget(Label1, 0, 0, 1, 2);
  // List1 spans rows 1 to 4 of column 0, so the two options and the pastings row stack beside it
  // in column 1; its tick-all button sits below it on row 5.
  paste->addWidget(List1, 1, 0, 4, 1);
  paste->addWidget(Option1, 1, 1);
  paste->addWidget(Option2, 2, 1);
  auto* pastings = new QHBoxLayout;
  pastings->addWidget(Label5);
  pastings->addWidget(txtNum);
  paste->addLayout(pastings, 3, 1);
  paste->addWidget(Command3, 5, 0);
  auto* pasteButtons = new QHBoxLayout;
  pasteButtons->addStretch();
  pasteButtons->addWidget(Command1);
  pasteButtons->addWidget(Command2);
  paste->addLayout(pasteButtons, 6, 0, 1, 2);

  cmdCancel = ClipboardButton(this, "cmdCancel");
  auto* top = new QVBoxLayout(this);
  top->addWidget(picCut);
  top->addWidget(picCopy);
  top->addWidget(picPaste);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(cmdCancel);
  top->addLayout(bottom);

  // Each tick-all button ticks every row of its own list only: Command4 and Command10 serve the
  // cut lists, Command6 the copy list and Command3 the paste list.
  connect(Command4, &QPushButton::clicked, this, [this] { TickAll(*List3); });
  connect(Command10, &QPushButton::clicked, this, [this] { TickAll(*List4); });
  connect(Command6, &QPushButton::clicked, this, [this] { TickAll(*List2); });
  connect(Command3, &QPushButton::clicked, this, [this] { TickAll(*List1); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  // Command9 and Command2 are the cut and paste panels' own Cancel buttons; all three only reject,
  // so nothing reaches the song or the clipboard.
  for (QPushButton* cancel : {cmdCancel, Command9, Command2}) connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  ApplyDesignTexts(*this);
  // Captions the language file leaves to the window.
  Command2->setText("Cancel");
  Command9->setText("Cancel");
  setWindowTitle("Cut");
  // This is the design state: the first placement option and one pasting.
  Option1->setChecked(true);
  txtNum->setText("1");
  // Showing the cut panel here means exactly one panel is visible even before a mode method runs.
  ShowPanel(picCut, "Cut");
}

// Example: ShowPanel(picPaste, caption) hides picCut and picCopy, hides cmdCancel and makes only
// Command1 the default, so Enter confirms the paste.
void kvex_frmCutCopyPaste::ShowPanel(QWidget* panel, const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
  for (QWidget* p : {picCut, picCopy, picPaste}) p->setVisible(p == panel);
  // The window's own Cancel serves the copy panel, the only one without a Cancel of its own.
  cmdCancel->setVisible(panel == picCopy);
  Command5->setDefault(panel == picCopy);
  Command8->setDefault(panel == picCut);
  Command1->setDefault(panel == picPaste);
}

// The lists are refilled on every opening, so the ticks from a previous use never carry over.
void kvex_frmCutCopyPaste::CutMode() {
  LoadLanguage(*this);
  ShowPanel(picCut, str_Cut);
  FillCutLists();
}

void kvex_frmCutCopyPaste::CopyMode() {
  LoadLanguage(*this);
  ShowPanel(picCopy, str_Copy);
  FillCopyList();
}

void kvex_frmCutCopyPaste::PasteMode() {
  LoadLanguage(*this);
  ShowPanel(picPaste, str_Paste);
  FillPasteList();
}

// Cut needs both lists: the bars to take out and the tracks to take them from.
void kvex_frmCutCopyPaste::FillCutLists() {
  FillCheckList(*List3, BarListEntries(c_.Doc), c_.Edit.CursorBar);
  FillCheckList(*List4, TrackListEntries(c_.Doc), c_.Edit.CursorTrack);
}

// Copy offers only bars.
void kvex_frmCutCopyPaste::FillCopyList() { FillCheckList(*List2, BarListEntries(c_.Doc), c_.Edit.CursorBar); }

// Paste offers only tracks, the ones that receive the clipboard's bars.
void kvex_frmCutCopyPaste::FillPasteList() { FillCheckList(*List1, TrackListEntries(c_.Doc), c_.Edit.CursorTrack); }

// Every message has a single OK button; the caller chooses the title and icon.
void kvex_frmCutCopyPaste::BoxOf(const std::string& text, const std::string& title, PromptIcon icon) {
  c_.Ask.message(text, title, PromptButtons::OK, icon);
}

// A false result from CopyBars shows its message and returns before accept, so the user's ticks
// stay as they were.
void kvex_frmCutCopyPaste::Command5_Click() {
  if (!CopyBars(c_.Doc, c_.Edit, TicksOf(*List2), clip_)) {
    BoxOf(str_SelectAtLeastOneBarToCopy, str_Copy, PromptIcon::Information);
    return;
  }
  // Nothing of the song changed: the view is laid out at its next redraw.
  accept();
}

// CutBars reports why it refused; the lambda writes that reason into refusal for the switch below
// and turns any refusal into SongChanged::Refused.
void kvex_frmCutCopyPaste::Command8_Click() {
  CutRefusal refusal = CutRefusal::None;
  ChangeSong(c_.Song(), [&] {
    refusal = CutBars(c_.Doc, c_.Edit, TicksOf(*List3), TicksOf(*List4), clip_);
    return refusal == CutRefusal::None ? SongChanged::Yes : SongChanged::Refused;
  });
  // Each refusal keeps the window open with its own message; EveryBar is the one shown under the
  // Error title with an exclamation icon.
  switch (refusal) {
    case CutRefusal::NoBar:
      BoxOf(str_SelectAtLeastOneBarToCut, str_Cut, PromptIcon::Information);
      return;
    case CutRefusal::NoTrack:
      BoxOf(str_SelectAtLeastOneTrackToCutFrom, str_Cut, PromptIcon::Information);
      return;
    case CutRefusal::EveryBar:
      BoxOf(str_CantCutEveryBar, str_Error, PromptIcon::Exclamation);
      return;
    case CutRefusal::None:
      break;
  }
  accept();
}

// Both checks here run before the song is touched: the clipboard must hold bars, and the pastings
// text must parse.
void kvex_frmCutCopyPaste::Command1_Click() {
  if (!clip_.BarClipboardFull) {
    BoxOf(str_MustChooseSomethingFirst, str_Error, PromptIcon::Critical);
    return;
  }
  const std::optional<std::int16_t> pastings = ReadPastings(txtNum->text().toStdString());
  // An empty optional means ReadPastings rejected the text in txtNum.
  if (!pastings) {
    BoxOf(str_InvalidPastings, str_Error, PromptIcon::Critical);
    return;
  }
  // Option2->isChecked() is false while the default Option1 is chosen.
  const PasteChoice choice{TicksOf(*List1), Option2->isChecked(), *pastings};
  PasteRefusal refusal = PasteRefusal::None;
  ChangeSong(c_.Song(), [&] {
    // The wrong-track-type message arrives through this callback rather than as one of the
    // refusals checked below.
    refusal = PasteBars(c_.Doc, c_.Edit, choice, clip_, [this] {
      BoxOf(str_WrongTrackType, str_Error, PromptIcon::Exclamation);
    });
    return refusal == PasteRefusal::None ? SongChanged::Yes : SongChanged::Refused;
  });
  // PasteBars can also report InvalidPastings, which gets the same message as the parse failure
  // above.
  if (refusal == PasteRefusal::InvalidPastings) {
    BoxOf(str_InvalidPastings, str_Error, PromptIcon::Critical);
    return;
  }
  // This message is fixed English text rather than a language string.
  if (refusal == PasteRefusal::NoTrack) {
    BoxOf("Please tick a track to paste the bars into.", str_Paste, PromptIcon::Information);
    return;
  }
  // Any result other than the two refusals above closes the window.
  accept();
}

}  // namespace fl
