/*
 * Builds the drum machine window's menus, toolbar, grid view, scroll bars, pickers, overlays and
 * two panels, then sends every widget signal, mouse event and sequencer tick through Run. Run
 * calls one DrumMachine command and then ShowControls, which copies the DrumMachineControls state
 * back into every widget. While that copying runs, showing_ is set so that the scroll bars' own
 * signals are not sent back as commands. The window also serves the machine as its host: it
 * supplies the drawing canvas, focus, modal forms, printing and the busy state. The machine is
 * built last in the constructor, because it takes references to this window and to the Timer
 * adapter.
 */
#include "tools/drums/qt/frmdrummachine.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyle>

#include "common/widgets/keyedtoolbar.h"
#include "language/qt/languageloader.h"
#include "render/qt/qtcanvas.h"
#include "tools/drums/drumgrid.h"
#include "tools/drums/drumkit.h"

namespace fl {

namespace {

// Converts the rules' std::string texts into the QString the widgets take.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Only the left, right and middle buttons get a code. Any other button reaches
// picDocument_MouseDown as 0.
int ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

// Packs the modifiers into bit flags. Shift is 1, Control 2 and Alt 4, so Ctrl+Shift gives 3.
int ShiftOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

// The image of a toolbar key: the style's own where it has one, else a small glyph.
QIcon ButtonIcon(QStyle& style, std::string_view key) {
  // Keys that have no entry here, such as "play" and "stop" used by ShowControls, leave the glyph
  // text empty.
  static const std::pair<std::string_view, const char*> glyphs[] = {
      {"addbeats", "+|"},    {"removebeats", "-|"}, {"addtrack", "+="}, {"removetrack", "-="},
      {"pencil", "\u270E"},  {"eraser", "\u232B"},  {"one", "1"},       {"two", "2"},
      {"three", "3"},        {"four", "4"},         {"five", "5"},      {"six", "6"},
      {"seven", "7"},        {"cut", "\u2702"},     {"copy", "\u2750"}, {"paste", "\u2398"},
      {"options", "\u2699"}};
  QString text;
  for (const auto& [k, glyph] : glyphs) {
    if (k == key) text = QString::fromUtf8(glyph);
  }
  return ToolbarKeyIcon(style, key, text, 11);
}

// Width and height are raised to at least 1, so a zero or negative size from the rules still gives
// a valid geometry. Visibility follows the box.
void Place(QWidget* widget, const ControlBox& box) {
  widget->setGeometry(box.Left, box.Top, std::max(box.Width, 1), std::max(box.Height, 1));
  widget->setVisible(box.Visible);
}

}  // namespace

// Mouse events pass through the overlay to picDocument below it, whose event filter feeds the
// rules. No system background is drawn, so only paintEvent's shape shows over the grid. The
// overlay starts hidden until ShowControls places it.
DrumOverlay::DrumOverlay(QWidget* parent, QColor colour, bool filled) : QWidget(parent), colour_(colour), filled_(filled) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
}

void DrumOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A filled overlay covers its whole rectangle. Otherwise a 2-pixel pen draws on a rectangle
  // inset by 1, so the whole stroke stays inside the widget's edge.
  if (filled_) {
    painter.fillRect(rect(), colour_);
  } else {
    painter.setPen(QPen(colour_, 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}

// Forwards every SequencerTimer call to the ctlHiPreTimer it refers to. That timer is a child of
// the window, so it is deleted by the QMainWindow base only after the members timer_ and machine_
// are gone.
class frmDrumMachine::Timer : public SequencerTimer {
 public:
  explicit Timer(ctlHiPreTimer& timer) : timer_(timer) {}
  bool Enabled() const override { return timer_.Enabled(); }
  void SetEnabled(bool enabled) override { timer_.SetEnabled(enabled); }
  std::int32_t Interval() const override { return timer_.Interval(); }
  void SetInterval(std::int32_t ms) override { timer_.SetInterval(ms); }
  void SetIntervalFromTick(std::int32_t ms, std::int32_t lateLimitMs) override { timer_.SetIntervalFromTick(ms, lateLimitMs); }

 private:
  ctlHiPreTimer& timer_;
};

// Order matters here. The widgets are built first, then the sequencer, then the Timer adapter that
// wraps it, and only then the machine, which needs both the window and *timer_. machine_ is
// declared after timer_, so it is destroyed first and never holds a dangling timer reference.
frmDrumMachine::frmDrumMachine(QWidget* owner, frmDrumMachineContext context)
    : QMainWindow(owner, Qt::Window), context_(std::move(context)) {
  setObjectName("frmDrumMachine");
  setWindowTitle("Drum Machine - [untitled]");
  BuildMenus();
  BuildToolbar();
  BuildView();
  BuildPanels();
  Sequencer = new ctlHiPreTimer(this, context_.Scheduler);
  Sequencer->setObjectName("Sequencer");
  Sequencer->ReadProperties(HiPreTimerProperties{0, true, 0, "", false});
  // Each tick runs Sequencer_Timer through Run, so the widgets show the playback state after every
  // tick.
  connect(Sequencer, &ctlHiPreTimer::Timer, this, [this] { Run([](DrumMachine& m) { m.Sequencer_Timer(); }); });
  timer_ = std::make_unique<Timer>(*Sequencer);
  // Without a clock in the context, the machine uses the system clock.
  Clock& clock = context_.Time != nullptr ? *context_.Time : SystemClock::Instance();
  machine_ = std::make_unique<DrumMachine>(
      DrumMachineServices{*this, context_.Ask, context_.Midi, *timer_, clock, context_.Desktop,
                          static_cast<const frmDrumMachineMessages&>(*this)},
      DrumSongLink{context_.Doc, context_.Edit, context_.PasswordCorrect, context_.StoreUndoStep, context_.DrawDocument});
  // ApplyDesignTexts sets the texts, after which the Exit and Select items get theirs explicitly.
  // mnuEditSelect is found by the object name given in BuildMenus.
  ApplyDesignTexts(*this);
  mnuFileExit->setText("E&xit");
  findChild<QAction*>("mnuEditSelect")->setText("&Select");
  // The client area of the design: 9690 x 7050 twips.
  resize(646, 470 + menuBar()->sizeHint().height());
  // The window is itself the WheelReceiver that gets the wheel events.
  HookMouseWheelWhileActive(*this);
}

frmDrumMachine::~frmDrumMachine() {
  // Ticks must not reach rules that are going.
  if (Sequencer != nullptr) Sequencer->SetEnabled(false);
}

// Items are created without text and identified by object name, which is how the constructor finds
// mnuEditSelect. Exit calls close(), so it goes through closeEvent and Form_Unload like the
// title-bar close.
void frmDrumMachine::BuildMenus() {
  mnuFile = menuBar()->addMenu(QString());
  mnuFile->setObjectName("mnuFile");
  AddMenuItem(mnuFile, "mnuFileNew", &DrumMachine::mnuFileNew_Click, "Ctrl+N");
  AddMenuItem(mnuFile, "mnuFileOpen", &DrumMachine::mnuFileOpen_Click, "Ctrl+O");
  AddMenuItem(mnuFile, "mnuFileSave", &DrumMachine::mnuFileSave_Click, "Ctrl+S");
  AddMenuItem(mnuFile, "mnuFileSaveAs", &DrumMachine::mnuFileSaveAs_Click);
  mnuFile->addSeparator()->setObjectName("mnuBar0");
  AddMenuItem(mnuFile, "mnuFileExport2", &DrumMachine::mnuFileExport2_Click);
  AddMenuItem(mnuFile, "mnuImport", &DrumMachine::mnuImport_Click);
  // Kept as a member because ShowControls enables it by whether its form is available.
  mnuBatchImport = AddMenuItem(mnuFile, "mnuBatchImport", &DrumMachine::mnuBatchImport_Click);
  mnuFile->addSeparator()->setObjectName("mnuBar1");
  AddMenuItem(mnuFile, "mnuFilePrint", &DrumMachine::mnuFilePrint_Click, "Ctrl+P");
  // Kept as a member for the same reason as mnuBatchImport.
  mnuFileGenerate = AddMenuItem(mnuFile, "mnuFileGenerate", &DrumMachine::mnuFileGenerate_Click);
  mnuFile->addSeparator()->setObjectName("mnuBar2");
  mnuFileExit = mnuFile->addAction(QString());
  mnuFileExit->setObjectName("mnuFileExit");
  connect(mnuFileExit, &QAction::triggered, this, [this] { close(); });

  mnuEdit = menuBar()->addMenu(QString());
  mnuEdit->setObjectName("mnuEdit");
  AddMenuItem(mnuEdit, "mnuEditSelect", &DrumMachine::mnuEditSelect_Click);
  mnuEdit->addSeparator()->setObjectName("bar");
  AddMenuItem(mnuEdit, "mnuEditCut", &DrumMachine::mnuEditCut_Click, "Ctrl+X");
  AddMenuItem(mnuEdit, "mnuCopy", &DrumMachine::mnuCopy_Click, "Ctrl+C");
  AddMenuItem(mnuEdit, "mnuPaste", &DrumMachine::mnuPaste_Click, "Ctrl+V");
  mnuEdit->addSeparator()->setObjectName("bar2");
  AddMenuItem(mnuEdit, "MnuRemove", &DrumMachine::MnuRemove_Click);
  AddMenuItem(mnuEdit, "mnuOver", &DrumMachine::mnuOver_Click);
  AddMenuItem(mnuEdit, "mnuAdd", &DrumMachine::mnuAdd_Click);
  AddMenuItem(mnuEdit, "mnuLoad", &DrumMachine::mnuLoad_Click);

  // Help is a bare action on the menu bar, not a menu, so ShowControls enables it directly rather
  // than through menuAction().
  mnuHelp = menuBar()->addAction(QString());
  mnuHelp->setObjectName("mnuHelp");
  connect(mnuHelp, &QAction::triggered, this, [this] { Run([](DrumMachine& m) { m.mnuHelp_Click(); }); });
}

// The command is a pointer to a DrumMachine member function with no arguments, bound into a Run
// call. A null shortcut leaves the item without one.
QAction* frmDrumMachine::AddMenuItem(QMenu* menu, const char* name, void (DrumMachine::*command)(), const char* shortcut) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  if (shortcut != nullptr) action->setShortcut(QKeySequence(shortcut));
  connect(action, &QAction::triggered, this, [this, command] { Run([command](DrumMachine& m) { (m.*command)(); }); });
  return action;
}

// The toolbar is given three callbacks: one for the icon of each key, one that marks the pencil,
// eraser, options and interval buttons one to seven as checkable, and one that forwards a click by
// position. actions receives one action per position, separators included, and is copied so that
// Buttons[position - 1] is that position's action.
void frmDrumMachine::BuildToolbar() {
  std::vector<QAction*> actions;
  Toolbar1 = AddKeyedToolbar(
      *this, kDrumToolbarKeys,
      {[this](std::string_view key) { return ButtonIcon(*style(), key); },
       [](int position) {
         return position == kButtonPencil || position == kButtonEraser || position == kButtonOptions ||
                (position >= kButtonIntervalOne && position <= kButtonIntervalSeven);
       },
       [this](int position) { Run([position](DrumMachine& m) { m.Toolbar1_ButtonClick(position); }); }},
      actions);
  Toolbar1->setFixedHeight(kDrumToolbarHeight + 4);
  std::copy(actions.begin(), actions.end(), Buttons.begin());
}

void frmDrumMachine::BuildView() {
  // The filter on client turns its resizes into Form_Resize. The filter on picDocument turns mouse
  // presses and moves into the rules' mouse commands.
  client = new QWidget(this);
  client->setObjectName("frmDrumMachineClient");
  client->installEventFilter(this);
  setCentralWidget(client);
  picDocument = new PictureBox(client);
  picDocument->setObjectName("picDocument");
  // Mouse tracking delivers moves with no button held, which the rules need for hovering.
  picDocument->setMouseTracking(true);
  picDocument->setFocusPolicy(Qt::StrongFocus);
  picDocument->installEventFilter(this);
  picDocument->canvas().Font.Name = "Tahoma";
  picDocument->canvas().Font.Size = 8;
  // The scroll bars are children of picDocument, so they lie over the grid at the geometry
  // ShowControls gives them.
  HScroller = new QScrollBar(Qt::Horizontal, picDocument);
  HScroller->setObjectName("HScroller");
  VScroller = new QScrollBar(Qt::Vertical, picDocument);
  VScroller->setObjectName("VScroller");
  // The grid keeps the keyboard focus when a scroll bar is used.
  HScroller->setFocusPolicy(Qt::NoFocus);
  VScroller->setFocusPolicy(Qt::NoFocus);
  picScrollCorner = new PictureBox(picDocument);
  picScrollCorner->setObjectName("picScrollCorner");
  connect(HScroller, &QScrollBar::valueChanged, this, [this](int value) {
    // ShowControls sets the range and value, which emits valueChanged. Without the showing_ test,
    // that would send a scroll command for a position the rules set themselves.
    if (!showing_) Run([value](DrumMachine& m) { m.HScroller_Change(value); });
  });
  connect(VScroller, &QScrollBar::valueChanged, this, [this](int value) {
    if (!showing_) Run([value](DrumMachine& m) { m.VScroller_Change(value); });
  });

  // Marker and Paster are filled, while selector, eraser and Highlighter are outlines. All of them
  // are mouse-transparent children of the grid.
  Marker = new DrumOverlay(picDocument, QColor(0, 0, 255), true);
  Marker->setObjectName("Marker");
  Paster = new DrumOverlay(picDocument, QColor(0, 0, 0), true);
  Paster->setObjectName("Paster");
  selector = new DrumOverlay(picDocument, QColor(0, 0, 255), false);
  selector->setObjectName("selector");
  eraser = new DrumOverlay(picDocument, QColor(0, 0, 0), false);
  eraser->setObjectName("eraser");
  Highlighter = new DrumOverlay(picDocument, QColor(255, 255, 255), false);
  Highlighter->setObjectName("Highlighter");

  cmbTriplet = new QComboBox(picDocument);
  cmbTriplet->setObjectName("cmbTriplet");
  // Item 0 is "-", and tuplet kind k sits at item k + 1.
  cmbTriplet->addItem("-");
  for (std::int32_t kind = 0; kind <= 8; ++kind) cmbTriplet->addItem(TupletLabel(kind));
  cmbTriplet->hide();
  // activated fires only on a user's choice, not on ShowControls' setCurrentIndex, so this needs
  // no showing_ test. The item's text, not its index, reaches the rules.
  connect(cmbTriplet, &QComboBox::activated, this, [this](int index) {
    const std::string text = cmbTriplet->itemText(index).toStdString();
    Run([text](DrumMachine& m) { m.cmbTriplet_Click(text); });
  });
  lstInstruments = new QComboBox(picDocument);
  lstInstruments->setObjectName("lstInstruments");
  for (const std::string& name : DrumListNames()) lstInstruments->addItem(Q(name));
  lstInstruments->hide();
  connect(lstInstruments, &QComboBox::activated, this, [this](int index) {
    const std::string text = lstInstruments->itemText(index).toStdString();
    Run([text](DrumMachine& m) { m.lstInstruments_Click(text); });
  });
  lstVolumes = new QComboBox(picDocument);
  lstVolumes->setObjectName("lstVolumes");
  // Volume v sits at item v - 1, so 100 is item 99.
  for (int v = 1; v <= 127; ++v) lstVolumes->addItem(QString::number(v));
  lstVolumes->hide();
  connect(lstVolumes, &QComboBox::activated, this, [this](int index) {
    const std::string text = lstVolumes->itemText(index).toStdString();
    Run([text](DrumMachine& m) { m.lstVolumes_Click(text); });
  });
}

void frmDrumMachine::BuildPanels() {
  picAlt = new QFrame(client);
  picAlt->setObjectName("picAlt");
  picAlt->setFrameShape(QFrame::Panel);
  picAlt->setFrameShadow(QFrame::Raised);
  picAlt->setAutoFillBackground(true);
  Label4 = new QLabel(picAlt);
  Label4->setObjectName("Label4");
  Label5 = new QLabel(picAlt);
  Label5->setObjectName("Label5");
  txtnum = new QLineEdit(picAlt);
  txtnum->setObjectName("txtnum");
  Label3 = new QLabel(picAlt);
  Label3->setObjectName("Label3");
  txtNum2 = new QLineEdit(picAlt);
  txtNum2->setObjectName("txtNum2");
  Command1 = new QPushButton(picAlt);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton(picAlt);
  Command2->setObjectName("Command2");
  Command3 = new QPushButton(picAlt);
  Command3->setObjectName("Command3");
  auto* alt = new QGridLayout(picAlt);
  alt->addWidget(Label4, 0, 0, 1, 4);
  alt->addWidget(Label5, 1, 0);
  alt->addWidget(txtnum, 1, 1);
  alt->addWidget(Label3, 1, 2);
  alt->addWidget(txtNum2, 1, 3);
  auto* altButtons = new QHBoxLayout;
  altButtons->addWidget(Command1);
  altButtons->addWidget(Command2);
  altButtons->addWidget(Command3);
  alt->addLayout(altButtons, 2, 0, 1, 4);
  picAlt->setFixedSize(kPatternPanelWidth, kPatternPanelHeight);
  picAlt->hide();
  // The two fields are read as raw text at the moment of the click and passed unparsed to
  // Command1_Click.
  connect(Command1, &QPushButton::clicked, this, [this] {
    const std::string every = txtnum->text().toStdString();
    const std::string from = txtNum2->text().toStdString();
    Run([every, from](DrumMachine& m) { m.Command1_Click(every, from); });
  });
  connect(Command2, &QPushButton::clicked, this, [this] { Run([](DrumMachine& m) { m.Command2_Click(); }); });
  connect(Command3, &QPushButton::clicked, this, [this] { Run([](DrumMachine& m) { m.Command3_Click(); }); });

  picOptions = new QFrame(client);
  picOptions->setObjectName("picOptions");
  picOptions->setFrameShape(QFrame::Panel);
  picOptions->setFrameShadow(QFrame::Raised);
  picOptions->setAutoFillBackground(true);
  // Mouse moves over this panel reach the event filter, which clears the valBox highlights.
  picOptions->setMouseTracking(true);
  picOptions->installEventFilter(this);
  Label1 = new QLabel(picOptions);
  Label1->setObjectName("Label1");
  Label2 = new QLabel(picOptions);
  Label2->setObjectName("Label2");
  lblBeats = new QLabel(picOptions);
  lblBeats->setObjectName("lblBeats");
  valBox1 = new valBox(picOptions, &context_.Ask, context_.Scheduler);
  valBox1->setObjectName("valBox1");
  valBox1->ReadProperties(8, 1, 4);
  valBox2 = new valBox(picOptions, &context_.Ask, context_.Scheduler);
  valBox2->setObjectName("valBox2");
  valBox2->ReadProperties(8, 1, 4);
  valBox3 = new valBox(picOptions, &context_.Ask, context_.Scheduler);
  valBox3->setObjectName("valBox3");
  valBox3->ReadProperties(9999, 1, 120);
  Check1 = new QCheckBox(picOptions);
  Check1->setObjectName("Check1");
  Check2 = new QCheckBox(picOptions);
  Check2->setObjectName("Check2");
  Command7 = new QPushButton(picOptions);
  Command7->setObjectName("Command7");
  auto* options = new QGridLayout(picOptions);
  options->addWidget(Label1, 0, 0);
  options->addWidget(valBox1, 0, 1);
  options->addWidget(Label2, 1, 0);
  options->addWidget(valBox2, 1, 1);
  options->addWidget(lblBeats, 2, 0);
  options->addWidget(valBox3, 2, 1);
  options->addWidget(Check1, 3, 0, 1, 2);
  options->addWidget(Check2, 4, 0, 1, 2);
  options->addWidget(Command7, 5, 1);
  picOptions->setFixedSize(200, 180);
  picOptions->hide();
  // Value boxes and check boxes write straight into MutableControls without Run, so no
  // ShowControls follows them. When ShowControls sets them, the echoed signal writes back the same
  // value it just read.
  const auto takeValue = [this](valBox* box, std::int16_t DrumMachineControls::*field) {
    connect(box, &valBox::Change, this, [this, box, field] { machine_->MutableControls().*field = box->Value(); });
  };
  takeValue(valBox1, &DrumMachineControls::valBox1);
  takeValue(valBox2, &DrumMachineControls::valBox2);
  takeValue(valBox3, &DrumMachineControls::valBox3);
  connect(Check1, &QCheckBox::toggled, this, [this](bool on) { machine_->MutableControls().Check1 = on; });
  connect(Check2, &QCheckBox::toggled, this, [this](bool on) { machine_->MutableControls().Check2 = on; });
  connect(Command7, &QPushButton::clicked, this, [this] { Run([](DrumMachine& m) { m.Command7_Click(); }); });
}

// The language is loaded first so the texts exist. The layout is activated so that client has its
// final size before it is passed. The size formula must match ResizeToWindow's.
void frmDrumMachine::Form_Load() {
  LoadLanguage(*this);
  if (QLayout* l = layout()) l->activate();
  machine_->Form_Load(client->width() + 1, client->height() + kDrumToolbarHeight);
  ShowControls();
}

// Every command is followed by ShowControls, so the widgets never lag behind the rules after a
// command.
void frmDrumMachine::Run(const std::function<void(DrumMachine&)>& command) {
  command(*machine_);
  ShowControls();
}

void frmDrumMachine::ShowControls() {
  showing_ = true;
  const DrumMachineControls& c = machine_->Controls();
  setWindowTitle(Q(c.Caption));
  // The grid fills the client area; the scroll bars and overlays are then placed inside it.
  picDocument->setGeometry(0, 0, client->width(), client->height());
  const auto showBar = [](QScrollBar* bar, const DrumScrollBarState& s) {
    Place(bar, s.Box);
    // The range is set before the value because QScrollBar clamps a value to its current range. A
    // new value beyond the old maximum would otherwise be cut.
    bar->setRange(s.Min, s.Max);
    bar->setPageStep(s.LargeChange);
    bar->setValue(s.Value);
  };
  showBar(HScroller, c.HScroller);
  showBar(VScroller, c.VScroller);
  Place(picScrollCorner, c.picScrollCorner);
  const auto showPicker = [](QComboBox* box, const PickerState& s) {
    box->setCurrentIndex(s.ListIndex);
    Place(box, s.Box);
    // A visible picker is raised so that it lies above the overlays and scroll bars.
    if (s.Box.Visible) box->raise();
  };
  showPicker(lstInstruments, c.lstInstruments);
  showPicker(lstVolumes, c.lstVolumes);
  showPicker(cmbTriplet, c.cmbTriplet);
  const auto showLine = [](DrumOverlay* line, const ControlLine& s) {
    // A line becomes a rectangle spanning its two ends, at least 2 pixels on each side. For
    // example, X1 = X2 = 10 with Y from 5 to 80 gives a 2 x 75 bar at (10, 5).
    line->setGeometry(std::min(s.X1, s.X2), std::min(s.Y1, s.Y2), std::max(std::abs(s.X2 - s.X1), 2),
                      std::max(std::abs(s.Y2 - s.Y1), 2));
    line->setVisible(s.Visible);
  };
  showLine(Marker, c.Marker);
  showLine(Paster, c.Paster);
  Place(selector, c.selector);
  Place(eraser, c.eraser);
  Place(Highlighter, c.Highlighter);
  picAlt->move(c.picAlt.Left, c.picAlt.Top);
  picAlt->setVisible(c.picAlt.Visible);
  if (c.picAlt.Visible) picAlt->raise();
  // The options panel sits at the top right, left of the vertical scroll bar, and never at a
  // negative x.
  picOptions->move(std::max(client->width() - picOptions->width() - kDrumScrollBarSize, 0), 0);
  picOptions->setVisible(c.picOptions);
  if (c.picOptions) picOptions->raise();
  picDocument->setEnabled(c.picDocumentEnabled);
  mnuFile->menuAction()->setEnabled(c.mnuFile);
  mnuEdit->menuAction()->setEnabled(c.mnuEdit);
  mnuHelp->setEnabled(c.mnuHelp);
  Toolbar1->setEnabled(c.Toolbar1);
  // Positions are 1-based. Buttons is indexed by position - 1, while ButtonEnabled and
  // ButtonPressed are indexed by the position itself. Separators have no state and are skipped.
  for (int position = 1; position <= kDrumToolbarButtons; ++position) {
    QAction* action = Buttons[static_cast<std::size_t>(position - 1)];
    if (action->isSeparator()) continue;
    action->setEnabled(c.ButtonEnabled[static_cast<std::size_t>(position)]);
    if (action->isCheckable()) action->setChecked(c.ButtonPressed[static_cast<std::size_t>(position)]);
  }
  // The play button's image follows the playback state, showing stop while the machine reports
  // that stopping is what it does.
  Buttons[kButtonPlay - 1]->setIcon(ButtonIcon(*style(), c.PlayShowsStop ? "stop" : "play"));
  // A value box is set only when it differs, so an unchanged box emits no Change.
  if (valBox1->Value() != c.valBox1) valBox1->SetValue(c.valBox1);
  if (valBox2->Value() != c.valBox2) valBox2->SetValue(c.valBox2);
  if (valBox3->Value() != c.valBox3) valBox3->SetValue(c.valBox3);
  Check1->setChecked(c.Check1);
  Check2->setChecked(c.Check2);
  // Availability of the two modal tools is asked afresh on every update.
  mnuFileGenerate->setEnabled(FormAvailable("frmDrumBeatGenerator"));
  mnuBatchImport->setEnabled(FormAvailable("frm_BatchDrumImport"));
  picDocument->Refresh();
  showing_ = false;
}

void frmDrumMachine::MouseWheel(std::int32_t MouseKeys, std::int32_t Rotation, std::int32_t Xpos, std::int32_t Ypos) {
  Run([=](DrumMachine& m) { m.MouseWheel(MouseKeys, Rotation, Xpos, Ypos); });
}

// These five change the grid without Run, so the widgets stay as they were until a later command
// such as FullRefresh, which does go through Run.
void frmDrumMachine::ClearFile() { machine_->ClearFile(); }
void frmDrumMachine::ResizeFileTo(int LastColumn, int LastRow) { machine_->ResizeFileTo(LastColumn, LastRow); }
void frmDrumMachine::SetTrackNameTo(int Row, const std::string& Name) { machine_->SetTrackNameTo(Row, Name); }
void frmDrumMachine::SetFileStatusTo(int Column, int Row, bool Value) { machine_->SetFileStatusTo(Column, Row, Value); }
void frmDrumMachine::SetTimingStatusTo(int Column, int Status) { machine_->SetTimingStatusTo(Column, Status); }
void frmDrumMachine::FullRefresh() { Run([](DrumMachine& m) { m.FullRefresh(); }); }
void frmDrumMachine::ForceNewFile() { Run([](DrumMachine& m) { m.ForceNewFile(); }); }

// Returns the text the rules give back for the open.
std::string frmDrumMachine::ForceOpenFile(const std::string& FileName) {
  std::string error;
  Run([&](DrumMachine& m) { error = m.ForceOpenFile(FileName); });
  return error;
}

std::string frmDrumMachine::ConvertFile(const std::string& FileName) {
  std::string error;
  Run([&](DrumMachine& m) { error = m.ConvertFile(FileName); });
  return error;
}

// Form_Unload decides. A false answer ignores the event and the window stays open.
void frmDrumMachine::closeEvent(QCloseEvent* event) {
  bool close = false;
  Run([&](DrumMachine& m) { close = m.Form_Unload(); });
  if (close) {
    event->accept();
  } else {
    event->ignore();
  }
}

// Uses the same size formula as Form_Load.
void frmDrumMachine::ResizeToWindow() {
  const int width = client->width() + 1;
  const int height = client->height() + kDrumToolbarHeight;
  Run([width, height](DrumMachine& m) { m.Form_Resize(width, height); });
}

bool frmDrumMachine::eventFilter(QObject* watched, QEvent* event) {
  // The filters are installed in BuildView, before the constructor creates machine_, so events
  // arriving before that point are not forwarded.
  if (watched == client && event->type() == QEvent::Resize && machine_) {
    ResizeToWindow();
  } else if (watched == picDocument && machine_) {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const int button = ButtonOf(mouse->button());
      const int shift = ShiftOf(mouse->modifiers());
      // Positions are passed as doubles.
      const QPointF p = mouse->position();
      Run([=](DrumMachine& m) { m.picDocument_MouseDown(button, shift, p.x(), p.y()); });
      // The event is consumed, so picDocument does no default handling of presses.
      return true;
    }
    if (event->type() == QEvent::MouseMove) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPointF p = mouse->position();
      // A move is sent with button and shift both 0, so the rules never see buttons or modifiers
      // on a move.
      Run([=](DrumMachine& m) { m.picDocument_MouseMove(0, 0, p.x(), p.y()); });
      return true;
    }
  } else if (watched == picOptions && event->type() == QEvent::MouseMove) {
    valBox1->ResetHighlights();
    valBox2->ResetHighlights();
    valBox3->ResetHighlights();
  }
  // Moves over picOptions fall through to the default handling after the highlights are cleared.
  return QMainWindow::eventFilter(watched, event);
}

