/*
 * Shows the scale library as a scrolling grid of scale cells, with a search bar above it, a status
 * count below and menus that set how each cell is drawn. Data moves in one direction:
 * RefreshFileList reads the folder into lstRealScales, RefreshFilter narrows that list into
 * lstScales with the search of whichever panel is visible, RefreshView sets the scroll range, and
 * DrawScaleView paints. Every view choice lives in view_; each menu handler changes view_ and then
 * redraws. Form_Load must run after construction to set the starting state, and closeEvent saves
 * the left-handed flag. Mouse events on picView arrive through eventFilter.
 */
#include "tools/scales/qt/frmscalemanager.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

#include "common/folders.h"
#include "language/qt/languageloader.h"
#include "platform/qt/qtext.h"
#include "tools/scales/qt/frmscaleeditor.h"
#include "tools/scales/qt/frmscaleprinter.h"
#include "tools/scales/scaledrawing.h"

namespace fl {

namespace {

// Application key under which the store keeps the Scales/Lefthanded setting, read in Form_Load and
// written in Form_Unload.
constexpr const char* kApplication = "Fretloom4";
// Shortcut i belongs to mnuViewType[i], and i is the Index passed on to SetViewType.
constexpr const char* kViewTypeKeys[7] = {"Ctrl+N", "Ctrl+C", "Ctrl+T", "Ctrl+O", "Ctrl+A", "Ctrl+H", "Ctrl+L"};
// Pixel height of the search bar; Form_Resize places picView directly under it.
constexpr int kSearchBarHeight = 23;

// The item's text starts empty; only a shortcut that is given is set.
QAction* MakeItem(QMenu* menu, const char* name, const char* shortcut = nullptr, bool checkable = false) {
  QAction* a = menu->addAction(QString());
  a->setObjectName(name);
  if (shortcut != nullptr) a->setShortcut(QKeySequence(shortcut));
  a->setCheckable(checkable);
  return a;
}

QMenu* MakeMenu(QMenu* parent, const char* name) {
  QMenu* m = parent->addMenu(QString());
  m->setObjectName(name);
  return m;
}

}  // namespace

// Qt::Window makes this a top-level window of its own even though it has an owner.
// ApplyDesignTexts runs after BuildMenus, so every named widget and action already exists when it
// runs.
frmScaleManager::frmScaleManager(QWidget* owner, ToolWindowHost& host) : QMainWindow(owner, Qt::Window), host_(host) {
  setObjectName("frmScaleManager");
  auto* client = new QWidget(this);
  setCentralWidget(client);
  searchBar_ = new QWidget(client);
  searchBar_->setObjectName("searchBar");
  BuildSearchPanels(searchBar_);
  picView = new PictureBox(client);
  picView->setObjectName("picView");
  picView->canvas().SetBackColor(0xFFFFFF);
  picView->setMouseTracking(true);
  picView->setFocusPolicy(Qt::StrongFocus);
  picView->installEventFilter(this);
  // The scroll bar is a child of picView and sits inside its right edge. Its value counts rows,
  // not pixels: DrawScaleGrid takes (value + r) * Columns as the first item of row r. A page step
  // of 1 makes one wheel notch move one row.
  VScroller = new QScrollBar(Qt::Vertical, picView);
  VScroller->setObjectName("VScroller");
  VScroller->setMinimum(0);
  VScroller->setPageStep(1);
  // Each scroll redraws the grid and gives focus back to the grid.
  connect(VScroller, &QScrollBar::valueChanged, this, [this] {
    DrawScaleView();
    picView->setFocus();
  });
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  setStatusBar(StatusBar1);
  // Panel 1 is a label of its own: the bar's passing messages (menu tips) do not wipe it out.
  StatusPanel1 = new QLabel(StatusBar1);
  StatusPanel1->setObjectName("StatusPanel1");
  StatusBar1->addWidget(StatusPanel1, 1);

  // The two toolbar buttons repeat "add new scale" and the left-handed toggle.
  Toolbar1 = addToolBar(QString());
  Toolbar1->setObjectName("Toolbar1");
  Toolbar1->setMovable(false);
  QAction* add = Toolbar1->addAction(style()->standardIcon(QStyle::SP_FileIcon), QString());
  add->setObjectName("new");
  Toolbar1->addSeparator();
  QAction* hand = Toolbar1->addAction(style()->standardIcon(QStyle::SP_ArrowRight), QString());
  hand->setObjectName("hand");
  connect(add, &QAction::triggered, this, [this] { mnuAddNewScale_Click(); });
  // The toolbar calls mnuLefty_Click directly, with no re-flip, because a toolbar action that is
  // not checkable has no tick to undo.
  connect(hand, &QAction::triggered, this, [this] { mnuLefty_Click(); });

  BuildMenus();
  ApplyDesignTexts(*this);
  resize(720, 520);
  HookMouseWheelWhileActive(*this);
}

frmScaleManager::~frmScaleManager() = default;

// Three panels share the bar, and only one of them is shown at a time. CurrentSearch works out the
// search mode from which panel is not hidden.
void frmScaleManager::BuildSearchPanels(QWidget* bar) {
  const auto panel = [bar](const char* name) {
    auto* w = new QWidget(bar);
    w->setObjectName(name);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(4, 0, 4, 0);
    return w;
  };
  // Each magnifier button runs the search again.
  const auto searchButton = [this](QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The raised look under the pointer is the button's hover picture.
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, [this] { RefreshFilter(); });
    return b;
  };
  const char* const labels[3] = {"Label1", "Label2", "Label3"};
  picSearchName = panel("picSearchName");
  picSearchKeywords = panel("picSearchKeywords");
  picSearchStrings = panel("picSearchStrings");
  QWidget* panels[3] = {picSearchName, picSearchKeywords, picSearchStrings};
  for (int i = 0; i < 3; ++i) {
    SearchLabels[static_cast<std::size_t>(i)] = new QLabel(panels[i]);
    SearchLabels[static_cast<std::size_t>(i)]->setObjectName(labels[i]);
    panels[i]->layout()->addWidget(SearchLabels[static_cast<std::size_t>(i)]);
  }
  txtSearch = new QLineEdit(picSearchName);
  txtSearch->setObjectName("txtSearch");
  txtKeywords = new QLineEdit(picSearchKeywords);
  txtKeywords->setObjectName("txtKeywords");
  connect(txtSearch, &QLineEdit::returnPressed, this, [this] { RefreshFilter(); });
  connect(txtKeywords, &QLineEdit::returnPressed, this, [this] { RefreshFilter(); });
  picSearchName->layout()->addWidget(txtSearch);
  imgSearch = searchButton(picSearchName, "imgSearch");
  picSearchName->layout()->addWidget(imgSearch);
  picSearchKeywords->layout()->addWidget(txtKeywords);
  imgSearch2 = searchButton(picSearchKeywords, "imgSearch2");
  picSearchKeywords->layout()->addWidget(imgSearch2);
  // Options 0 to 3 stand for 4 to 7 strings and option 4 for All; CurrentSearch turns option i
  // into the count i + 4.
  const char* const counts[5] = {"4", "5", "6", "7", "All"};
  for (int i = 0; i < 5; ++i) {
    auto* option = new QRadioButton(counts[i], picSearchStrings);
    option->setObjectName(QString("optString_%1").arg(i));
    connect(option, &QRadioButton::clicked, this, [this] { RefreshFilter(); });
    picSearchStrings->layout()->addWidget(option);
    optString[static_cast<std::size_t>(i)] = option;
  }
  optString[4]->setChecked(true);
  imgSearch3 = searchButton(picSearchStrings, "imgSearch3");
  // The stretch pushes imgSearch3 to the right end of the row of options.
  static_cast<QHBoxLayout*>(picSearchStrings->layout())->addStretch();
  picSearchStrings->layout()->addWidget(imgSearch3);
  // Only the name panel starts visible; Form_Load later sets the mode explicitly as well.
  picSearchKeywords->hide();
  picSearchStrings->hide();
}

