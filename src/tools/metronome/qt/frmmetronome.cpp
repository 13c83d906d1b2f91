/*
 * Hosts the metronome in a Qt main window: it builds the menus, toolbar, table picture, scroll
 * bar, edit panel with its drop-down menu and options panel, and hands most user actions to the
 * Metronome object through Run. After each command ShowControls copies the Metronome's
 * MetronomeControls onto the widgets, so those controls decide what the window shows. showing_ is
 * true while ShowControls writes, and handlers of the signals those writes raise (scroll value,
 * list activation, loop check) drop them. Value boxes and the loop box write into the controls
 * directly, without Run.
 */
#include "tools/metronome/qt/frmmetronome.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "common/widgets/keyedtoolbar.h"
#include "common/drawing.h"
#include "language/qt/languageloader.h"
#include "platform/qt/qtext.h"

namespace fl {

namespace {

// Return on the main keyboard and Enter on the keypad both count.
bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The toolbar's keys by position; "" for a separator.
constexpr std::array<const char*, kMetronomeToolbarButtons> kMetronomeKeys = {"new", "open", "save", "", "play", "",
                                                                               "options", "", "add"};

// The images of the toolbar's keys: the style's own where it has one.
QIcon MetronomeIcon(QStyle& style, std::string_view key) {
  // The gear character goes with the "options" key and "+" with every other key, both at size 12.
  return ToolbarKeyIcon(style, key, key == "options" ? QString::fromUtf8("\u2699") : QString("+"), 12);
}

// The table: the header and 11 rows, 371 pixels wide as its columns.
constexpr int kTableWidth = 371;
constexpr int kTableHeight = 22 * 12;
// Height of picEdit, four pixels more than a 22-pixel table row.
constexpr int kEditPanelHeight = 26;
// Vertical step between the edit menu's buttons; the menu frame is five steps plus 8 pixels high.
constexpr int kEditMenuRow = 26;
// The edit panel's controls, over the columns of the table: the two lists wide enough for "32"
// beside their arrows, over the time signature's column and the start of the tempo's.
constexpr int kTimingListWidth = 44;
// Left to right: numerator list at 41, denominator list at 41 + 44 + 1 = 86, tempo box at 86 + 44
// + 2 = 132, OK button at 132 + 60 + 4 = 196.
constexpr int kNumeratorListX = 41;
constexpr int kDenominatorListX = kNumeratorListX + kTimingListWidth + 1;
constexpr int kTempoBoxX = kDenominatorListX + kTimingListWidth + 2;
constexpr int kTempoBoxWidth = 60;
constexpr int kEditOKX = kTempoBoxX + kTempoBoxWidth + 4;
// 240 - 2 - 196 = 42 pixels wide, so the OK button ends 2 pixels short of the bars column at 240.
constexpr int kEditOKWidth = 240 - 2 - kEditOKX;

}  // namespace

frmMetronome::frmMetronome(QWidget* owner, frmMetronomeContext context)
    : QMainWindow(owner, Qt::Window), context_(std::move(context)) {
  setObjectName("frmMetronome");
  setWindowTitle("Metronome - [Untitled]");
  // Each tick runs the Metronome's Sequencer_Timer through Run, so the widgets are brought in line
  // with the controls after every tick.
  timer_ = std::make_unique<HiPreToolTimer>(this, "Sequencer", [this] { Run([](Metronome& m) { m.Sequencer_Timer(); }); });
  // Sequencer points into timer_ and is valid only as long as timer_ lives.
  Sequencer = &timer_->Control();
  Sequencer->SetResolution(0);
  // timer_ must exist first, since the services hold a reference to it; the window serves both as
  // the Metronome's window and, cast, as its messages.
  metronome_ = std::make_unique<Metronome>(MetronomeServices{*this, context_.Ask, context_.Midi, *timer_, context_.Desktop,
                                                              static_cast<const frmMetronomeMessages&>(*this),
                                                              context_.OutputProgram});
  // The panels are built after metronome_: they read list items from its controls, and their
  // handlers dereference it.
  BuildMenus();
  BuildToolbar();
  BuildTable();
  BuildEditPanel();
  BuildOptionsPanel();
  ApplyDesignTexts(*this);
  // Initial size: the table's width plus the scroll bar's, and the table's height plus the menu
  // bar's and 30 more pixels.
  resize(kTableWidth + VScroller->sizeHint().width(), kTableHeight + menuBar()->sizeHint().height() + 30);
  HookMouseWheelWhileActive(*this);
}

frmMetronome::~frmMetronome() {
  // Ticks must not reach rules that are going.
  if (Sequencer != nullptr) Sequencer->SetEnabled(false);
}

void frmMetronome::BuildMenus() {
  // Each item starts with empty text, gets its object name and an optional shortcut, and runs its
  // command through Run when triggered.
  const auto item = [this](QMenu* menu, const char* name, const char* shortcut, std::function<void(Metronome&)> command) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(name);
    if (shortcut != nullptr) action->setShortcut(QKeySequence(shortcut));
    connect(action, &QAction::triggered, this, [this, command] { Run(command); });
    return action;
  };
  mnuFile = menuBar()->addMenu(QString());
  mnuFile->setObjectName("mnuFile");
  mnuFileNew = item(mnuFile, "mnuFileNew", "Ctrl+N", [](Metronome& m) { m.mnuFileNew_Click(); });
  mnuFileOpen = item(mnuFile, "mnuFileOpen", "Ctrl+O", [](Metronome& m) { m.mnuFileOpen_Click(); });
  mnuFileSave = item(mnuFile, "mnuFileSave", "Ctrl+S", [](Metronome& m) { m.mnuFileSave_Click(); });
  mnuFileSaveAs = item(mnuFile, "mnuFileSaveAs", nullptr, [](Metronome& m) { m.mnuFileSaveAs_Click(); });
  mnuFile->addSeparator()->setObjectName("mnuFileLine");
  mnuFileExit = mnuFile->addAction(QString());
  mnuFileExit->setObjectName("mnuFileExit");
  // Exit only asks the window to close, so the decision goes through closeEvent and the
  // Metronome's Form_Unload.
  connect(mnuFileExit, &QAction::triggered, this, [this] { close(); });
  mnuPlayo = menuBar()->addMenu(QString());
  mnuPlayo->setObjectName("mnuPlayo");
  mnuPlay = item(mnuPlayo, "mnuPlay", nullptr, [](Metronome& m) { m.mnuPlay_Click(); });
  // Help is an action on the menu bar itself rather than a menu, so ShowControls enables it
  // directly and not through a menu's action.
  mnuHelp = menuBar()->addAction(QString());
  mnuHelp->setObjectName("mnuHelp");
  connect(mnuHelp, &QAction::triggered, this, [this] { Run([](Metronome& m) { m.mnuHelp_Click(); }); });
}

