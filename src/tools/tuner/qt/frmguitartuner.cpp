/*
 * Builds the tuner window and ties its parts together: a drawn grid of the tunings with a scroll
 * bar, a two-button row menu floated over a clicked row, an editor panel laid over the grid, the
 * menu bar, and three timers that drive a TunerStrokePlayer. A press on the grid redraws the list,
 * shows the row menu and stores SelectedRow; the menu then opens that tuning in the editor or
 * deletes it. Inside the editor, Command3 starts or stops the tones, Command4 saves and Command5
 * closes the panel. The window is the player's StrokeWindow: at each tick the player reads the
 * ticks, notes, string count, pattern and reverb box from these widgets and asks the window to
 * highlight the string being played. Form_Load must run before the grid shows any tunings, because
 * it creates the built-ins and fills lstTunings.
 */
#include "tools/tuner/qt/frmguitartuner.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "common/folders.h"
#include "common/drawing.h"
#include "language/qt/languageloader.h"
#include "platform/qt/qtext.h"
#include "tools/tuner/tunergrid.h"

namespace fl {

namespace {

constexpr int kGridWidth = 410;
constexpr int kGridHeight = 321;  // the header and 15 rows

// Forwards the grid's presses to the window.
class GridPresses : public QObject {
 public:
  // The filter is parented to the window, so Qt deletes it along with the window.
  explicit GridPresses(frmGuitarTuner& tuner) : QObject(&tuner), tuner_(tuner) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A press is taken only while the grid is enabled; OpenTuningEditor disables the grid while
    // the editor covers it.
    if (event->type() == QEvent::MouseButtonPress && watched == tuner_.picTunings && tuner_.picTunings->isEnabled()) {
      const auto* press = static_cast<QMouseEvent*>(event);
      // Positions are in grid coordinates; returning true stops the press going any further.
      tuner_.picTunings_MouseDown(press->position().x(), press->position().y());
      return true;
    }
    // Entering either menu button moves the highlight frame under it; false is returned so the
    // button still gets its own hover handling.
    if (event->type() == QEvent::Enter) {
      for (int i = 0; i < 2; ++i) {
        if (watched == tuner_.imgMenu[static_cast<std::size_t>(i)]) tuner_.imgMenu_MouseMove(i);
      }
    }
    return false;
  }

 private:
  frmGuitarTuner& tuner_;
};

}  // namespace