void frmScaleManager::BuildMenus() {
  QMenuBar* bar = menuBar();
  mnuActions = bar->addMenu(QString());
  mnuActions->setObjectName("mnuActions");
  mnuAddNewScale = MakeItem(mnuActions, "mnuAddNewScale", "Ctrl+W");
  mnuBatch = MakeItem(mnuActions, "mnuBatch", "Ctrl+P");
  mnuRestore = MakeItem(mnuActions, "mnuRestore", "Ctrl+R");
  connect(mnuAddNewScale, &QAction::triggered, this, [this] { mnuAddNewScale_Click(); });
  connect(mnuBatch, &QAction::triggered, this, [this] { mnuBatch_Click(); });
  connect(mnuRestore, &QAction::triggered, this, [this] { mnuRestore_Click(); });

  mnuView = bar->addMenu(QString());
  mnuView->setObjectName("mnuView");
  mnuScaleDisplay = MakeMenu(mnuView, "mnuScaleDisplay");
  // i is captured by value, so each item reports its own index.
  for (int i = 0; i < 7; ++i) {
    QAction* a = MakeItem(mnuScaleDisplay, "", kViewTypeKeys[i], true);
    a->setObjectName(QString("mnuViewType_%1").arg(i));
    connect(a, &QAction::triggered, this, [this, i] { mnuViewType_Click(i); });
    mnuViewType[static_cast<std::size_t>(i)] = a;
  }
  mnuOctave = MakeMenu(mnuView, "mnuOctave");
  mnuLow = MakeItem(mnuOctave, "mnuLow", nullptr, true);
  mnuHigh = MakeItem(mnuOctave, "mnuHigh", nullptr, true);
  connect(mnuLow, &QAction::triggered, this, [this] { mnuLow_Click(); });
  connect(mnuHigh, &QAction::triggered, this, [this] { mnuHigh_Click(); });
  mnuKeys = MakeMenu(mnuView, "mnuKeys");
  // Twelve key items; mnuKey_Click turns the menu index into a key offset.
  for (int i = 0; i < 12; ++i) {
    QAction* a = mnuKeys->addAction(kKeyMenuCaptions[static_cast<std::size_t>(i)]);
    a->setObjectName(QString("mnuKey_%1").arg(i));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, i] { mnuKey_Click(i); });
    mnuKey[static_cast<std::size_t>(i)] = a;
  }
  mnuProgression = MakeMenu(mnuView, "mnuProgression");
  mnuAscend = MakeItem(mnuProgression, "mnuAscend", nullptr, true);
  mnuDescending = MakeItem(mnuProgression, "mnuDescending", nullptr, true);
  connect(mnuAscend, &QAction::triggered, this, [this] { mnuAscend_Click(); });
  connect(mnuDescending, &QAction::triggered, this, [this] { mnuDescending_Click(); });
  mnuView->addSeparator();
  mnuLefty = MakeItem(mnuView, "mnuLefty", "Ctrl+D", true);
  connect(mnuLefty, &QAction::triggered, this, [this] {
    // The menu's own tick has already flipped; the command flips it, so put it back first.
    mnuLefty->setChecked(!mnuLefty->isChecked());
    mnuLefty_Click();
  });

  mnuSearch = bar->addMenu(QString());
  mnuSearch->setObjectName("mnuSearch");
  mnuSearchName = MakeItem(mnuSearch, "mnuSearchName", "F2", true);
  mnuSearchKeywords = MakeItem(mnuSearch, "mnuSearchKeywords", "F3", true);
  mnuSearchStrings = MakeItem(mnuSearch, "mnuSearchStrings", "F4", true);
  mnuSearch->addSeparator();
  mnuSearchClear = MakeItem(mnuSearch, "mnuSearchClear");
  connect(mnuSearchName, &QAction::triggered, this, [this] { SetSearchMode(ScaleSearchMode::Name); });
  connect(mnuSearchKeywords, &QAction::triggered, this, [this] { SetSearchMode(ScaleSearchMode::Keywords); });
  connect(mnuSearchStrings, &QAction::triggered, this, [this] { SetSearchMode(ScaleSearchMode::Strings); });
  connect(mnuSearchClear, &QAction::triggered, this, [this] { mnuSearchClear_Click(); });

  // Help is an action placed straight on the menu bar, not a menu.
  mnuHelp = bar->addAction(QString());
  mnuHelp->setObjectName("mnuHelp");
  connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
}