void frmMetronome::BuildToolbar() {
  std::vector<QAction*> actions;
  // The second function singles out the options position, the button that ShowControls sets
  // checked; a click passes the key's position to Toolbar1_ButtonClick.
  Toolbar1 = AddKeyedToolbar(*this, kMetronomeKeys,
                             {[this](std::string_view key) { return MetronomeIcon(*style(), key); },
                              [](int position) { return position == kMetronomeButtonOptions; },
                              [this](int position) { Run([position](Metronome& m) { m.Toolbar1_ButtonClick(position); }); }},
                             actions);
  // ShowControls reads Buttons by a kMetronomeButton constant minus one.
  std::copy(actions.begin(), actions.end(), Buttons.begin());
}

void frmMetronome::BuildTable() {
  client = new QWidget(this);
  client->setObjectName("frmMetronomeClient");
  setCentralWidget(client);
  picDocument = new PictureBox(client);
  picDocument->setObjectName("picDocument");
  // Mouse tracking makes moves arrive without a pressed button, and the event filter routes
  // picDocument's presses, moves and resizes to eventFilter.
  picDocument->setMouseTracking(true);
  picDocument->setFocusPolicy(Qt::StrongFocus);
  picDocument->installEventFilter(this);
  picDocument->canvas().Font.Name = "Tahoma";
  picDocument->canvas().Font.Size = 8;
  VScroller = new QScrollBar(Qt::Vertical, client);
  VScroller->setObjectName("VScroller");
  // The scroll bar takes no focus, and steps of 1 move the table one set at a time.
  VScroller->setFocusPolicy(Qt::NoFocus);
  VScroller->setSingleStep(1);
  VScroller->setPageStep(1);
  auto* layout = new QGridLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(picDocument, 0, 0);
  layout->addWidget(VScroller, 0, 1);
  client->installEventFilter(this);
  // ShowControls' setRange and setValue also emit valueChanged; showing_ keeps those from reaching
  // VScroller_Change.
  connect(VScroller, &QScrollBar::valueChanged, this, [this](int value) {
    if (!showing_) Run([value](Metronome& m) { m.VScroller_Change(value); });
  });
}

