/*
 * A top-level window that shows the chord files of the chord folder as a scrolled grid of diagrams
 * drawn on picView. realChords_ holds every file in the folder. chords_ holds the files the
 * current search lets through, and the grid draws only those. A left press loads a chord into the
 * shared hidden editor and shows it. A right press loads it too and opens a hand-built pop-up menu
 * that can play the chord or add it to the song. Form_Load must run after construction: it reads
 * the kept settings and sets loaded_, and Form_Resize does nothing until then.
 */
#include "tools/chords/qt/frmchordmanager.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "common/chorddiagram.h"
#include "common/drawing.h"
#include "common/folders.h"
#include "common/helpers.h"
#include "common/midinotes.h"
#include "language/qt/languageloader.h"
#include "platform/qt/qtext.h"
#include "render/colourscheme.h"
#include "render/qt/fonttable.h"
#include "tools/chords/builtinchords.h"
#include "tools/chords/chordeditorrules.h"
#include "tools/chords/chordpopup.h"
#include "tools/chords/chordsearch.h"
#include "tools/chords/qt/frmchordeditor.h"
#include "tools/chords/qt/frmchordprinter.h"

namespace fl {

namespace {

// Kept window places and dock placements are in twips, and this fixed factor turns them into
// pixels. For example, 960 twips / 15 = 64 pixels, which is kPanelLeft.
constexpr int kTwipsPerPixel = 15;
constexpr int kViewTop = 24;          // picView's top, under the toolbar
constexpr int kPanelLeft = 64;        // the search panels on the toolbar (960 twips)
constexpr int kScrollWidth = 17;
// A first run's inner size: 8580 / 15 = 572 by 4215 / 15 = 281 pixels.
constexpr int kDesignWidth = 8580 / kTwipsPerPixel;   // the inner size of a first run
constexpr int kDesignHeight = 4215 / kTwipsPerPixel;

// Runs a step with its failure skipped.
void Skipping(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

// A 16-pixel round badge holding a letter; the hand button shows "R" or "L".
QPixmap LetterPicture(const QString& letter, const QColor& back) {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(back);
  painter.setPen(Qt::black);
  painter.drawEllipse(1, 1, 14, 14);
  QFont f("Tahoma");
  f.setPixelSize(10);
  f.setBold(true);
  painter.setFont(f);
  painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
  return p;
}

// The magnifier of the search buttons: plain, or on the hover fill with its border.
QPixmap SearchPicture(bool highlighted) {
  QPixmap p(20, 20);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  const ColourScheme scheme = ColourScheme::Fixed();
  if (highlighted) {
    const Colour fill = scheme.Resolve(ButtonHoverFill), border = scheme.Resolve(ButtonHoverBorder);
    // The low byte of a Colour is read as red, the next as green and the third as blue.
    painter.setBrush(QColor(fill & 0xFF, (fill >> 8) & 0xFF, (fill >> 16) & 0xFF));
    painter.setPen(QColor(border & 0xFF, (border >> 8) & 0xFF, (border >> 16) & 0xFF));
    painter.drawRect(0, 0, 19, 19);
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, 2));
  painter.drawEllipse(4, 4, 8, 8);
  painter.drawLine(11, 11, 16, 16);
  return p;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setMouseTracking(true);
  return label;
}

// Each field is divided and rounded on its own. A Left of 1000 twips becomes 66.67 and then 67
// pixels.
QRect PixelsOf(const TwipRect& r) {
  return QRect(static_cast<int>(std::lround(r.Left / kTwipsPerPixel)), static_cast<int>(std::lround(r.Top / kTwipsPerPixel)),
               static_cast<int>(std::lround(r.Width / kTwipsPerPixel)),
               static_cast<int>(std::lround(r.Height / kTwipsPerPixel)));
}

// The reverse multiply is exact, so pixels turned into twips and back come out unchanged.
TwipRect TwipsOf(const QRect& r) {
  return {double(r.x()) * kTwipsPerPixel, double(r.y()) * kTwipsPerPixel, double(r.width()) * kTwipsPerPixel,
          double(r.height()) * kTwipsPerPixel};
}

// Moves a window so that its outer frame takes the place given.
void SetOuterGeometry(QWidget& window, const QRect& outer) {
  // The frame size is measured before the move. The inner size then gets the outer rectangle minus
  // that frame, and never less than 1. An 800 by 600 place with a 16 by 39 frame gives a 784 by
  // 561 inner size.
  const QSize frame = window.frameGeometry().size() - window.size();
  window.move(outer.topLeft());
  window.resize(std::max(1, outer.width() - frame.width()), std::max(1, outer.height() - frame.height()));
}

QRect ScreenOf(const QWidget& window) {
  // When the window has no screen, the primary screen is used. When there is none of either, a
  // fixed 1024 by 768 area is used.
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

frmChordManager::frmChordManager(ChordToolsHost& host, QWidget* owner) : QWidget(owner, Qt::Window), host_(host) {
  setObjectName("frmChordManager");
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(QFont("Tahoma"));
  setMouseTracking(true);
  // Runs before picView exists: SetViewType then only fills layout_, and skips the redraw.
  SetViewType(1);

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  BuildMenus();
  top->setMenuBar(MenuBar1);
  client = new QWidget(this);
  client->setObjectName("frmChordManagerClient");
  client->setMouseTracking(true);
  // The client area is watched so that moving the pointer over it hides the pop-up and resets the
  // search buttons.
  client->installEventFilter(this);
  top->addWidget(client, 1);

  BuildToolbar();
  picView = new PictureBox(client);
  picView->setObjectName("picView");
  picView->setMouseTracking(true);
  picView->setFocusPolicy(Qt::StrongFocus);
  picView->installEventFilter(this);
  picView->move(0, kViewTop);
  VScroller = new QScrollBar(Qt::Vertical, picView);
  VScroller->setObjectName("VScroller");
  // The range stays 0 to 0 until SetScrollRange has counted rows. The value is the scroll position
  // that VisibleCards and ChordIndexAt read.
  VScroller->setMinimum(0);
  VScroller->setMaximum(0);
  VScroller->setSingleStep(1);
  VScroller->setPageStep(1);
  connect(VScroller, &QScrollBar::valueChanged, this, [this] {
    // Every change of scroll position redraws the grid, skipping any failure, and gives the focus
    // back to the view.
    Skipping([this] { DrawChordGrid(); });
    picView->setFocus();
  });
  StatusBar1 = new QStatusBar(client);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  StatusPanel1 = new QLabel(StatusBar1);
  StatusPanel1->setObjectName("StatusPanel1");
  StatusBar1->addWidget(StatusPanel1, 1);
  lblTitle = new QLabel("FOR AUTOSIZING WITH BORDERS", client);
  lblTitle->setObjectName("lblTitle");
  lblTitle->hide();
  BuildPopUp();

  // The menu bar sits inside the top layout, so its height is added to the design's inner height.
  resize(kDesignWidth, kDesignHeight + MenuBar1->sizeHint().height());
  HookMouseWheelWhileActive(*this);
  ApplyDesignTexts(*this);
}

frmChordManager::~frmChordManager() = default;

void frmChordManager::BuildMenus() {
  MenuBar1 = new QMenuBar(this);
  MenuBar1->setObjectName("MenuBar1");
  // A helper for every menu entry: it makes the action, names it, gives it an optional shortcut,
  // and connects it to the function passed in.
  auto action = [this](QMenu* menu, const char* name, const char* caption, const QKeySequence& key,
                       std::function<void()> run) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return a;
  };
  mnuActions = MenuBar1->addMenu("&Actions");
  mnuActions->setObjectName("mnuActions");
  mnuNew = action(mnuActions, "mnuNew", "&Add New Chord...", QKeySequence("Ctrl+W"), [this] { mnuNew_Click(); });
  mnuPrint = action(mnuActions, "mnuPrint", "&Batch Operations...", QKeySequence("Ctrl+P"), [this] { mnuPrint_Click(); });
  mnuResetChords =
      action(mnuActions, "mnuResetChords", "&Restore Chords", QKeySequence("Ctrl+R"), [this] { mnuResetChords_Click(); });
  mnuDock = mnuActions->addMenu("&Dock");
  mnuDock->setObjectName("mnuDock");
  mnuDockAbove = action(mnuDock, "mnuDockAbove", "&Above", {}, [this] { mnuDockAbove_Click(); });
  mnuDockBelow = action(mnuDock, "mnuDockBelow", "&Below", {}, [this] { mnuDockBelow_Click(); });
  mnuDockLeft = action(mnuDock, "mnuDockLeft", "&Left", {}, [this] { mnuDockLeft_Click(); });
  mnuDockRight = action(mnuDock, "mnuDockRight", "&Right", {}, [this] { mnuDockRight_Click(); });
  mnuUndock = action(mnuActions, "mnuUndock", "&Undock", {}, [this] { mnuUndock_Click(); });

  mnuView = MenuBar1->addMenu("&View");
  mnuView->setObjectName("mnuView");
  mnuDisplay = mnuView->addMenu("&Chord Display");
  mnuDisplay->setObjectName("mnuDisplay");
  static const char* const kTypeKeys[7] = {"Ctrl+N", "Ctrl+C", "Ctrl+T", "Ctrl+O", "Ctrl+A", "Ctrl+H", "Ctrl+L"};
  for (int i = 0; i < 7; ++i) {
    QAction* a = action(mnuDisplay, "", "", QKeySequence(kTypeKeys[i]), [this, i] { mnuViewType_Click(i); });
    a->setObjectName(QString("mnuViewType_%1").arg(i));
    a->setCheckable(true);
    // Only entry 1 starts checked, which matches the SetViewType(1) call in the constructor.
    a->setChecked(i == 1);
    mnuViewType[static_cast<std::size_t>(i)] = a;
  }
  mnuView->addSeparator()->setObjectName("mnubar0");
  // These two turn their own check mark: the one the menu has just turned is put back first.
  mnuViewLefty = action(mnuView, "mnuViewLefty", "&Left Handed", QKeySequence("Ctrl+D"), [this] {
    mnuViewLefty->setChecked(!mnuViewLefty->isChecked());
    mnuViewLefty_Click();
  });
  mnuViewLefty->setCheckable(true);
  MnuWindow = action(mnuView, "MnuWindow", "&Windows Colors", {}, [this] {
    MnuWindow->setChecked(!MnuWindow->isChecked());
    MnuWindow_Click();
  });
  MnuWindow->setCheckable(true);

  mnuSearch = MenuBar1->addMenu("Search");
  mnuSearch->setObjectName("mnuSearch");
  mnuSearchName = action(mnuSearch, "mnuSearchName", "By &Name", QKeySequence(Qt::Key_F2), [this] { mnuSearchName_Click(); });
  mnuSearchTab = action(mnuSearch, "mnuSearchTab", "By &Tablature", QKeySequence(Qt::Key_F3), [this] { mnuSearchTab_Click(); });
  mnuSearchStrings =
      action(mnuSearch, "mnuSearchStrings", "By &String Number", QKeySequence(Qt::Key_F4), [this] { mnuSearchStrings_Click(); });
  mnuSearch->addSeparator()->setObjectName("mnuSearchBar");
  mnuSearchChordsInCurrentFile = action(mnuSearch, "mnuSearchChordsInCurrentFile", "Chords in Current File", {},
                                        [this] { mnuSearchChordsInCurrentFile_Click(); });
  mnuSearch->addSeparator()->setObjectName("mnuSearchBar2");
  mnuSearchClear = action(mnuSearch, "mnuSearchClear", "&Clear", {}, [this] { mnuSearchClear_Click(); });
  for (QAction* a : {mnuSearchName, mnuSearchTab, mnuSearchStrings, mnuSearchChordsInCurrentFile}) a->setCheckable(true);
  // The four search entries behave like radio items: SelectSearchMode unchecks them all and then
  // checks one.
  mnuSearchName->setChecked(true);

  // The menu title is the command.
  mnuHelp = MenuBar1->addAction("&Help");
  mnuHelp->setObjectName("mnuHelp");
  connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
}

void frmChordManager::BuildToolbar() {
  Toolbar1 = new QToolBar(client);
  Toolbar1->setObjectName("Toolbar1");
  Toolbar1->setIconSize(QSize(16, 16));
  Toolbar1->setMovable(false);
  Toolbar1->setMouseTracking(true);
  Toolbar1->installEventFilter(this);
  Toolbar1->setGeometry(0, 0, kDesignWidth, kViewTop);
  ButtonNew = Toolbar1->addAction(style()->standardIcon(QStyle::SP_FileIcon), "");
  ButtonNew->setObjectName("ButtonNew");
  // Each toolbar action carries a key in its data. Toolbar1_ButtonClick picks its command by that
  // key.
  ButtonNew->setData("new");
  Toolbar1->addSeparator();
  ButtonHand = Toolbar1->addAction(LetterPicture("R", Qt::white), "");
  ButtonHand->setObjectName("ButtonHand");
  ButtonHand->setData("hand");
  connect(Toolbar1, &QToolBar::actionTriggered, this, [this](QAction* a) { Toolbar1_ButtonClick(S(a->data().toString())); });

  CanvasFont tahoma;
  tahoma.Name = "Tahoma";
  tahoma.Size = 8;
  const QFont small = MakeQFont(tahoma);
  auto panel = [this, small](const char* name) {
    auto* p = new QWidget(Toolbar1);
    p->setObjectName(name);
    p->setFont(small);
    p->setMouseTracking(true);
    p->installEventFilter(this);
    // All three search panels take the same place at kPanelLeft; only the panel of the current
    // search mode is visible.
    p->setGeometry(kPanelLeft, 0, 400, kViewTop);
    return p;
  };
  auto searchButton = [this](QWidget* parent, const char* name, int left) {
    QLabel* b = MakeLabel(parent, name);
    b->setPixmap(SearchPicture(false));
    b->setGeometry(left, 2, 20, 20);
    // These labels act as buttons: the event filter highlights them on mouse move and runs the
    // search on release.
    b->installEventFilter(this);
    return b;
  };

  picSearchName = panel("picSearchName");
  Label1 = MakeLabel(picSearchName, "Label1");
  Label1->setGeometry(0, 4, 40, 16);
  Shape1 = new QFrame(picSearchName);
  Shape1->setObjectName("Shape1");
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setGeometry(40, 1, 213, 22);
  // The frame lets the mouse pass through, so presses reach the search box under it.
  Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
  txtSearch = new QLineEdit(picSearchName);
  txtSearch->setObjectName("txtSearch");
  txtSearch->setGeometry(48, 2, 200, 20);
  txtSearch->installEventFilter(this);
  imgSearch = searchButton(picSearchName, "imgSearch", 255);

  picSearchTab = panel("picSearchTab");
  Label2 = MakeLabel(picSearchTab, "Label2");
  Label2->setGeometry(0, 4, 40, 16);
  static const char* const kStrings[7] = {"B", "E", "A", "D", "G", "b", "e"};
  for (int i = 0; i < 7; ++i) {
    const auto s = static_cast<std::size_t>(i);
    lblTun[s] = MakeLabel(picSearchTab, QString("lblTun_%1").arg(i), kStrings[i]);
    // The label and box of string i are 34 pixels to the right of string i-1. For i = 2, the label
    // is at x 112 and its box at x 120.
    lblTun[s]->setGeometry(44 + 34 * i, 4, 8, 16);
    // "?" is each box's starting text, and also the text Clear puts back.
    txtTabSearch[s] = new QLineEdit("?", picSearchTab);
    txtTabSearch[s]->setObjectName(QString("txtTabSearch_%1").arg(i));
    txtTabSearch[s]->setGeometry(52 + 34 * i, 2, 24, 20);
    txtTabSearch[s]->installEventFilter(this);
  }
  // The tab search button comes after the seventh box, at x 44 + 238 = 282.
  imgSearch2 = searchButton(picSearchTab, "imgSearch2", 44 + 34 * 7);
  picSearchTab->hide();

  picSearchStrings = panel("picSearchStrings");
  Label3 = MakeLabel(picSearchStrings, "Label3");
  Label3->setGeometry(0, 4, 40, 16);
  for (int k = 0; k < 4; ++k) {
    auto* o = new QRadioButton(QString::number(4 + k), picSearchStrings);
    o->setObjectName(QString("optString_%1").arg(k));
    o->setGeometry(44 + 40 * k, 2, 38, 20);
    // Radio k stands for 4 + k strings, so the checked radio 2 means six strings.
    o->setChecked(k == 2);
    connect(o, &QRadioButton::clicked, this, [this] { RefreshFilter(); });
    optString[static_cast<std::size_t>(k)] = o;
  }
  imgSearch3 = searchButton(picSearchStrings, "imgSearch3", 44 + 40 * 4);
  picSearchStrings->hide();
}

void frmChordManager::BuildPopUp() {
  picPopUpShadow = new QWidget(client);
  picPopUpShadow->setObjectName("picPopUpShadow");
  picPopUpShadow->setAutoFillBackground(true);
  QPalette shadow = picPopUpShadow->palette();
  // The shadow is a plain dark rectangle, shown 2 pixels below and to the right of the pop-up.
  shadow.setColor(QPalette::Window, palette().color(QPalette::Dark));
  picPopUpShadow->setPalette(shadow);
  picPopUpShadow->resize(kChordPopUpWidth, kChordPopUpHeight);
  picPopUpShadow->hide();

  picPopUp = new QWidget(client);
  picPopUp->setObjectName("picPopUp");
  picPopUp->setAutoFillBackground(true);
  picPopUp->setMouseTracking(true);
  picPopUp->installEventFilter(this);
  picPopUp->resize(kChordPopUpWidth, kChordPopUpHeight);
  CanvasFont tahoma;
  tahoma.Name = "Tahoma";
  tahoma.Size = 8;
  picPopUp->setFont(MakeQFont(tahoma));
  // The panel: the 3-D highlight colour blended with white; the bar: the highlight blended with the
  // window background (the toolbar buttons' hover fill), framed in the highlight colour.
  const ColourScheme scheme = PaletteColourScheme(palette());
  auto qcolour = [](Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
  QPalette panel = picPopUp->palette();
  panel.setColor(QPalette::Window, qcolour(BlendColors(kSysButtonHighlight, 0xFFFFFF, 90, scheme)));
  picPopUp->setPalette(panel);

  auto* strip = new QFrame(picPopUp);
  strip->setObjectName("Shape2");
  strip->setGeometry(0, 1, 25, 79);
  strip->setAutoFillBackground(true);
  QPalette stripColours = strip->palette();
  stripColours.setColor(QPalette::Window, palette().color(QPalette::Light));
  strip->setPalette(stripColours);
  strip->setAttribute(Qt::WA_TransparentForMouseEvents);

  shpHighLight = new QFrame(picPopUp);
  shpHighLight->setObjectName("shpHighLight");
  // The bar starts parked. Hovering moves it to a menu row, and each right press parks it again.
  shpHighLight->setGeometry(kHighlightLeft, kHighlightParked, kHighlightWidth, kHighlightHeight);
  shpHighLight->setAutoFillBackground(true);
  QPalette bar = shpHighLight->palette();
  bar.setColor(QPalette::Window, qcolour(BlendColors(kSysHighlight, kSysWindow, 70, scheme)));
  bar.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
  shpHighLight->setPalette(bar);
  shpHighLight->setFrameShape(QFrame::Box);
  shpHighLight->setAttribute(Qt::WA_TransparentForMouseEvents);

  const QStyle::StandardPixmap icons[3] = {QStyle::SP_MediaPlay, QStyle::SP_FileDialogDetailedView,
                                           QStyle::SP_FileDialogListView};
  for (int i = 0; i < kChordPopUpItems; ++i) {
    const auto s = static_cast<std::size_t>(i);
    imgMenu[s] = MakeLabel(picPopUp, QString("imgMenu_%1").arg(i));
    imgMenu[s]->setPixmap(style()->standardIcon(icons[i]).pixmap(16, 16));
    // PopUpItemTop gives each row's top; the icons and captions of a row share it.
    imgMenu[s]->setGeometry(5, PopUpItemTop(i), 16, 16);
    imgMenu[s]->installEventFilter(this);
    lblMenu[s] = MakeLabel(picPopUp, QString("lblMenu_%1").arg(i));
    lblMenu[s]->setGeometry(32, PopUpItemTop(i), 152, 14);
    lblMenu[s]->installEventFilter(this);
  }
  const char* lines[3] = {"Line1", "Line2", "Line3"};
  // Lines along the top, right and bottom edges frame the pop-up in the dark colour.
  const QRect places[3] = {QRect(0, 0, kChordPopUpWidth, 1), QRect(kChordPopUpWidth - 1, 0, 1, kChordPopUpHeight),
                           QRect(0, kChordPopUpHeight - 1, kChordPopUpWidth, 1)};
  for (int i = 0; i < 3; ++i) {
    auto* line = new QFrame(picPopUp);
    line->setObjectName(lines[i]);
    line->setGeometry(places[i]);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Dark));
    line->setPalette(p);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  picPopUp->hide();
}

// ---- loading ----

void frmChordManager::Form_Load() {
  // Failures are only reported when ShowErrors.txt exists in the data folder. A reported failure
  // stops all later steps; without the file, each failure is skipped and loading goes on.
  const bool reportErrors = FileExists((DataFolder() / "ShowErrors.txt").string());
  bool stopped = false;
  auto step = [&](const std::function<void()>& run) {
    if (stopped) return;
    try {
      run();
    } catch (const std::exception& e) {
      if (reportErrors) {
        ShowError(host_.Ask(), e.what());
        stopped = true;
      }
    }
  };
  // The kept settings are read over the window's current place, so any value that cannot be read
  // keeps the current geometry.
  const ChordManagerSettings before = CurrentGeometry();
  ChordManagerSettings kept = before;
  step([&] { kept = ReadChordManagerSettings(host_.Store(), before); });
  step([&] {
    cLeftHanded = kept.LeftHanded;
    mnuViewLefty->setChecked(cLeftHanded);
    ButtonHand->setIcon(LetterPicture(cLeftHanded ? "L" : "R", Qt::white));
    ButtonHand->setProperty("image", cLeftHanded ? "lhand" : "rhand");
  });
  step([&] { LoadLanguage(*this); });
  step([&] {
    ChartColor1 = kChordDotInner;
    ChartColor2 = kChordDotOuter;
    MnuWindow->setChecked(true);
  });
  step([&] { CreateAllChords(); });
  step([&] { RefreshRealChords(); });
  step([&] { SetViewType(1); });
  // The first search filters by the name box's current text.
  step([&] { FilterChordList(ChordSearchCriteria{false, {}, S(txtSearch->text()), false, 0, false}); });
  // All three flags are set so that ResetSearchButtons redraws each button plain.
  step([&] { searchUp_[0] = searchUp_[1] = searchUp_[2] = true; ResetSearchButtons(); });
  step([&] {
    // Throwing leaves the window where it is. When errors are reported, the throw also stops the
    // later steps, so DockNum is not restored.
    if (!IsPlaceableWindow(kept)) throw std::range_error("the kept window place lies out of reach");
    const QRect outer = PixelsOf({kept.Left, kept.Top, kept.Width, kept.Height});
    SetOuterGeometry(*this, outer);
  });
  step([&] { DockNum = kept.DockNum; });
  // loaded_ is set even after a stopped load, so resizing works from here on.
  loaded_ = true;
  step([&] { Form_Resize(); });
}

ChordManagerSettings frmChordManager::CurrentGeometry() const {
  const TwipRect r = TwipsOf(frameGeometry());
  // Stores the outer frame in twips, together with the dock side and the hand setting.
  return {static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Width),
          static_cast<float>(r.Height), DockNum, cLeftHanded};
}

void frmChordManager::CreateAllChords() {
  // When the built-in table cannot be read, no chords are created and no message is shown.
  const auto table = ReadBuiltInChordTable(BuiltInChordTablePath());
  if (!table) return;
  fl::CreateAllChords(ChordFolder(), *table, [this](const std::string& why) { ShowError(host_.Ask(), why); });
}

void frmChordManager::RefreshRealChords() { realChords_ = ListChordFiles(ChordFolder()); }

ChordRecord frmChordManager::ReadChordFile(const std::string& Name) {
  ChordReadResult read = LoadChord(ChordFolder(), Name);
  // A load problem is shown, but the returned record is still used by the caller.
  if (read.Error) host_.Ask().message(*read.Error);
  return read.Chord;
}

// ---- frame: resizing, arranging, closing, docking ----

void frmChordManager::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

void frmChordManager::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Form_Resize();
}