frmGuitarTuner::frmGuitarTuner(QWidget* owner, ToolWindowHost& host) : QMainWindow(owner, Qt::Window), host_(host) {
  setObjectName("frmGuitarTuner");
  auto* client = new QWidget(this);
  setCentralWidget(client);
  // One filter serves the grid and both menu buttons, telling them apart by the watched object.
  auto* filter = new GridPresses(*this);

  picTunings = new PictureBox(client);
  picTunings->setObjectName("picTunings");
  picTunings->setGeometry(0, 0, kGridWidth, kGridHeight);
  picTunings->installEventFilter(filter);
  VScroller = new QScrollBar(Qt::Vertical, client);
  VScroller->setObjectName("VScroller");
  // The scroll bar stands just right of the grid, so grid and bar together are kGridWidth + 17
  // wide, the size the editor panel takes.
  VScroller->setGeometry(kGridWidth, 0, 17, kGridHeight);
  VScroller->setMinimum(0);
  // MouseWheel moves by the page step, so one wheel notch scrolls five rows.
  VScroller->setPageStep(5);
  // Every value change rereads the folder and redraws from the new top row, then gives focus back
  // to the grid.
  connect(VScroller, &QScrollBar::valueChanged, this, [this] {
    DrawTuningList();
    picTunings->setFocus();
  });
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  setStatusBar(StatusBar1);
  // Panel 1 is a label of its own: the bar's passing messages (menu tips) do not wipe it out.
  StatusPanel1 = new QLabel(StatusBar1);
  StatusPanel1->setObjectName("StatusPanel1");
  StatusBar1->addWidget(StatusPanel1, 1);

  picMenu = new QFrame(client);
  picMenu->setObjectName("picMenu");
  picMenu->setFrameShape(QFrame::Box);
  picMenu->setAutoFillBackground(true);
  // 48 × 22 holds two 20 × 18 buttons at x 2 and 24 with a 2-pixel margin.
  picMenu->resize(48, 22);
  shpHighlight = new QFrame(picMenu);
  shpHighlight->setObjectName("shpHighlight");
  shpHighlight->setFrameShape(QFrame::Box);
  // The highlight starts under button 0; Form_Load lowers it beneath the buttons.
  shpHighlight->setGeometry(2, 2, 20, 18);
  const QStyle::StandardPixmap icons[2] = {QStyle::SP_MediaVolume, QStyle::SP_TrashIcon};
  for (int i = 0; i < 2; ++i) {
    QToolButton* b = new QToolButton(picMenu);
    b->setObjectName(QString("imgMenu_%1").arg(i));
    b->setIcon(style()->standardIcon(icons[i]));
    b->setAutoRaise(true);
    b->setGeometry(2 + 22 * i, 2, 20, 18);
    b->installEventFilter(filter);
    connect(b, &QToolButton::clicked, this, [this, i] { imgMenu_Click(i); });
    imgMenu[static_cast<std::size_t>(i)] = b;
  }
  // The row menu stays hidden until a row that holds a file is pressed.
  picMenu->hide();

  BuildEditor();
  // BuildEditor parents the panel to the window; moving it into the client widget makes its
  // geometry client-relative, so it covers the grid and the scroll bar exactly.
  picEdit->setParent(client);
  picEdit->setGeometry(0, 0, kGridWidth + 17, kGridHeight);
  picEdit->hide();
  client->setMinimumSize(kGridWidth + 17, kGridHeight);

  mnuActions = menuBar()->addMenu(QString());
  mnuActions->setObjectName("mnuActions");
  mnuNewTuning = mnuActions->addAction(QString());
  mnuNewTuning->setObjectName("mnuNewTuning");
  mnuRestoreTunings = mnuActions->addAction(QString());
  mnuRestoreTunings->setObjectName("mnuRestoreTunings");
  mnuHelpo = menuBar()->addAction(QString());
  mnuHelpo->setObjectName("mnuHelpo");
  connect(mnuNewTuning, &QAction::triggered, this, [this] { mnuNewTuning_Click(); });
  connect(mnuRestoreTunings, &QAction::triggered, this, [this] { mnuRestoreTunings_Click(); });
  connect(mnuHelpo, &QAction::triggered, this, [this] { mnuHelpo_Click(); });

  // The timers are made before the player because it takes them by reference; their lambdas reach
  // player_ only when a tick fires, and ticks come only after the player enables a timer.
  tmrPlayDown_ = std::make_unique<HiPreToolTimer>(this, "tmrPlayDown", [this] { player_->tmrPlayDown_Timer(); });
  tmrPlayUp_ = std::make_unique<HiPreToolTimer>(this, "tmrPlayUp", [this] { player_->tmrPlayUp_Timer(); });
  tmrWait_ = std::make_unique<HiPreToolTimer>(this, "tmrWait", [this] { player_->tmrWait_Timer(); });
  // The send lambda keeps a reference to host, and OutputProgram is a reference the player reads
  // at every note, so the host must outlive the window.
  player_ = std::make_unique<TunerStrokePlayer>(
      *tmrPlayDown_, *tmrPlayUp_, *tmrWait_, [&host](const std::function<void(MidiOut&)>& send) { host.SendMidi(send); },
      static_cast<StrokeWindow&>(*this), host.OutputProgram());
  ApplyDesignTexts(*this);
  HookMouseWheelWhileActive(*this);
}