// The left-handed flag is read before anything is drawn. The view type, the octave tick and the
// key tick are set before SetSearchMode, whose RefreshFilter does the first filter and draw;
// mnuAscend_Click then draws once more.
void frmScaleManager::Form_Load() {
  LoadLanguage(*this);
  // With no stored value the default "False" applies; only the exact string "True" turns
  // left-handed on.
  view_.LeftHanded = host_.Store().get(kApplication, "Scales", "Lefthanded", "False") == "True";
  mnuLefty->setChecked(view_.LeftHanded);
  CreateAllScales();
  RefreshFileList();
  view_.DotFillColor = RGBColour(0, 192, 0);
  view_.DotRimColor = RGBColour(0, 128, 0);
  view_.KeyOf = str_KeyOf;
  for (QAction* a : mnuViewType) a->setChecked(false);
  mnuViewType[1]->setChecked(true);
  SetViewType(view_, 1);
  mnuLow->setChecked(true);
  // This only ticks the item; view_.KeyOffset is not touched here.
  mnuKey[7]->setChecked(true);
  txtSearch->clear();
  SetSearchMode(ScaleSearchMode::Name);
  mnuAscend_Click();
}

// Writes the same "True"/"False" strings that Form_Load compares against.
void frmScaleManager::Form_Unload() {
  host_.Store().set(kApplication, "Scales", "Lefthanded", view_.LeftHanded ? "True" : "False");
}