void frmChordManager::Form_Resize() {
  // DockCommand resizes this window, which calls Form_Resize again through resizeEvent. The flag
  // stops that nested call.
  if (!isVisible() || !loaded_ || inResize_) return;
  inResize_ = true;
  Skipping([this] {
    // A window docked on sides 1 to 4 is placed again beside the main window on each resize or
    // show.
    if (DockNum >= 1 && DockNum <= 4) DockCommand(DockNum);
  });
  Skipping([this] { ArrangeControls(); });
  Skipping([this] { RefreshView(); });
  inResize_ = false;
}

void frmChordManager::ArrangeControls() {
  const int outerWidth = frameGeometry().width();
  const int innerWidth = client->width(), innerHeight = client->height();
  Toolbar1->setGeometry(0, 0, innerWidth, kViewTop);
  const int statusHeight = StatusBar1->sizeHint().height();
  StatusBar1->setGeometry(0, innerHeight - statusHeight, innerWidth, statusHeight);
  // The name panel reaches across the window; its box and button follow the width (in twips: the
  // box ends 100 before the button, whose right edge stops 140 short of the window's edge).
  const int outerTwips = outerWidth * kTwipsPerPixel;
  // A worked case: a 572-pixel frame is 8580 twips, and the box gets 8580 - 2220 = 6360 twips,
  // which is 424 pixels. Shape1 gets (6360 + 200) / 15 = 437 pixels, and the button moves to x
  // (820 + 6360) / 15 = 478.
  const int boxTwips = outerTwips - (960 + 720 + 240 + 300);
  picSearchName->resize(outerWidth, kViewTop);
  txtSearch->resize(std::max(1, boxTwips / kTwipsPerPixel), txtSearch->height());
  Shape1->resize(std::max(1, (boxTwips + 200) / kTwipsPerPixel), Shape1->height());
  imgSearch->move((820 + boxTwips) / kTwipsPerPixel, imgSearch->y());
  picView->setGeometry(0, kViewTop, std::max(1, innerWidth - 2), std::max(1, innerHeight - 22 - statusHeight));
  // The scroll bar is a child of picView and sits inside its right edge.
  VScroller->setGeometry(picView->width() - kScrollWidth - 4, 0, kScrollWidth, std::max(1, picView->height() - 4));
}