// Stopping the timers first means no tick can reach player_, which is destroyed before the timers
// because it is declared after them.
frmGuitarTuner::~frmGuitarTuner() {
  tmrPlayDown_->SetEnabled(false);
  tmrPlayUp_->SetEnabled(false);
  tmrWait_->SetEnabled(false);
}

void frmGuitarTuner::BuildEditor() {
  picEdit = new QFrame(this);
  picEdit->setObjectName("picEdit");
  picEdit->setFrameShape(QFrame::StyledPanel);
  picEdit->setAutoFillBackground(true);
  // Label slots: 0 the name, 1 to 7 the strings, 8 the string count, 9, 10 and 12 the playback
  // fields, 11 the bold title.
  for (int i = 0; i < 13; ++i) {
    lblMisc[static_cast<std::size_t>(i)] = new QLabel(picEdit);
    lblMisc[static_cast<std::size_t>(i)]->setObjectName(QString("lblMisc_%1").arg(i));
  }
  QFont title = lblMisc[11]->font();
  title.setBold(true);
  lblMisc[11]->setFont(title);
  txtName = new QLineEdit(picEdit);
  txtName->setObjectName("txtName");
  for (int i = 0; i < 2; ++i) {
    Frame1[static_cast<std::size_t>(i)] = new QGroupBox(picEdit);
    Frame1[static_cast<std::size_t>(i)]->setObjectName(QString("Frame1_%1").arg(i));
  }
  // The strings: a note list and a play box per string, the 1st on top.
  static const char* const kStringLabels[7] = {"e:", "b:", "G:", "D:", "A:", "E:", "B:"};
  auto* strings = new QGridLayout(Frame1[0]);
  for (int i = 0; i < 7; ++i) {
    QComboBox* list = new QComboBox(Frame1[0]);
    list->setObjectName(QString("cmbTuning_%1").arg(i));
    // Each list holds the note names for its own string, numbered from 1, so list i takes string i
    // + 1.
    for (const std::string& name : TuningNoteNames(i + 1)) list->addItem(Q(name));
    list->setCurrentIndex(kStandardNoteIndex);
    // The handler only puts back kStandardNoteIndex when the selection becomes empty (-1).
    connect(list, &QComboBox::currentIndexChanged, this, [this, i] { cmbTuning_Change(i); });
    cmbTuning[static_cast<std::size_t>(i)] = list;
    QCheckBox* box = new QCheckBox(Frame1[0]);
    box->setObjectName(QString("chk_%1").arg(i));
    box->setChecked(true);
    chk[static_cast<std::size_t>(i)] = box;
    lblMisc[static_cast<std::size_t>(i + 1)]->setText(kStringLabels[i]);
    lblMisc[static_cast<std::size_t>(i + 1)]->setParent(Frame1[0]);
    strings->addWidget(lblMisc[static_cast<std::size_t>(i + 1)], i, 0);
    strings->addWidget(list, i, 1);
    strings->addWidget(box, i, 2);
  }
  // The eighth box has no string; chk_Click copies its state to the seven string boxes.
  chk[7] = new QCheckBox(Frame1[0]);
  chk[7]->setObjectName("chk_7");
  chk[7]->setChecked(true);
  strings->addWidget(chk[7], 7, 2);
  // clicked fires only for user clicks, not for setChecked, so chk_Click setting the seven boxes
  // does not call itself again.
  for (int i = 0; i < 8; ++i) {
    connect(chk[static_cast<std::size_t>(i)], &QCheckBox::clicked, this, [this, i] { chk_Click(i); });
  }
  cmbStrings = new QComboBox(Frame1[0]);
  cmbStrings->setObjectName("cmbStrings");
  // The string count is index + 4; index 2 is the default of 6 strings.
  for (const char* n : {"4", "5", "6", "7"}) cmbStrings->addItem(n);
  cmbStrings->setCurrentIndex(2);
  // The signal also fires on selections made from code (OpenTuningEditor, the tuning loader), so
  // the note lists follow every change of count.
  connect(cmbStrings, &QComboBox::currentIndexChanged, this, [this] { cmbStrings_Click(); });
  lblMisc[8]->setParent(Frame1[0]);
  strings->addWidget(lblMisc[8], 8, 0);
  strings->addWidget(cmbStrings, 8, 1);

  auto* playback = new QGridLayout(Frame1[1]);
  cmbPattern = new QComboBox(Frame1[1]);
  cmbPattern->setObjectName("cmbPattern");
  // Index 0 is a down stroke and 1 an up stroke, the values TunerStrokePlayer::StartStroke tests
  // for.
  cmbPattern->addItem("Down");
  cmbPattern->addItem("Up");
  cmbPattern->setCurrentIndex(0);
  connect(cmbPattern, &QComboBox::currentIndexChanged, this, [this] { cmbPattern_Change(); });
  // Start refuses a wait or a rate that is not a number above 29.
  txtWait = new QLineEdit("500", Frame1[1]);
  txtWait->setObjectName("txtWait");
  txtRate = new QLineEdit("100", Frame1[1]);
  txtRate->setObjectName("txtRate");
  chkReverb = new QCheckBox(Frame1[1]);
  chkReverb->setObjectName("chkReverb");
  // With reverb ticked, earlier notes keep sounding under each new one.
  chkReverb->setChecked(true);
  for (int i : {9, 10, 12}) lblMisc[static_cast<std::size_t>(i)]->setParent(Frame1[1]);
  playback->addWidget(lblMisc[9], 0, 0);
  playback->addWidget(cmbPattern, 0, 1);
  playback->addWidget(lblMisc[10], 1, 0);
  playback->addWidget(txtWait, 1, 1);
  playback->addWidget(lblMisc[12], 2, 0);
  playback->addWidget(txtRate, 2, 1);
  playback->addWidget(chkReverb, 3, 0, 1, 2);
  // Play stands outside the frames: it stays usable while they are locked.
  Command3 = new QPushButton(picEdit);
  Command3->setObjectName("Command3");
  Command3->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

  Command4 = new QPushButton(picEdit);
  Command4->setObjectName("Command4");
  Command5 = new QPushButton(picEdit);
  Command5->setObjectName("Command5");
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(lblMisc[0]);
  nameRow->addWidget(txtName);
  auto* frames = new QHBoxLayout;
  frames->addWidget(Frame1[0]);
  frames->addWidget(Frame1[1]);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command3);
  buttons->addStretch();
  buttons->addWidget(Command4);
  buttons->addWidget(Command5);
  auto* panel = new QVBoxLayout(picEdit);
  panel->addWidget(lblMisc[11]);
  panel->addLayout(nameRow);
  panel->addLayout(frames);
  panel->addLayout(buttons);
}