Canvas& frmDrumMachine::DocumentCanvas() { return picDocument->canvas(); }

void frmDrumMachine::FocusDocument() {
  if (isVisible()) picDocument->setFocus();
}

bool frmDrumMachine::FormAvailable(std::string_view name) const {
  // With no FormAvailable function in the context, every form counts as unavailable.
  return context_.FormAvailable && context_.FormAvailable(name);
}

void frmDrumMachine::ShowModalForm(std::string_view name) {
  // With no ShowModalForm function in the context, the request does nothing.
  if (context_.ShowModalForm) context_.ShowModalForm(name);
}

bool frmDrumMachine::PrintPage(const std::function<void(Canvas&)>& draw) {
  // No printer: nothing is printed, and the command says so.
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return false;
  QPrinter printer(info, QPrinter::HighResolution);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The painter is scaled so the page is drawn in 96-dpi units. The returned size is the page in
  // those units, and the canvas draws within it.
  const QSize size = ScalePainterTo96Dpi(painter);
  QtCanvas canvas(painter, size.width(), size.height());
  try {
    draw(canvas);
  } catch (...) {
    // A page that failed half-way is not sent.
    printer.abort();
    return false;
  }
  // The page counts as printed only when ending the painter succeeds.
  return painter.end();
}

// While busy, the whole window and all its children take no input.
void frmDrumMachine::SetBusy(bool busy) { setEnabled(!busy); }

}  // namespace fl