void frmChordManager::closeEvent(QCloseEvent* event) {
  // The place is saved before the close is accepted. A failed save does not keep the window open.
  Skipping([this] { WriteChordManagerSettings(host_.Store(), CurrentGeometry()); });
  event->accept();
  QWidget::closeEvent(event);
}

void frmChordManager::DockCommand(int side) {
  // The side is recorded even when there is no main window to place against.
  DockNum = static_cast<std::int16_t>(side);
  QWidget* main = host_.MainWindow();
  if (main == nullptr) return;
  // Both windows are brought out of maximized state first, so the new geometry can take effect.
  if (main->isMaximized()) main->showNormal();
  if (isMaximized()) showNormal();
  const QRect screen = ScreenOf(*main);
  // DockWindows works in twips relative to the screen. Its results are turned into pixels and
  // shifted by the screen's top-left corner.
  const DockPlacement p = DockWindows(side, double(screen.width()) * kTwipsPerPixel, double(screen.height()) * kTwipsPerPixel,
                                      TwipsOf(main->frameGeometry()), TwipsOf(frameGeometry()));
  SetOuterGeometry(*main, PixelsOf(p.Main).translated(screen.topLeft()));
  QRect manager = PixelsOf(p.Manager).translated(screen.topLeft());
  // For side 2, the manager's top is put just under the main window's outer frame.
  if (side == 2) manager.moveTop(main->frameGeometry().height() + screen.top());
  SetOuterGeometry(*this, manager);
}