valBox* frmMetronome::ValueBox(QWidget* parent, const char* name, std::int16_t min, std::int16_t max, std::int16_t value,
                               std::int16_t MetronomeControls::*field) {
  // ReadProperties takes the maximum before the minimum. On Change the box's number goes straight
  // into the given field of the controls through the member pointer, without Run, so nothing is
  // shown again for it.
  auto* box = new valBox(parent, &context_.Ask);
  box->setObjectName(name);
  box->ReadProperties(max, min, value);
  connect(box, &valBox::Change, this, [this, box, field] { metronome_->Controls().*field = box->Value(); });
  return box;
}

QToolButton* frmMetronome::EditMenuButton(const char* name, const char* glyph, EditMenuImage image, int row) {
  auto* button = new QToolButton(picEditMenu);
  button->setObjectName(name);
  button->setText(QString::fromUtf8(glyph));
  button->setAutoRaise(true);
  // Buttons stack down the menu at y = 5 + row * 26, so row 4 sits at 109.
  button->setGeometry(8, 5 + row * kEditMenuRow, 24, 24);
  button->installEventFilter(this);
  // The property lets eventFilter's Enter branch recognise an edit menu button and tell which
  // image it is.
  button->setProperty("editMenuImage", static_cast<int>(image));
  connect(button, &QToolButton::clicked, this, [this, image] { Run([image](Metronome& m) { m.EditMenu_Click(image); }); });
  return button;
}

void frmMetronome::BuildEditPanel() {
  // A child of picDocument, hidden at first; ShowControls moves it to picEditTop and shows it over
  // a row.
  picEdit = new QFrame(picDocument);
  picEdit->setObjectName("picEdit");
  picEdit->setFrameShape(QFrame::Panel);
  picEdit->setFrameShadow(QFrame::Raised);
  picEdit->setAutoFillBackground(true);
  picEdit->setMouseTracking(true);
  picEdit->installEventFilter(this);
  picEdit->setGeometry(0, 0, kTableWidth, kEditPanelHeight);
  const auto combo = [this](const char* name, const std::vector<std::string>& items, int x) {
    auto* box = new QComboBox(picEdit);
    box->setObjectName(name);
    // Editable lists without insertion: typed text stays in the line edit and is sent by
    // textEdited, while a pick from the list comes by activated.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setToolTip("Time Signature");
    for (const std::string& text : items) box->addItem(Q(text));
    box->setGeometry(x, 2, kTimingListWidth, 22);
    // The line edit is filtered so that Enter in it acts as the panel's OK.
    box->lineEdit()->installEventFilter(this);
    return box;
  };
  const MetronomeControls& c = metronome_->Controls();
  cUTS = combo("cUTS", c.cUTS.Items, kNumeratorListX);
  lUTS = combo("lUTS", c.lUTS.Items, kDenominatorListX);
  // textEdited fires only for the user's typing, not for ShowCombo's setText, so these handlers
  // need no showing_ check.
  connect(cUTS->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    Run([t = text.toStdString()](Metronome& m) { m.cUTS_Change(t); });
  });
  connect(lUTS->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    Run([t = text.toStdString()](Metronome& m) { m.lUTS_Change(t); });
  });
  connect(cUTS, &QComboBox::activated, this, [this](int index) {
    if (!showing_) Run([index](Metronome& m) { m.Controls().cUTS.Select(index); });
  });
  connect(lUTS, &QComboBox::activated, this, [this](int index) {
    if (!showing_) Run([index](Metronome& m) { m.Controls().lUTS.Select(index); });
  });
  // Tempo 1 to 9999, starting at 60, the range and default of a beat set's tempo.
  vBPM = ValueBox(picEdit, "vBPM", 1, 9999, 60, &MetronomeControls::vBPM);
  vBPM->setGeometry(kTempoBoxX, 3, kTempoBoxWidth, valBox::kHeight);
  vBPM->Text1->installEventFilter(this);
  Command7 = new QPushButton(picEdit);
  Command7->setObjectName("Command7");
  Command7->setGeometry(kEditOKX, 2, kEditOKWidth, 22);
  connect(Command7, &QPushButton::clicked, this, [this] { Run([](Metronome& m) { m.Command7_Click(); }); });
  // Bars 1 to 9999, starting at 1, placed at 242, just inside the bars column that starts at 240.
  vBTP = ValueBox(picEdit, "vBTP", 1, 9999, 1, &MetronomeControls::vBTP);
  vBTP->setGeometry(242, 3, 70, valBox::kHeight);
  vBTP->Text1->installEventFilter(this);
  Image4 = new QToolButton(picEdit);
  Image4->setObjectName("Image4");
  Image4->setText(QString::fromUtf8("\u25BE"));
  Image4->setAutoRaise(true);
  Image4->setGeometry(335, 2, 30, 22);
  connect(Image4, &QToolButton::clicked, this, [this] { Run([](Metronome& m) { m.Image4_Click(); }); });
  picEdit->hide();

  picEditMenu = new QFrame(picDocument);
  picEditMenu->setObjectName("picEditMenu");
  picEditMenu->setFrameShape(QFrame::Panel);
  picEditMenu->setFrameShadow(QFrame::Raised);
  picEditMenu->setAutoFillBackground(true);
  // At x 371 - 42 = 329, 40 wide and 5 * 26 + 8 = 138 high for its five buttons.
  picEditMenu->setGeometry(kTableWidth - 42, 0, 40, 5 * kEditMenuRow + 8);
  shpHighlight = new QFrame(picEditMenu);
  shpHighlight->setObjectName("shpHighlight");
  // The highlight ignores the mouse, so clicks and Enter events reach the buttons it lies near.
  shpHighlight->setAttribute(Qt::WA_TransparentForMouseEvents);
  shpHighlight->setGeometry(5, 0, 30, 30);
  shpHighlight->setAutoFillBackground(true);
  shpHighlight->setFrameShape(QFrame::Box);
  QPalette highlight = shpHighlight->palette();
  highlight.setColor(QPalette::Window, QColor(RedOf(ButtonHoverFill), GreenOf(ButtonHoverFill), BlueOf(ButtonHoverFill)));
  highlight.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
  shpHighlight->setPalette(highlight);
  Image1 = EditMenuButton("Image1", "\u2750", EditMenuImage::Image1, 0);
  Image2 = EditMenuButton("Image2", "\u2702", EditMenuImage::Image2, 1);
  Image3 = EditMenuButton("Image3", "\u2191", EditMenuImage::Image3, 2);
  Image5 = EditMenuButton("Image5", "\u2193", EditMenuImage::Image5, 3);
  Image6 = EditMenuButton("Image6", "\u21BB", EditMenuImage::Image6, 4);
  // Raising keeps the five buttons above shpHighlight when it moves behind them.
  for (QToolButton* image : {Image1, Image2, Image3, Image5, Image6}) image->raise();
  picEditMenu->hide();
}