// The setting is saved before the default close handling runs.
void frmScaleManager::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QMainWindow::closeEvent(event);
}

void frmScaleManager::RefreshFileList() { lstRealScales = ListLibraryFiles(ScaleFolder()); }

// Panels are tested in the order Name, Keywords, Strings, so the Strings mode is the fallback and
// carries no text. The loop looks only at options 0 to 3: with "All" checked, StringCount keeps
// its ScaleSearch default. For example, optString[2] checked gives 6.
ScaleSearch frmScaleManager::CurrentSearch() const {
  ScaleSearch search;
  if (!picSearchName->isHidden()) {
    search.Mode = ScaleSearchMode::Name;
    search.Text = txtSearch->text().toStdString();
  } else if (!picSearchKeywords->isHidden()) {
    search.Mode = ScaleSearchMode::Keywords;
    search.Text = txtKeywords->text().toStdString();
  } else {
    search.Mode = ScaleSearchMode::Strings;
  }
  for (int i = 0; i < 4; ++i) {
    if (optString[static_cast<std::size_t>(i)]->isChecked()) search.StringCount = i + 4;
  }
  return search;
}

// The filter always starts from the full library, never from the last result. Focus goes back to
// the name box only in Name mode.
void frmScaleManager::RefreshFilter() {
  const ScaleSearch search = CurrentSearch();
  lstScales = FilterScales(lstRealScales, search);
  if (search.Mode == ScaleSearchMode::Name) txtSearch->setFocus();
  RefreshView();
}

// Recomputed on every call from picView's current size and the filtered count, so it follows
// resizes and searches.
ScaleGrid frmScaleManager::Grid() const {
  return ScaleGridOf(view_.Layout, picView->width(), picView->height(), static_cast<int>(lstScales.size()));
}

// Setting the maximum can clamp the value and emit valueChanged; the blocker stops that from
// drawing, so the grid is drawn once, below.
void frmScaleManager::RefreshView() {
  const ScaleGrid grid = Grid();
  {
    const QSignalBlocker quiet(VScroller);
    VScroller->setMaximum(grid.ScrollMax);
  }
  DrawScaleView();
}

// Passing lstRealScales.empty() lets the grid tell an empty library from a search that matched
// nothing.
void frmScaleManager::DrawScaleView() {
  StatusPanel1->setText(Q(ScaleCountText(static_cast<int>(lstScales.size()), *this)));
  DrawScaleGrid(picView->canvas(), view_, Grid(), VScroller->value(), lstScales, lstRealScales.empty(), CurrentSearch(),
                *this);
  picView->Refresh();
}

// Paints every visible cell's shadow in white, the canvas background, which removes any hover
// shadow.
void frmScaleManager::EraseShadows(const ScaleGrid& grid) {
  for (int r = 0; r < grid.VisibleRows; ++r) {
    for (int c = 0; c < grid.Columns; ++c) {
      const auto [left, top] = ScaleCellOrigin(view_.Layout, r, c);
      DrawCellShadow(picView->canvas(), view_.Layout, left, top, 0xFFFFFF);
    }
  }
}

// ScaleItemAt gives an index into lstScales, or a negative value when no cell is under the
// pointer. Subtracting the first visible item gives the cell's place on screen. For example, with
// 3 columns, scroll value 2 and item 8: visible = 8 - 6 = 2, which is row 0, column 2.
void frmScaleManager::picView_MouseMove(double X, double Y) {
  const ScaleGrid grid = Grid();
  EraseShadows(grid);
  const int item = ScaleItemAt(view_.Layout, grid, VScroller->value(), static_cast<int>(lstScales.size()), X, Y);
  if (item >= 0) {
    const int visible = item - VScroller->value() * grid.Columns;
    const auto [left, top] = ScaleCellOrigin(view_.Layout, visible / grid.Columns, visible % grid.Columns);
    DrawCellShadow(picView->canvas(), view_.Layout, left, top, kSysAppWorkspace);
    picView->setCursor(Qt::PointingHandCursor);
  } else {
    picView->setCursor(Qt::ArrowCursor);
  }
  picView->Refresh();
}