bool frmChordManager::DockedInPlace(int side, int tolerance) const {
  const QWidget* main = host_.MainWindow();
  // With no main window, the manager counts as docked.
  if (main == nullptr) return true;
  const QRect screen = ScreenOf(*main);
  const DockPlacement p = DockWindows(side, double(screen.width()) * kTwipsPerPixel, double(screen.height()) * kTwipsPerPixel,
                                      TwipsOf(main->frameGeometry()), TwipsOf(frameGeometry()));
  // Each of x, y, width and height may differ by at most tolerance pixels.
  auto near = [tolerance](const QRect& a, const QRect& b) {
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance &&
           std::abs(a.width() - b.width()) <= tolerance && std::abs(a.height() - b.height()) <= tolerance;
  };
  QRect manager = PixelsOf(p.Manager).translated(screen.topLeft());
  if (side == 2) manager.moveTop(main->frameGeometry().height() + screen.top());
  return near(main->frameGeometry(), PixelsOf(p.Main).translated(screen.topLeft())) && near(frameGeometry(), manager);
}

void frmChordManager::mnuUndock_Click() {
  // Side 0 stops Form_Resize from placing the window again.
  DockNum = 0;
  if (QWidget* main = host_.MainWindow()) main->showMaximized();
}

void frmChordManager::mnuHelp_Click() {
  host_.Desktop().Open((DataFolder() / "Help" / "chordmanager.htm").string());
}