void frmGuitarTuner::Form_Load() {
  const QPalette p = palette();
  QPalette hover = shpHighlight->palette();
  const Colour fill = ButtonHoverFill;
  hover.setColor(QPalette::Window, QColor(RedOf(fill), GreenOf(fill), BlueOf(fill)));
  hover.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
  shpHighlight->setPalette(hover);
  shpHighlight->setAutoFillBackground(true);
  // The highlight must lie under the two buttons, or it would hide their icons.
  shpHighlight->lower();
  // The language comes first so the count text in the status bar is already translated when
  // DrawTuningList writes it.
  LoadLanguage(*this);
  CreateAllTunings();
  DrawTuningList();
}

void frmGuitarTuner::CreateAllTunings() {
  fl::CreateAllTunings();
  // Reads back the list of files that the call above may just have written.
  lstTunings = ListTunings();
}

int frmGuitarTuner::VisibleRows() const { return VisibleRowCount(picTunings->height()); }

void frmGuitarTuner::DrawGrid(int highlightRow) {
  // Rows count from 0 for the header, so at scroll value v grid row r shows file v + r - 1 (see
  // imgMenu_Click).
  DrawTuningGrid(picTunings->canvas(), {lstTunings, VScroller->value(), highlightRow}, *this);
  picTunings->Refresh();
}