void frmMetronome::BuildOptionsPanel() {
  picOptions = new QFrame(picDocument);
  picOptions->setObjectName("picOptions");
  picOptions->setFrameShape(QFrame::Panel);
  picOptions->setFrameShadow(QFrame::Raised);
  picOptions->setAutoFillBackground(true);
  picOptions->setMouseTracking(true);
  picOptions->installEventFilter(this);
  const auto label = [this](const char* name) {
    auto* l = new QLabel(picOptions);
    l->setObjectName(name);
    return l;
  };
  Label1 = label("Label1");
  vBeatPitch = ValueBox(picOptions, "vBeatPitch", 30, 127, 90, &MetronomeControls::vBeatPitch);
  Label2 = label("Label2");
  lstInstrument = new QComboBox(picOptions);
  lstInstrument->setObjectName("lstInstrument");
  lstInstrument->setEditable(true);
  lstInstrument->setInsertPolicy(QComboBox::NoInsert);
  // The list takes the controls' items in their order, so a list index is the one Select receives.
  for (const std::string& name : metronome_->Controls().lstInstrument.Items) lstInstrument->addItem(Q(name));
  connect(lstInstrument->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    Run([t = text.toStdString()](Metronome& m) { m.lstInstrument_Change(t); });
  });
  connect(lstInstrument, &QComboBox::activated, this, [this](int index) {
    if (!showing_) Run([index](Metronome& m) { m.Controls().lstInstrument.Select(index); });
  });
  Label3 = label("Label3");
  vBeatVol = ValueBox(picOptions, "vBeatVol", 30, 127, 90, &MetronomeControls::vBeatVol);
  Label4 = label("Label4");
  v1beatVol = ValueBox(picOptions, "v1beatVol", 30, 127, 127, &MetronomeControls::v1beatVol);
  chkLoop = new QCheckBox(picOptions);
  chkLoop->setObjectName("chkLoop");
  chkLoop->setChecked(true);
  // The check box writes straight into the controls; while showing_ is set, its toggle only
  // mirrors them.
  connect(chkLoop, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_) metronome_->Controls().chkLoop = on;
  });
  Command5 = new QPushButton(picOptions);
  Command5->setObjectName("Command5");
  connect(Command5, &QPushButton::clicked, this, [this] { Run([](Metronome& m) { m.ApplyOptions(); }); });
  auto* grid = new QGridLayout(picOptions);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(vBeatPitch, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(lstInstrument, 1, 1);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(vBeatVol, 2, 1);
  grid->addWidget(Label4, 3, 0);
  grid->addWidget(v1beatVol, 3, 1);
  grid->addWidget(chkLoop, 4, 0, 1, 2);
  grid->addWidget(Command5, 5, 1);
  // Fixed at 240 by 170; ShowControls places it against picDocument's right edge.
  picOptions->setFixedSize(240, 170);
  picOptions->hide();
}