void frmChordManager::MouseWheel(std::int32_t, std::int32_t Delta, std::int32_t, std::int32_t) {
  Skipping([&] {
    // A zero or negative delta scrolls down one page, and a positive delta scrolls up one page.
    // Both are clamped to the scroll bar's range.
    if (Delta <= 0) {
      VScroller->setValue(std::min(VScroller->maximum(), VScroller->value() + VScroller->pageStep()));
    } else {
      VScroller->setValue(std::max(VScroller->minimum(), VScroller->value() - VScroller->pageStep()));
    }
  });
}

// ---- the grid ----

int frmChordManager::VisibleRows() const { return GetVisibleRows(picView->height(), layout_.CellHeight); }
int frmChordManager::ColumnCount() const { return GetColumnCount(picView->width(), layout_.CellWidth); }

ChordCardStyle frmChordManager::CardStyle() const {
  ChordCardStyle style;
  style.Layout = layout_;
  style.DotInner = ChartColor1;
  style.DotOuter = ChartColor2;
  style.LeftHanded = cLeftHanded;
  return style;
}

void frmChordManager::UpdateChordCount() { StatusPanel1->setText(Q(ChordCountText(chords_.size(), str_Chord, str_Chords))); }

void frmChordManager::SetScrollRange() {
  // The scroll maximum comes from the row count needed for all chords_ at the current column
  // count, against the rows that fit in the view.
  VScroller->setMaximum(ScrollMaximum(GetTotalRows(static_cast<int>(chords_.size()), ColumnCount()), VisibleRows()));
}

void frmChordManager::RefreshView() {
  // The range is set before drawing, so the scroll value the draw reads is already within it.
  SetScrollRange();
  Skipping([this] { DrawChordGrid(); });
}

void frmChordManager::DrawChordGrid() {
  UpdateChordCount();
  Canvas& canvas = picView->canvas();
  canvas.SetBackColor(0xFFFFFF);
  picView->Cls();
  const ChordCardStyle style = CardStyle();
  const auto cards = VisibleCards(VScroller->value(), VisibleRows(), ColumnCount(), static_cast<int>(chords_.size()),
                                  layout_.CellWidth, layout_.CellHeight);
  // Each draw takes a new pass number. A later pass, started while a file message was open, makes
  // this pass stop.
  const std::uint64_t pass = ++drawPasses_;
  try {
    for (const GridCard& card : cards) {
      // Cards past the end of chords_ end the loop.
      if (static_cast<std::size_t>(card.Index) >= chords_.size()) break;
      // listIndex_ is left at the last card drawn.
      listIndex_ = card.Index;
      const std::string name = chords_[static_cast<std::size_t>(card.Index)];
      const ChordRecord chord = ReadChordFile(name);
      // The reader's message about a broken file lets other events run, and one of them may have
      // searched again or redrawn the grid: that newer pass has drawn it, this one stops.
      if (drawPasses_ != pass) return;
      DrawChordCell(canvas, card.X, card.Y, style, chord, name);
    }
  } catch (const std::exception&) {
    // A card that cannot be drawn ends the pass; the cards drawn so far stay.
  }
  // The notice lines depend on whether the library is empty, which panel is shown, and what was
  // searched for. They are printed over the cleared grid.
  GridNoticeState state;
  state.LibraryEmpty = realChords_.empty();
  state.ResultEmpty = chords_.empty();
  state.NamePanelVisible = !picSearchName->isHidden();
  state.StringPanelVisible = !picSearchStrings->isHidden();
  state.TabPanelVisible = !picSearchTab->isHidden();
  state.CurrentFileChecked = mnuSearchChordsInCurrentFile->isChecked();
  state.SearchText = S(txtSearch->text());
  for (int k = 0; k < 4; ++k) {
    if (optString[static_cast<std::size_t>(k)]->isChecked()) state.StringCount = 4 + k;
  }
  for (std::size_t k = 0; k < 7; ++k) state.Boxes[k] = S(txtTabSearch[k]->text());
  GridNoticeTexts texts{str_NoChordsInstalled, str_ToCreateAChord, str_SearchUnsuccessful, str_NoChordsContaining1,
                        str_NoChordsContaining2, str_No, str_StringChordsWereFound, str_NoChordsContainingTab1,
                        str_NoChordsContainingTab2, str_NoChordsInFile};
  const std::vector<std::string> lines = GridNoticeLines(state, texts);
  // The first line is printed at (10, 10) and the second at (10, 26). Each later line starts at x
  // 0, one measured line height below the one before.
  double y = 10;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SetFont(canvas, i == 0, false, "Tahoma", 10, false, 0x000000);
    if (i == 0) {
      SetCurrentXY(canvas, 10, 10);
    } else if (i == 1) {
      SetCurrentXY(canvas, 10, 26);
      y = 26;
    } else {
      y += canvas.Measurer().MeasureIn(canvas.Font, lines[i - 1]).Height;
      SetCurrentXY(canvas, 0, y);
    }
    canvas.Print(lines[i]);
  }
  picView->Refresh();
}

void frmChordManager::SetViewType(std::int16_t NewType) {
  fl::SetViewType(layout_, NewType);
  if (picView != nullptr) RefreshView();
}

// The display entries are kept exclusive by hand: all are unchecked, and only the chosen one is
// checked again.
void frmChordManager::mnuViewType_Click(int Index) {
  HidePopUp();
  for (QAction* a : mnuViewType) a->setChecked(false);
  if (Index >= 0 && Index < 7) mnuViewType[static_cast<std::size_t>(Index)]->setChecked(true);
  SetViewType(static_cast<std::int16_t>(Index));
}

void frmChordManager::mnuViewLefty_Click() {
  HidePopUp();
  ToggleLeftHanded();
}