void frmGuitarTuner::DrawTuningList() {
  // The folder is reread at every redraw, so the grid always follows the files on disk.
  lstTunings = ListTunings();
  const int n = static_cast<int>(lstTunings.size());
  StatusPanel1->setText(Q(TuningCountText(n, *this)));
  // Rows may have shifted under it, so any open row menu is hidden.
  picMenu->hide();
  {
    // setMaximum can clamp the value and emit valueChanged, whose handler calls DrawTuningList
    // again; the blocker stops that loop, and DrawGrid below draws the clamped value.
    const QSignalBlocker quiet(VScroller);
    VScroller->setMaximum(TunerScrollMax(n, VisibleRows()));
  }
  DrawGrid(0);
}

void frmGuitarTuner::picTunings_MouseDown(double /*X*/, double Y) {
  const int row = TunerRowAt(Y);
  // The redraw clears the previous highlight and row menu, and refreshes lstTunings before the row
  // is checked against it.
  DrawTuningList();
  // A press on the header or below the last file only clears the grid.
  if (TunerFileAt(row, VScroller->value(), static_cast<int>(lstTunings.size())) < 0) return;
  DrawGrid(row);
  // Rows are 20 pixels high; the menu's right edge sits at x 200, so row 3 puts it at left 152,
  // top 60.
  ShowRowMenu(200 - picMenu->width(), 20 * row);
  SelectedRow = row;
}

void frmGuitarTuner::ShowRowMenu(int Left, int Top) {
  // Left and Top are relative to the grid and become client coordinates by adding the grid's
  // position.
  picMenu->move(picTunings->x() + Left, picTunings->y() + Top);
  picMenu->show();
  picMenu->raise();
}

void frmGuitarTuner::imgMenu_MouseMove(int Index) {
  shpHighlight->move(imgMenu[static_cast<std::size_t>(Index)]->geometry().topLeft());
}

void frmGuitarTuner::imgMenu_Click(int Index) {
  // SelectedRow counts the header as row 0: at scroll value 4, row 2 is file 5.
  const int file = VScroller->value() + SelectedRow - 1;
  // The folder may have changed since the press, so an index outside the list does nothing.
  if (file < 0 || file >= static_cast<int>(lstTunings.size())) return;
  const std::string name = lstTunings[static_cast<std::size_t>(file)];
  // Button 0 (the speaker icon) opens the tuning for editing; button 1 (the bin) deletes it after
  // asking.
  if (Index == 0) {
    OpenTuningEditor(false, name);
  } else if (DeleteTuning(host_.Ask(), *this, name)) {
    DrawTuningList();
  }
}

void frmGuitarTuner::mnuNewTuning_Click() { OpenTuningEditor(true, ""); }

void frmGuitarTuner::mnuRestoreTunings_Click() {
  // RestoreTunings gets a way to switch the window's enabled state; the grid is redrawn only when
  // it reports success.
  if (RestoreTunings(host_.Ask(), *this, [this](bool on) { setEnabled(on); })) DrawTuningList();
}

void frmGuitarTuner::mnuHelpo_Click() { host_.Desktop().Open((DataFolder() / "Help" / "guitartuner.htm").string()); }