void frmMetronome::Form_Load() {
  // Texts load first; activating the layout gives picDocument and the scroll bar their geometry
  // before the Metronome's Form_Load runs.
  LoadLanguage(*this);
  if (QLayout* l = client->layout()) l->activate();
  Run([](Metronome& m) { m.Form_Load(); });
}

void frmMetronome::Run(const std::function<void(Metronome&)>& command) {
  // Every command is followed by ShowControls, so after any event routed here the widgets match
  // the controls again.
  command(*metronome_);
  ShowControls();
}

void frmMetronome::ShowCombo(QComboBox* box, const ComboState& state) {
  box->setCurrentIndex(state.ListIndex);
  // setText runs only when the text differs, so it does not move the caret of text that is being
  // typed.
  if (box->lineEdit() != nullptr && box->lineEdit()->text() != Q(state.Text)) box->lineEdit()->setText(Q(state.Text));
}

void frmMetronome::ShowControls() {
  // Set while widgets are written, so handlers can tell these writes from the user's.
  showing_ = true;
  const MetronomeControls& c = metronome_->Controls();
  setWindowTitle(Q(c.Caption));
  if (c.mnuPlayCaption) mnuPlay->setText(Q(*c.mnuPlayCaption));
  Buttons[kMetronomeButtonPlay - 1]->setIcon(MetronomeIcon(*style(), c.PlayImage));
  Buttons[kMetronomeButtonOptions - 1]->setChecked(c.OptionsPressed);
  mnuFile->menuAction()->setEnabled(c.mnuFileEnabled);
  mnuHelp->setEnabled(c.mnuHelpEnabled);
  picDocument->setEnabled(c.picDocumentEnabled);
  Buttons[kMetronomeButtonNew - 1]->setEnabled(c.NewEnabled);
  Buttons[kMetronomeButtonOpen - 1]->setEnabled(c.OpenEnabled);
  Buttons[kMetronomeButtonSave - 1]->setEnabled(c.SaveEnabled);
  Buttons[kMetronomeButtonOptions - 1]->setEnabled(c.OptionsEnabled);
  Buttons[kMetronomeButtonAdd - 1]->setEnabled(c.AddEnabled);
  // The range is set before the value, so the value is not clamped to the old range.
  VScroller->setRange(0, c.VScrollerMax);
  VScroller->setValue(c.VScrollerValue);

  picEdit->move(0, c.picEditTop);
  ShowCombo(cUTS, c.cUTS);
  ShowCombo(lUTS, c.lUTS);
  // Boxes are written only when their number differs from the controls'.
  if (vBPM->Value() != c.vBPM) vBPM->SetValue(c.vBPM);
  if (vBTP->Value() != c.vBTP) vBTP->SetValue(c.vBTP);
  // Highlights are reset and the panel raised only when it goes from hidden to shown, not on every
  // refresh.
  const bool editOpening = c.picEditVisible && !picEdit->isVisible();
  picEdit->setVisible(c.picEditVisible);
  if (editOpening) {
    vBTP->ResetHighlights();
    vBPM->ResetHighlights();
    picEdit->raise();
  }
  picEditMenu->move(picEditMenu->x(), c.picEditMenuTop);
  shpHighlight->move(c.shpHighlightLeft, c.shpHighlightTop);
  picEditMenu->setVisible(c.picEditMenuVisible);
  if (c.picEditMenuVisible) picEditMenu->raise();

  if (vBeatPitch->Value() != c.vBeatPitch) vBeatPitch->SetValue(c.vBeatPitch);
  if (vBeatVol->Value() != c.vBeatVol) vBeatVol->SetValue(c.vBeatVol);
  if (v1beatVol->Value() != c.v1beatVol) v1beatVol->SetValue(c.v1beatVol);
  ShowCombo(lstInstrument, c.lstInstrument);
  chkLoop->setChecked(c.chkLoop);
  const bool optionsOpening = c.picOptionsVisible && !picOptions->isVisible();
  // The options panel sits against picDocument's right edge, or at 0 when the document is narrower
  // than the panel.
  picOptions->move(std::max(picDocument->width() - picOptions->width(), 0), 0);
  picOptions->setVisible(c.picOptionsVisible);
  if (optionsOpening) {
    ResetPanelHighlights();
    picOptions->raise();
  }
  // The table is repainted last, after every panel has its place.
  picDocument->Refresh();
  showing_ = false;
}