void frmChordManager::ToggleLeftHanded() {
  // This flips the check mark itself. The menu's lambda has already undone the menu's own flip, so
  // the menu and the toolbar button each change the setting once.
  mnuViewLefty->setChecked(!mnuViewLefty->isChecked());
  cLeftHanded = mnuViewLefty->isChecked();
  ButtonHand->setIcon(LetterPicture(cLeftHanded ? "L" : "R", Qt::white));
  ButtonHand->setProperty("image", cLeftHanded ? "lhand" : "rhand");
  Toolbar1->update();
  RefreshView();
}

void frmChordManager::MnuWindow_Click() {
  // The colour entry works the same way. Unchecked, both dot colours become black.
  MnuWindow->setChecked(!MnuWindow->isChecked());
  if (MnuWindow->isChecked()) {
    ChartColor1 = kChordDotInner;
    ChartColor2 = kChordDotOuter;
  } else {
    ChartColor1 = ChartColor2 = 0x000000;
  }
  Skipping([this] { DrawChordGrid(); });
}

void frmChordManager::Toolbar1_ButtonClick(const std::string& Key) {
  if (Key == "new") {
    mnuNew_Click();
  } else if (Key == "hand") {
    ToggleLeftHanded();
  }
}

// ---- the grid's mouse ----

void frmChordManager::DrawCellShadow(int X, int Y) {
  Canvas& canvas = picView->canvas();
  const int w = layout_.CellFrameWidth, h = layout_.CellFrameHeight;
  // The shadow is two lines, one pixel right of and one pixel below the cell frame.
  canvas.Line(X + w + 1, Y + 1, X + w + 1, Y + h + 1, kSysAppWorkspace);
  canvas.Line(X + 1, Y + h + 1, X + w + 1, Y + h + 1, kSysAppWorkspace);
}

// Paints white over the shadow place of every visible grid slot, whether a chord is there or not.
void frmChordManager::ClearCellShadows() {
  Canvas& canvas = picView->canvas();
  const int w = layout_.CellFrameWidth, h = layout_.CellFrameHeight;
  for (int r = 0; r < VisibleRows(); ++r) {
    for (int c = 0; c < ColumnCount(); ++c) {
      const int X = c * layout_.CellWidth + kGridMargin, Y = r * layout_.CellHeight + kGridMargin;
      canvas.Line(X + w + 1, Y + 1, X + w + 1, Y + h + 1, 0xFFFFFF);
      canvas.Line(X + 1, Y + h + 1, X + w + 1, Y + h + 1, 0xFFFFFF);
    }
  }
}

void frmChordManager::picView_MouseMove(int, int, double X, double Y) {
  ResetSearchButtons();
  ClearCellShadows();
  const int index = ChordIndexAt(X, Y, VScroller->value(), layout_.CellWidth, layout_.CellHeight, VisibleRows(),
                                 ColumnCount());
  // Only a chord under the pointer gets a shadow and the hand cursor. An empty slot gets the
  // arrow.
  if (index < static_cast<int>(chords_.size())) {
    DrawCellShadow(ColumnAt(X, layout_.CellWidth, ColumnCount()) * layout_.CellWidth + kGridMargin,
                   RowAt(Y, layout_.CellHeight, VisibleRows()) * layout_.CellHeight + kGridMargin);
    picView->setCursor(Qt::PointingHandCursor);
  } else {
    picView->setCursor(Qt::ArrowCursor);
  }
  picView->Refresh();
}

void frmChordManager::picView_MouseDown(int Button, int, double X, double Y) {
  Skipping([this] { HidePopUp(); });
  const bool onChord = ChordIndexAt(X, Y, VScroller->value(), layout_.CellWidth, layout_.CellHeight, VisibleRows(),
                                    ColumnCount()) < static_cast<int>(chords_.size());
  // Buttons are numbered 1 for left, 2 for right and 4 for any other, as the event filter maps
  // them.
  if (Button == 2 && !onChord) {
    // A right press on no chord opens no pop-up and forgets the chord of an earlier press: Add as
    // Diagram or as Notes can never take a chord that is not under the pointer, nor an empty one.
    selectedChordName_.clear();
    selectedChord_ = ChordRecord{};
    return;
  }
  if (Button == 2) {
    Skipping([&] {
      // The highlight is parked first, so a fresh pop-up shows no row as chosen.
      shpHighLight->move(kHighlightLeft, kHighlightParked);
      const PopUpPlace place = ChordPopUpPlace(X, Y, picView->y(), client->width(), client->height());
      picPopUp->move(place.Left, place.Top);
      picPopUpShadow->move(place.Left + 2, place.Top + 2);
      picPopUpShadow->show();
      picPopUpShadow->raise();
      picPopUp->show();
      picPopUp->raise();
    });
  }
  Skipping([this] { ClearCellShadows(); });
  picView->Refresh();
  const int index = ChordIndexAt(X, Y, VScroller->value(), layout_.CellWidth, layout_.CellHeight, VisibleRows(),
                                 ColumnCount());
  if (index >= static_cast<int>(chords_.size())) return;
  listIndex_ = index;
  const std::string name = chords_[static_cast<std::size_t>(index)];
  const ChordRecord chord = ReadChordFile(name);
  // Every press on a chord loads it into the hidden editor. The pop-up's play item then sounds
  // this chord.
  Skipping([&] { LoadIntoEditor(chord, name); });
  if (Button == 1) {
    frmChordEditor& editor = ChordEditor();
    // The editor is about to be shown, so a strum that ends must not close it.
    editor.ThenUnload = false;
    if (host_.PlayChordsOnLoad()) editor.PlayChordOnce();
    host_.RunModal(editor);
    return;
  }
  // Only presses that are not left, such as the right press, remember the chord for the pop-up's
  // add items.
  selectedChordName_ = name;
  selectedChord_ = chord;
}

frmChordEditor& frmChordManager::ChordEditor() {
  // The editor is created once, on first use. Its callback reads the folder again and repeats the
  // current search after a save or delete.
  if (!editor_) {
    editor_ = new frmChordEditor(this, host_, [this] {
      RefreshRealChords();
      RefreshFilter();
    });
    editor_->Form_Load();
  }
  return *editor_;
}

void frmChordManager::LoadIntoEditor(const ChordRecord& Chord, const std::string& Name) {
  frmChordEditor& e = ChordEditor();
  e.currChordName = Name;
  // The box takes at most ten characters as typed; a longer stored name is shown whole, so that a
  // save keeps it.
  e.txtName->setMaxLength(std::max<int>(10, static_cast<int>(Q(Name).size())));
  e.txtName->setText(Q(Name));
  // Values outside a list's range leave that list as it was. The min fret and string lists are set
  // before the fret texts, so the stored texts replace any rewrite that cmbMinFret_Click made.
  if (Chord.MinFret >= 0 && Chord.MinFret < e.cmbMinFret->count()) e.cmbMinFret->setCurrentIndex(Chord.MinFret);
  if (Chord.StringCount >= 4 && Chord.StringCount <= 7) e.cmbStrings->setCurrentIndex(Chord.StringCount - 4);
  e.chkBarre->setChecked(Chord.Barre);
  const int strings = std::clamp<int>(Chord.StringCount, 0, 7);
  for (int i = 0; i < strings; ++i) {
    const auto s = static_cast<std::size_t>(i);
    // A name no entry holds (an open note far from the string's own) leaves the entry as it was.
    const int entry = e.cmbTuning[s]->findText(Q(PitchToTuningName(i + 1, Chord.OpenNotes[s])));
    if (entry >= 0) e.cmbTuning[s]->setCurrentIndex(entry);
    // Fingers are stored in reverse row order. With six strings, row 0 takes Fingers[5] and row 5
    // takes Fingers[0].
    const std::int16_t finger = Chord.Fingers[static_cast<std::size_t>(strings - 1 - i)];
    if (finger >= 0 && finger < e.cmbFinger[s]->count()) e.cmbFinger[s]->setCurrentIndex(finger);
    e.txtTab[s]->setText(Q(EditorFretText(Chord, i)));
  }
  // Rows past the chord's string count are turned off here too. This covers a string count outside
  // 4 to 7, which does not change the strings list.
  for (int i = strings; i < 7; ++i) {
    const auto s = static_cast<std::size_t>(i);
    e.cmbTuning[s]->setEnabled(false);
    e.txtTab[s]->setEnabled(false);
    e.cmbFinger[s]->setEnabled(false);
  }
}