// The shadow is cleared first so it does not stay drawn while the modal editor is open. A file
// that holds no scale brings up a message instead of the editor.
void frmScaleManager::picView_MouseDown(double X, double Y) {
  const ScaleGrid grid = Grid();
  EraseShadows(grid);
  picView->Refresh();
  const int item = ScaleItemAt(view_.Layout, grid, VScroller->value(), static_cast<int>(lstScales.size()), X, Y);
  if (item < 0) return;
  // A copy, because the editor's callback reassigns lstScales through RefreshFilter while this
  // call is still running.
  const std::string name = lstScales[static_cast<std::size_t>(item)];
  ScaleDiagram scale;
  try {
    scale = LoadScale(name);
  } catch (const ScaleFileError&) {
    host_.Ask().message("The scale \"" + name + "\" cannot be opened: its file holds no scale.", str_Error,
                        PromptButtons::OK, PromptIcon::Information);
    return;
  }
  OpenEditor(name, &scale);
}

// The editor lives on the stack for the length of the modal run. Its callback re-reads the folder
// and filters again. A null scale opens a blank editor under the given name.
void frmScaleManager::OpenEditor(const std::string& name, const ScaleDiagram* scale) {
  frmScaleEditor editor(this, host_, *this, [this] {
    RefreshFileList();
    RefreshFilter();
  });
  editor.Form_Load();
  if (scale != nullptr) {
    editor.FillFrom(EditorFillOf(name, *scale, view_));
  } else {
    editor.PrepareNew(name);
  }
  host_.RunModal(editor);
}

void frmScaleManager::mnuAddNewScale_Click() { OpenEditor(str_New, nullptr); }

// The ticks and the visible panel always match the mode. RefreshFilter comes last so that
// CurrentSearch sees the new panel.
void frmScaleManager::SetSearchMode(ScaleSearchMode mode) {
  mnuSearchName->setChecked(mode == ScaleSearchMode::Name);
  mnuSearchKeywords->setChecked(mode == ScaleSearchMode::Keywords);
  mnuSearchStrings->setChecked(mode == ScaleSearchMode::Strings);
  picSearchName->setVisible(mode == ScaleSearchMode::Name);
  picSearchKeywords->setVisible(mode == ScaleSearchMode::Keywords);
  picSearchStrings->setVisible(mode == ScaleSearchMode::Strings);
  RefreshFilter();
}

// Clears both texts and sets the string count back to All; the search mode stays as it was.
void frmScaleManager::mnuSearchClear_Click() {
  txtSearch->clear();
  txtKeywords->clear();
  optString[4]->setChecked(true);
  RefreshFilter();
}

// Any Index outside 0 to 11 is ignored. Exactly one key stays ticked, and the ticks are set after
// the redraw.
void frmScaleManager::mnuKey_Click(int Index) {
  if (Index < 0 || Index > 11) return;
  view_.KeyOffset = static_cast<std::int16_t>(KeyOffsetOfMenuItem(Index));
  RefreshView();
  for (int i = 0; i < 12; ++i) mnuKey[static_cast<std::size_t>(i)]->setChecked(i == Index);
}

// Selecting the key item that matches the current offset ticks it again and sets KeyOffset from
// that item, which redraws a second time.
void frmScaleManager::mnuLow_Click() {
  mnuLow->setChecked(true);
  mnuHigh->setChecked(false);
  view_.HighOctave = false;
  RefreshView();
  mnuKey_Click(KeyMenuItemOfOffset(view_.KeyOffset));
}

void frmScaleManager::mnuHigh_Click() {
  mnuLow->setChecked(false);
  mnuHigh->setChecked(true);
  view_.HighOctave = true;
  RefreshView();
  mnuKey_Click(KeyMenuItemOfOffset(view_.KeyOffset));
}

void frmScaleManager::mnuAscend_Click() {
  mnuAscend->setChecked(true);
  mnuDescending->setChecked(false);
  view_.Ascending = true;
  RefreshView();
}