void frmMetronome::ResetPanelHighlights() {
  vBeatVol->ResetHighlights();
  v1beatVol->ResetHighlights();
  vBeatPitch->ResetHighlights();
}

void frmMetronome::MouseWheel(std::int32_t, std::int32_t Delta, std::int32_t, std::int32_t) {
  // Only the wheel's Delta is passed on.
  Run([Delta](Metronome& m) { m.MouseWheel(Delta); });
}

std::string frmMetronome::ForceOpenFile(const std::string& FileName) {
  std::string error;
  // The table shows the opened program at once (the rules' open leaves the redraw to its callers).
  Run([&](Metronome& m) {
    error = m.ForceOpenFile(FileName);
    if (error.empty()) m.mRefreshDocument();
  });
  return error;
}

void frmMetronome::closeEvent(QCloseEvent* event) {
  bool close = false;
  // Form_Unload decides: false keeps the window open by ignoring the close.
  Run([&](Metronome& m) { close = m.Form_Unload(); });
  if (close) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool frmMetronome::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Presses and moves on the table are consumed after their position goes to the Metronome; a
  // resize redraws the table for its new height, once metronome_ exists, and still goes on to the
  // base class.
  if (watched == picDocument) {
    if (type == QEvent::MouseButtonPress) {
      const QPointF p = static_cast<QMouseEvent*>(event)->position();
      Run([p](Metronome& m) { m.picDocument_MouseDown(p.x(), p.y()); });
      return true;
    }
    if (type == QEvent::MouseMove) {
      const QPointF p = static_cast<QMouseEvent*>(event)->position();
      Run([p](Metronome& m) { m.picDocument_MouseMove(p.x(), p.y()); });
      return true;
    }
    if (type == QEvent::Resize && metronome_) Run([](Metronome& m) { m.mRefreshDocument(); });
  } else if (watched == picEdit && type == QEvent::MouseMove) {
    // A move over a panel's background clears the highlights of that panel's value boxes.
    vBTP->ResetHighlights();
    vBPM->ResetHighlights();
  } else if (watched == picOptions && type == QEvent::MouseMove) {
    ResetPanelHighlights();
  } else if (type == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(event)->key()) &&
             (watched == picEdit || watched == cUTS->lineEdit() || watched == lUTS->lineEdit() ||
              watched == vBPM->Text1 || watched == vBTP->Text1)) {
    // Enter in the panel, in either of its lists or in its tempo and bar boxes is the panel's OK.
    // The boxes tell their numbers when a key comes up: the last one typed may not have yet.
    const std::int16_t tempo = vBPM->Value();
    const std::int16_t bars = vBTP->Value();
    Run([tempo, bars](Metronome& m) {
      m.Controls().vBPM = tempo;
      m.Controls().vBTP = bars;
      m.Command7_Click();
    });
    return true;
  } else if (type == QEvent::Enter) {
    // A widget carrying editMenuImage is an edit menu button; its image and top y go to
    // EditMenu_MouseMove.
    const QVariant image = watched->property("editMenuImage");
    if (image.isValid()) {
      const auto* button = static_cast<QWidget*>(watched);
      const int top = button->y();
      Run([image, top](Metronome& m) { m.EditMenu_MouseMove(static_cast<EditMenuImage>(image.toInt()), top); });
    }
  }
  // Everything not consumed above continues to the base class.
  return QMainWindow::eventFilter(watched, event);
}

Canvas& frmMetronome::DocumentCanvas() { return picDocument->canvas(); }

void frmMetronome::FocusDocument() {
  // Focus goes to the table only while the window is visible and the table enabled.
  if (isVisible() && picDocument->isEnabled()) picDocument->setFocus();
}

}  // namespace fl