// ---- the pop-up menu ----

bool frmChordManager::PopUpVisible() const { return picPopUp != nullptr && !picPopUp->isHidden(); }

void frmChordManager::HidePopUp() {
  if (!PopUpVisible()) return;
  picPopUp->hide();
  picPopUpShadow->hide();
}

void frmChordManager::lblMenu_MouseMove(int Index) {
  const int top = PopUpHighlightTop(Index);
  // The bar is moved only when its row changes.
  if (shpHighLight->y() != top) shpHighLight->move(kHighlightLeft, top);
}

void frmChordManager::picPopUp_MouseMove(double Y) {
  const int row = PopUpRowAt(Y);
  if (row >= 0) lblMenu_MouseMove(row);
}

void frmChordManager::picPopUp_Click() {
  // A release picks the row the bar stands on, which is the row last hovered, and not simply the
  // point of release.
  const int row = PopUpHighlightedRow(shpHighLight->y());
  if (row >= 0) lblMenu_Click(row);
}

void frmChordManager::lblMenu_Click(int Index) {
  picPopUp->hide();
  picPopUpShadow->hide();
  if (Index == 0) {
    // Play sounds the chord loaded by the right press. ThenUnload makes the hidden editor close
    // after that strum.
    frmChordEditor& editor = ChordEditor();
    editor.PlayChordOnce();
    editor.ThenUnload = true;
  } else if ((Index == 1 || Index == 2) && !selectedChordName_.empty()) {
    const ChordAddKind kind = Index == 1 ? ChordAddKind::Diagram : ChordAddKind::Notes;
    if (AddChordToSong(host_, kind, selectedChord_, selectedChordName_)) Skipping([this] { close(); });
  }
}

// ---- search ----

void frmChordManager::SelectSearchMode(QAction* MenuItem) {
  HidePopUp();
  for (QAction* a : {mnuSearchName, mnuSearchTab, mnuSearchStrings, mnuSearchChordsInCurrentFile}) a->setChecked(false);
  MenuItem->setChecked(true);
  // The panels follow the checks. The current-file mode shows no search panel.
  picSearchStrings->setVisible(mnuSearchStrings->isChecked());
  picSearchName->setVisible(mnuSearchName->isChecked());
  picSearchTab->setVisible(mnuSearchTab->isChecked());
  for (QWidget* p : {picSearchTab, picSearchName, picSearchStrings}) p->update();
  RefreshFilter();
}

void frmChordManager::mnuSearchName_Click() { SelectSearchMode(mnuSearchName); }
void frmChordManager::mnuSearchTab_Click() { SelectSearchMode(mnuSearchTab); }
void frmChordManager::mnuSearchStrings_Click() { SelectSearchMode(mnuSearchStrings); }
void frmChordManager::mnuSearchChordsInCurrentFile_Click() { SelectSearchMode(mnuSearchChordsInCurrentFile); }

void frmChordManager::FilterChordList(const ChordSearchCriteria& criteria) {
  const Document& song = host_.Song();
  const std::uint64_t search = ++searches_;
  // The search walks a copy, because a file message can let other events run and change
  // realChords_ during it.
  const std::vector<std::string> files = realChords_;
  std::vector<std::string> found = fl::FilterChordList(
      files, criteria, [this](const std::string& name) { return ReadChordFile(name); },
      [&song](const std::string& name) { return IsChordInDocument(song, name); });
  // A broken file's message lets other events run; a search begun meanwhile has the last word.
  if (searches_ != search) return;
  chords_ = std::move(found);
  // A new result list means no card is current any more.
  listIndex_ = -1;
  RefreshView();
}

void frmChordManager::RefreshFilter() {
  // Each visible panel runs its search. SelectSearchMode leaves at most one panel visible, and the
  // current-file check runs its own search. A failed name search is skipped; the other searches
  // pass failures on to the caller.
  if (!picSearchName->isHidden()) {
    Skipping([this] {
      ChordSearchCriteria name;
      name.NameText = S(txtSearch->text());
      FilterChordList(name);
    });
    Skipping([this] {
      searchUp_[0] = true;
      ResetSearchButtons();
      txtSearch->setFocus();
    });
  }
  // n stays 0 when no string radio is checked.
  std::int16_t n = 0;
  for (int k = 0; k < 4; ++k) {
    if (optString[static_cast<std::size_t>(k)]->isChecked()) n = static_cast<std::int16_t>(4 + k);
  }
  if (!picSearchStrings->isHidden()) {
    ChordSearchCriteria strings;
    strings.ByStringCount = true;
    strings.StringCount = n;
    FilterChordList(strings);
  }
  if (!picSearchTab->isHidden()) {
    ChordSearchCriteria tab;
    tab.ByTab = true;
    for (std::size_t k = 0; k < 7; ++k) tab.Boxes[k] = S(txtTabSearch[k]->text());
    FilterChordList(tab);
  }
  if (mnuSearchChordsInCurrentFile->isChecked()) {
    ChordSearchCriteria song;
    song.InCurrentFile = true;
    FilterChordList(song);
  }
}

void frmChordManager::mnuSearchClear_Click() {
  HidePopUp();
  for (QLineEdit* box : txtTabSearch) box->setText("?");
  txtSearch->setText("");
  optString[2]->setChecked(true);
  RefreshFilter();
}

void frmChordManager::SearchByName(const std::string& Text) {
  // The text is set before the mode switch, so the search that the switch runs already uses it.
  txtSearch->setText(Q(Text));
  mnuSearchName_Click();
}

void frmChordManager::SearchByTab(const std::array<std::string, 7>& Boxes) {
  // The mode switch first searches with the old box texts; the RefreshFilter at the end searches
  // again with the given boxes.
  mnuSearchTab_Click();
  for (std::size_t k = 0; k < 7; ++k) txtTabSearch[k]->setText("?");
  for (std::size_t k = 0; k < 7; ++k) txtTabSearch[k]->setText(Q(Boxes[k]));
  RefreshFilter();
}

bool frmChordManager::SearchingCurrentFile() const { return mnuSearchChordsInCurrentFile->isChecked(); }