void frmGuitarTuner::OpenTuningEditor(bool IsNew, const std::string& TuningName) {
  picMenu->hide();
  if (IsNew) {
    for (QComboBox* list : cmbTuning) list->setCurrentIndex(kStandardNoteIndex);
    // setCurrentIndex signals only on a real change, so SetStringCount(6) below also covers a list
    // that already showed 6.
    cmbStrings->setCurrentIndex(2);
    txtName->setText(Q(str_NewTuning2));
    SetStringCount(6);
  } else {
    const std::optional<TuningRecord> tuning = ReadTuningForGrid(TuningName);
    // A file without a tuning shows a message and returns before the editor opens, so the grid
    // stays enabled.
    if (!tuning) {
      host_.Ask().message("The tuning \"" + TuningName + "\" cannot be opened: its file holds no tuning.", str_Error,
                          PromptButtons::OK, PromptIcon::Information);
      return;
    }
    const TuningSelection selection = SelectionOf(*tuning);
    for (int i = 0; i < 7; ++i) cmbTuning[static_cast<std::size_t>(i)]->setCurrentIndex(selection.TuningIndex[static_cast<std::size_t>(i)]);
    cmbStrings->setCurrentIndex(selection.StringsIndex);
    txtName->setText(Q(TuningName));
    // The count is taken from the tuning itself, for the same reason as SetStringCount(6) above.
    SetStringCount(tuning->StringCount);
  }
  picEdit->show();
  picEdit->raise();
  // The grid stays disabled until Command5_Click hides the editor again.
  picTunings->setEnabled(false);
}

// Strings 0 to NumStrings - 1 are usable and the rest greyed: 4 enables lists and boxes 0 to 3 and
// disables 4 to 6; chk[7] is never touched.
void frmGuitarTuner::SetStringCount(int NumStrings) {
  for (int i = 0; i < 7; ++i) {
    const bool used = i < NumStrings;
    cmbTuning[static_cast<std::size_t>(i)]->setEnabled(used);
    chk[static_cast<std::size_t>(i)]->setEnabled(used);
  }
}

void frmGuitarTuner::cmbStrings_Click() {
  // An empty selection goes back to 6 strings; index 1 gives 5.
  if (cmbStrings->currentIndex() < 0) cmbStrings->setCurrentIndex(2);
  SetStringCount(cmbStrings->currentIndex() + 4);
}

void frmGuitarTuner::cmbTuning_Change(int Index) {
  QComboBox* list = cmbTuning[static_cast<std::size_t>(Index)];
  if (list->currentIndex() < 0) list->setCurrentIndex(kStandardNoteIndex);
}

void frmGuitarTuner::cmbPattern_Change() {
  if (cmbPattern->currentIndex() < 0) cmbPattern->setCurrentIndex(0);
}

void frmGuitarTuner::chk_Click(int Index) {
  if (Index != 7) return;
  // The master's state goes to all seven boxes, including those greyed by the string count.
  for (int i = 0; i < 7; ++i) chk[static_cast<std::size_t>(i)]->setChecked(chk[7]->isChecked());
}

void frmGuitarTuner::Command3_Click() {
  // Whether the tones play is kept apart from the caption, which a language file may leave the same
  // in both states.
  if (playing_) {
    // Stop disables all three timers, clears the highlight and releases the notes still held.
    player_->Stop();
    playing_ = false;
    EnableEditing(true);
    Command3->setText(Q(str_Play));
    Command3->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    return;
  }
  // On a refused rate, wait or empty selection, Start has already shown its message and nothing
  // here changes.
  if (!player_->Start(host_.Ask(), *this, txtRate->text().toStdString(), txtWait->text().toStdString())) return;
  playing_ = true;
  EnableEditing(false);
  Command3->setText(Q(str_Stop));
  Command3->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
}

void frmGuitarTuner::closeEvent(QCloseEvent* event) {
  // Stopping first ends the tones and unlocks the editor before the window hides.
  if (playing_) Command3_Click();
  QMainWindow::closeEvent(event);
}

TuningEditorState frmGuitarTuner::EditorState() const {
  TuningEditorState s;
  s.Name = txtName->text().toStdString();
  s.StringsIndex = cmbStrings->currentIndex();
  // An empty selection (-1) goes into the state unchanged.
  for (int i = 0; i < 7; ++i) s.TuningIndex[static_cast<std::size_t>(i)] = cmbTuning[static_cast<std::size_t>(i)]->currentIndex();
  return s;
}