void frmScaleManager::mnuDescending_Click() {
  mnuAscend->setChecked(false);
  mnuDescending->setChecked(true);
  view_.Ascending = false;
  RefreshView();
}

// Index is not checked here; the menu only ever passes 0 to 6.
void frmScaleManager::mnuViewType_Click(int Index) {
  for (int i = 0; i < 7; ++i) mnuViewType[static_cast<std::size_t>(i)]->setChecked(i == Index);
  SetViewType(view_, Index);
  RefreshView();
}

// This handler flips the tick itself, which is why the menu's lambda undoes Qt's own flip first.
// The toolbar button is found by its object name "hand", and its arrow points the way the hand is
// set.
void frmScaleManager::mnuLefty_Click() {
  mnuLefty->setChecked(!mnuLefty->isChecked());
  view_.LeftHanded = mnuLefty->isChecked();
  if (QAction* hand = Toolbar1->findChild<QAction*>("hand")) {
    hand->setIcon(style()->standardIcon(view_.LeftHanded ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
  }
  RefreshView();
}

// RestoreScales gets a callback that can enable or disable this window while it works. The list is
// re-read only when it returns true, but the host's scale list is repopulated either way.
void frmScaleManager::mnuRestore_Click() {
  if (RestoreScales(host_.Ask(), *this, [this](bool on) { setEnabled(on); })) {
    RefreshFileList();
    RefreshFilter();
  }
  host_.PopulateScaleList();
}

// The printer may delete scales, and it calls RefreshFileList and RefreshFilter on this manager
// itself.
void frmScaleManager::mnuBatch_Click() {
  frmScalePrinter printer(this, host_, *this);
  printer.Form_Load();
  host_.RunModal(printer);
}

void frmScaleManager::mnuHelp_Click() { host_.Desktop().Open((DataFolder() / "Help" / "scalemanager.htm").string()); }

// Only Title is used; a ScaleFileError from LoadScale passes on to the caller.
void frmScaleManager::PrintScale(Canvas& printer, const std::string& /*Path*/, int X, int Y, const std::string& Title) {
  PrintScaleCell(printer, X, Y, view_, LoadScale(Title), Title);
}

// A Rotation of 0 or below scrolls down one page step, and a positive one scrolls up, clamped to
// the range. For example, value 3, maximum 4, step 1 and Rotation -120 give 4. setValue emits
// valueChanged, which redraws.
void frmScaleManager::MouseWheel(std::int32_t /*Keys*/, std::int32_t Rotation, std::int32_t /*Xpos*/, std::int32_t /*Ypos*/) {
  const int step = std::max(1, VScroller->pageStep());
  if (Rotation < 1) {
    VScroller->setValue(std::min(VScroller->maximum(), VScroller->value() + step));
  } else {
    VScroller->setValue(std::max(VScroller->minimum(), VScroller->value() - step));
  }
}

// The bar and all three panels span the full width. picView is inset 1 pixel on each side and
// fills the height below the bar, never smaller than 1 by 1. The scroll bar sits 4 pixels inside
// picView's right edge. RefreshView then fits the grid to the new size.
void frmScaleManager::Form_Resize() {
  QWidget* client = centralWidget();
  const int w = client->width();
  const int h = client->height();
  searchBar_->setGeometry(0, 0, w, kSearchBarHeight);
  for (QWidget* panel : {picSearchName, picSearchKeywords, picSearchStrings}) panel->setGeometry(0, 0, w, kSearchBarHeight);
  picView->setGeometry(1, kSearchBarHeight, std::max(1, w - 2), std::max(1, h - kSearchBarHeight));
  VScroller->setGeometry(picView->width() - 4 - VScroller->sizeHint().width(), 0, VScroller->sizeHint().width(),
                         std::max(1, picView->height() - 4));
  RefreshView();
}

void frmScaleManager::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
}

// Moves are passed on after the hover update; presses are taken here, so picView does not also
// handle them.
bool frmScaleManager::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picView) {
    if (event->type() == QEvent::MouseMove) {
      const auto* move = static_cast<QMouseEvent*>(event);
      picView_MouseMove(move->position().x(), move->position().y());
    } else if (event->type() == QEvent::MouseButtonPress) {
      const auto* press = static_cast<QMouseEvent*>(event);
      picView_MouseDown(press->position().x(), press->position().y());
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace fl