void frmChordManager::HighlightSearchButton(QLabel* button) {
  // Any label other than the first two buttons is treated as the third.
  const int i = button == imgSearch ? 0 : button == imgSearch2 ? 1 : 2;
  // A true flag means the button may be drawn highlighted. A pixmap is painted only when the flag
  // changes, so each mouse move does not repaint the button.
  if (searchUp_[i]) return;
  searchUp_[i] = true;
  button->setPixmap(SearchPicture(true));
}

void frmChordManager::ResetSearchButtons() {
  QLabel* buttons[3] = {imgSearch, imgSearch2, imgSearch3};
  for (int i = 0; i < 3; ++i) {
    if (!searchUp_[i]) continue;
    searchUp_[i] = false;
    buttons[i]->setPixmap(SearchPicture(false));
  }
}

void frmChordManager::Form_MouseMove() {
  HidePopUp();
  ResetSearchButtons();
}

// ---- the library commands ----

void frmChordManager::mnuNew_Click() {
  HidePopUp();
  frmChordEditor& e = ChordEditor();
  // A chord still strumming from the pop-up goes on sounding, but the editor no longer closes at
  // its end: it is shown now, with the new chord in it.
  e.ThenUnload = false;
  // Only the name, lowest fret, string count and the first six fret texts are reset. Tunings,
  // fingers and the barre box keep what the editor last held.
  e.currChordName = str_New;
  e.txtName->setMaxLength(std::max<int>(10, static_cast<int>(Q(str_New).size())));
  e.txtName->setText(Q(str_New));
  // The min fret is set while the editor is hidden, so any frets it adjusts are done without a
  // question. The six fret boxes are emptied right after.
  e.cmbMinFret->setCurrentIndex(0);
  e.cmbStrings->setCurrentIndex(2);
  for (std::size_t i = 0; i < 6; ++i) e.txtTab[i]->setText("");
  e.txtTab[6]->setEnabled(false);
  host_.RunModal(e);
}

void frmChordManager::mnuPrint_Click() {
  HidePopUp();
  Skipping([this] {
    // A fresh dialog each time: it lists the folder as it is now.
    for (frmChordPrinter* old : findChildren<frmChordPrinter*>()) delete old;
    auto* printer = new frmChordPrinter(this, *this, host_);
    printer->setAttribute(Qt::WA_DeleteOnClose, false);
    printer->Form_Load();
    // The dialog does not delete itself on close. The guarded pointer schedules its deletion only
    // if it still exists after the modal run.
    QPointer<frmChordPrinter> shown(printer);
    host_.RunModal(*printer);
    if (shown) shown->deleteLater();
  });
}

void frmChordManager::mnuResetChords_Click() {
  HidePopUp();
  if (host_.Ask().message(str_RestoreChordsAreYouSure, str_ConfirmationRequired, PromptButtons::YesNo,
                          PromptIcon::Question) != PromptAnswer::Yes) {
    return;
  }
  // The built-in chords are read before anything is deleted: without them the library would be
  // emptied and nothing written back.
  const auto table = ReadBuiltInChordTable(BuiltInChordTablePath());
  if (!table) {
    ShowError(host_.Ask(), BuiltInChordTablePath().filename().string() +
                               ": the built-in chords cannot be read; the chords are left as they are");
    return;
  }
  host_.Ask().message(str_RestoreChordsPleaseWait, str_RestoreChordsChordReset, PromptButtons::OK, PromptIcon::Information);
  // The window is disabled while the folder is rebuilt. A throw is kept as done.Error, so the
  // window is always enabled again.
  setEnabled(false);
  LibraryRebuild done;
  try {
    done = RestoreAllChords(ChordFolder(), *table);
  } catch (const std::exception& e) {
    done.Error = e.what();
  }
  // The lists are read again even after a failure, so the grid matches whatever is now in the
  // folder.
  RefreshRealChords();
  RefreshFilter();
  setEnabled(true);
  if (done.Error) {
    ShowError(host_.Ask(), "The chords could not be restored: " + *done.Error + ". The chords are left as they were.");
    return;
  }
  std::string text = str_RestoreChordsDone;
  if (!done.Kept.empty()) {
    text += "\n\nKept in the chord folder, as they are not chords: " + KeptEntriesText(done.Kept) + ".";
  }
  if (done.LeftOver) text += "\n\nThe old chords could not all be removed; they are in " + done.LeftOver->string() + ".";
  host_.Ask().message(text, str_RestoreChordsChordReset, PromptButtons::OK, PromptIcon::Information);
}

void frmChordManager::PrintChord(const std::string&, int X, int Y, const std::string& Name, Canvas& printer) {
  // The first argument is ignored. The printed card takes the grid's own style, so the layout,
  // hand and dot colours match the view.
  const ChordRecord chord = ReadChordFile(Name);
  PrintChordCell(printer, X, Y, CardStyle(), chord, Name);
}

// ---- events ----

bool frmChordManager::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == picView) {
    if (type == QEvent::MouseMove) {
      auto* m = static_cast<QMouseEvent*>(event);
      picView_MouseMove(0, 0, m->position().x(), m->position().y());
    } else if (type == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(event);
      const int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 4;
      picView_MouseDown(button, 0, m->position().x(), m->position().y());
      // Presses on the view are used here and not passed on.
      return true;
    }
  } else if (watched == picPopUp) {
    if (type == QEvent::MouseMove) picPopUp_MouseMove(static_cast<QMouseEvent*>(event)->position().y());
    // A release anywhere on the pop-up picks the highlighted row.
    if (type == QEvent::MouseButtonRelease) picPopUp_Click();
  } else if (watched == client) {
    if (type == QEvent::MouseMove) Form_MouseMove();
  } else if (watched == Toolbar1) {
    if (type == QEvent::MouseMove) HidePopUp();
  } else if (watched == imgSearch || watched == imgSearch2 || watched == imgSearch3) {
    if (type == QEvent::MouseMove) HighlightSearchButton(static_cast<QLabel*>(watched));
    if (type == QEvent::MouseButtonRelease) {
      if (watched == imgSearch2) {
        // Failures of the tab search are skipped for its button, but the name and string buttons
        // let them through.
        Skipping([this] { RefreshFilter(); });
      } else {
        RefreshFilter();
      }
    }
    // Mouse moves on the search buttons are used here; releases are also passed on.
    return type == QEvent::MouseMove;
  } else if (watched == picSearchName || watched == picSearchTab || watched == picSearchStrings) {
    if (type == QEvent::MouseMove) ResetSearchButtons();
  } else if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
    if (watched == txtSearch) {
      RefreshFilter();
      return true;
    }
    for (QLineEdit* box : txtTabSearch) {
      if (watched == box) {
        Skipping([this] { RefreshFilter(); });
        return true;
      }
    }
  } else {
    for (int i = 0; i < kChordPopUpItems; ++i) {
      const auto s = static_cast<std::size_t>(i);
      if (watched != lblMenu[s] && watched != imgMenu[s]) continue;
      if (type == QEvent::MouseMove) lblMenu_MouseMove(i);
      if (type == QEvent::MouseButtonRelease) {
        // A release on a menu row's caption or icon runs that item and is not passed on.
        lblMenu_Click(i);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace fl