void frmGuitarTuner::Command4_Click() {
  TuningEditorState state = EditorState();
  // If the save fails or is declined, the editor stays open with its contents.
  if (!SaveTuning(host_.Ask(), *this, state)) return;
  // After a save the editor closes and the grid is reread, so the new or renamed file shows.
  Command5_Click();
  DrawTuningList();
}

void frmGuitarTuner::Command5_Click() {
  picEdit->hide();
  picTunings->setEnabled(true);
}

void frmGuitarTuner::EnableEditing(bool Enabled) {
  // Command3 and the strings frame Frame1[0] are left out, so the play button stays usable and the
  // note lists stay readable.
  for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command5, Frame1[1], txtName, txtWait, txtRate, cmbPattern,
                                                    chkReverb, cmbStrings}) {
    w->setEnabled(Enabled);
  }
  for (QCheckBox* box : chk) box->setEnabled(Enabled);
  for (int i = 0; i <= 12; ++i) {
    // Label 11, the bold title, keeps its look in both states.
    if (i != 11) lblMisc[static_cast<std::size_t>(i)]->setEnabled(Enabled);
  }
  // The note lists' frame stays enabled and the lists are locked rather than greyed, so that the
  // playing string's highlight stays readable.
  for (QComboBox* list : cmbTuning) {
    list->setAttribute(Qt::WA_TransparentForMouseEvents, !Enabled);
    list->setFocusPolicy(Enabled ? Qt::StrongFocus : Qt::NoFocus);
  }
  if (cmbStrings->currentIndex() < 0) cmbStrings->setCurrentIndex(2);
  if (Enabled) SetStringCount(cmbStrings->currentIndex() + 4);
}

void frmGuitarTuner::MouseWheel(std::int32_t /*Keys*/, std::int32_t Delta, std::int32_t /*X*/, std::int32_t /*Y*/) {
  // A positive delta scrolls up one page; zero or a negative delta scrolls down, both clamped to
  // the bar's range.
  if (Delta > 0) {
    VScroller->setValue(std::max(VScroller->minimum(), VScroller->value() - VScroller->pageStep()));
  } else {
    VScroller->setValue(std::min(VScroller->maximum(), VScroller->value() + VScroller->pageStep()));
  }
}

// The player may ask for any CurrentString; indices outside 0 to 6 count as unticked.
bool frmGuitarTuner::StringTicked(int string) const { return string >= 0 && string < 7 && chk[static_cast<std::size_t>(string)]->isChecked(); }
std::string frmGuitarTuner::TuningText(int string) const { return cmbTuning[static_cast<std::size_t>(string)]->currentText().toStdString(); }
// An empty selection is taken as 6 strings, the same fallback cmbStrings_Click uses.
int frmGuitarTuner::StringCount() const { return (cmbStrings->currentIndex() < 0 ? 2 : cmbStrings->currentIndex()) + 4; }
int frmGuitarTuner::StrokeIndex() const { return cmbPattern->currentIndex(); }
void frmGuitarTuner::SelectStroke(int index) { cmbPattern->setCurrentIndex(index); }
bool frmGuitarTuner::ReverbTicked() const { return chkReverb->isChecked(); }

void frmGuitarTuner::HighlightPlayingString(int string) {
  // Clearing all lists first leaves only one string highlighted at a time.
  ClearStringHighlight();
  QComboBox* list = cmbTuning[static_cast<std::size_t>(string)];
  QPalette p = list->palette();
  // The window's highlight colours go into both the field and the button roles of the list's
  // palette.
  p.setColor(QPalette::Base, palette().color(QPalette::Highlight));
  p.setColor(QPalette::Button, palette().color(QPalette::Highlight));
  p.setColor(QPalette::Text, palette().color(QPalette::HighlightedText));
  p.setColor(QPalette::ButtonText, palette().color(QPalette::HighlightedText));
  list->setPalette(p);
}

void frmGuitarTuner::ClearStringHighlight() {
  // A default QPalette puts each list back to the standard colours.
  for (QComboBox* list : cmbTuning) list->setPalette(QPalette());
}

}  // namespace fl
