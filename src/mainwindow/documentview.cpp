/*
 * Qt side of the document view. It owns a DocumentView core built on the current document and edit
 * state, and passes it the mouse, wheel and scroll events of the document picture, the mixer, the
 * fretboard and piano panels, the right-click menu and the status panels. In turn it serves the
 * core's calls back: canvases to draw on, scroll bar and status panel values, the play marker, the
 * right-click menu, and commands run through the main window's menu actions by name. The
 * constructor builds the menu, its icons and the fill-state pictures once; colours are painted
 * into the menu later, when it is first shown.
 */
#include "mainwindow/documentview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QWheelEvent>

#include "common/drawing.h"
#include "common/widgets/wheelhook.h"
#include "document/access.h"
#include "document/current.h"
#include "mainwindow/core/viewglobals.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/launcherwindows.h"
#include "playback/engine.h"
#include "render/barhead.h"
#include "render/barmetrics.h"

namespace fl {

namespace {

// Menu action names in the order of the right-click items. The entry with an empty name matches no
// action: HasMenuCommand turns it away, so RunMenuItem does nothing for it.
constexpr const char* kMenuCommands[kRightMenuItems] = {"mnuBarCut",     "mnuBarCopy",   "mnuBarPaste",
                                                         "mnuBarClear",   "mnuBarInsert", "mnuRemoveBar",
                                                         "mnuChordChord", "mnuSoundPlayBar", ""};

// Packs red in the low byte, then green, then blue: Rgb(200, 40, 40) gives 0x2828C8.
constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}

// Buttons as single bits, left 1, right 2, middle 4; any other button gives 0.
int ButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

// Shift, Control and Alt as bits 1, 2 and 4 added together: Shift with Control gives 3.
int ShiftCode(Qt::KeyboardModifiers m) {
  int shift = 0;
  if (m & Qt::ShiftModifier) shift |= 1;
  if (m & Qt::ControlModifier) shift |= 2;
  if (m & Qt::AltModifier) shift |= 4;
  return shift;
}

// The small pictures of the right-click menu's items, drawn on a 16 × 16 canvas.
void DrawMenuIcon(Canvas& c, int item) {
  // The whole 16 × 16 picture is filled white first, so each icon starts from the same background.
  c.Line(0, 0, 15, 15, 0xFFFFFF, LineForm::FilledBox);
  const Colour ink = Rgb(40, 40, 40), blue = Rgb(40, 90, 200), red = Rgb(200, 40, 40), green = Rgb(40, 150, 60);
  switch (item) {
    case 0:  // cut: two blades and their rings
      c.Line(4, 1, 10, 10, ink);
      c.Line(11, 1, 5, 10, ink);
      c.Circle(4, 12, 2, red);
      c.Circle(11, 12, 2, red);
      break;
    case 1:  // copy: two sheets
      c.Line(2, 2, 9, 11, ink, LineForm::Box);
      c.Line(6, 5, 13, 14, blue, LineForm::Box);
      break;
    case 2:  // paste: a board with a sheet
      c.Line(2, 2, 11, 14, Rgb(150, 110, 50), LineForm::FilledBox);
      c.Line(6, 6, 14, 14, 0xFFFFFF, LineForm::FilledBox);
      c.Line(6, 6, 14, 14, ink, LineForm::Box);
      break;
    case 3:  // clear: a cross
      c.Line(3, 3, 13, 13, red);
      c.Line(12, 3, 2, 13, red);
      break;
    case 4:  // insert bar: a staff with a plus
      for (int y = 4; y <= 12; y += 4) c.Line(1, y, 14, y, ink, LineForm::FilledBox);
      c.Line(7, 2, 9, 14, green, LineForm::FilledBox);
      c.Line(2, 7, 14, 9, green, LineForm::FilledBox);
      break;
    case 5:  // remove bar: a staff with a minus
      for (int y = 4; y <= 12; y += 4) c.Line(1, y, 14, y, ink, LineForm::FilledBox);
      c.Line(2, 7, 14, 9, red, LineForm::FilledBox);
      break;
    case 6:  // add chord: a chord box
      c.Line(3, 2, 12, 14, ink, LineForm::Box);
      for (int x = 6; x <= 9; x += 3) c.Line(x, 2, x, 14, ink, LineForm::FilledBox);
      c.Circle(7, 7, 1.8, blue);
      break;
    case 7:  // play this bar: a triangle
      // Each column from x 4 to 12 loses half a pixel per step at both ends. Column 4 spans 2 to
      // 14 and column 12 spans 6 to 10, so the shape narrows to a point on the right.
      for (int x = 4; x <= 12; ++x) c.Line(x, 2 + (x - 4) / 2, x, 14 - (x - 4) / 2, green, LineForm::FilledBox);
      break;
    default:  // more chords: a magnifier
      c.Circle(6, 6, 4, blue);
      c.Line(9, 9, 14, 14, ink);
      break;
  }
}

// The fill state's pictures: under-full a grey ring, exact a green tick, over-full a red cross.
void DrawFillPicture(Canvas& c, FillPicture picture) {
  // The face colour clears the picture before the figure is drawn on it.
  c.SetBackColor(kSysButtonFace);
  switch (picture) {
    case FillPicture::Neither:
      c.Circle(7, 7, 5, Rgb(128, 128, 128));
      break;
    case FillPicture::Good:
      // Each stroke is drawn twice, one pixel apart, to make it two pixels thick.
      for (int i = 0; i < 2; ++i) {
        c.Line(2, 7 + i, 6, 11 + i, Rgb(0, 150, 0));
        c.Line(6, 11 + i, 13, 3 + i, Rgb(0, 150, 0));
      }
      break;
    case FillPicture::Bad:
      for (int i = 0; i < 2; ++i) {
        c.Line(3 + i, 3, 12 + i, 12, Rgb(210, 0, 0));
        c.Line(12 + i, 3, 3 + i, 12, Rgb(210, 0, 0));
      }
      break;
  }
}

}  // namespace

// The core gets this object as its host, so its drawing, scrolling and status calls come back
// here.
QtDocumentView::QtDocumentView(frmMain& window) : QObject(&window), w_(window) {
  core_ = std::make_unique<DocumentView>(CurrentDocument, CurrentEdit, w_.Options(), w_, *this);

  // Mouse tracking makes moves arrive with no button held, which the core's hover handling needs.
  w_.picDocument->setMouseTracking(true);
  w_.picDocument->installEventFilter(this);
  w_.picMixTable->setMouseTracking(true);
  w_.picMixTable->installEventFilter(this);
  w_.picMixTable->setCursor(Qt::PointingHandCursor);
  for (PictureBox* panel : {w_.picFretboard, w_.picPiano}) {
    panel->installEventFilter(this);
    panel->setCursor(Qt::PointingHandCursor);
  }
  // The panels keep their design sizes; the window's layout only moves them.
  w_.picFretboard->resize(kFretboardWidth, kFretboardHeight);
  w_.picPiano->resize(kPianoWidth, kPianoHeight);

  // User changes go straight to the core. ShowScrollBars blocks these signals when the core sets
  // the bars itself, so its own values do not come back as user changes.
  connect(w_.VScroll1, &QScrollBar::valueChanged, this, [this](int v) { core_->VScroll1_UserChange(v); });
  connect(w_.HScroll1, &QScrollBar::valueChanged, this, [this](int v) { core_->HScroll1_UserChange(v); });
  connect(w_.VScroll2, &QScrollBar::valueChanged, this, [this](int v) { core_->VScroll2_UserChange(v); });
  w_.VScroll2->setFocusPolicy(Qt::NoFocus);  // the mixer's bar never keeps the focus
  // Hidden until ShowScrollBars passes a state with H.Visible set.
  w_.HScroll1->hide();

  // A small red square on the document picture, hidden until MovePlayMarker places it.
  picPlayMarker = new PictureBox(w_.picDocument);
  picPlayMarker->setObjectName("picPlayMarker");
  picPlayMarker->resize(7, 7);
  picPlayMarker->canvas().SetBackColor(Rgb(220, 0, 0));
  picPlayMarker->hide();

  BuildRightMenu();
  BuildFillPictures();
}

QtDocumentView::~QtDocumentView() = default;

void QtDocumentView::BuildRightMenu() {
  PictureBox* menu = w_.picRightMenu;
  menu->resize(kRightMenuWidth, kRightMenuHeight);
  menu->setMouseTracking(true);
  menu->setCursor(Qt::ArrowCursor);
  menu->installEventFilter(this);

  // A sibling on the document picture rather than a child of the menu, so ShowRightMenu can put it
  // 2 pixels down and right, under the menu.
  picRightMenuShadow = new PictureBox(w_.picDocument);
  picRightMenuShadow->setObjectName("picRightMenuShadow");
  picRightMenuShadow->resize(kRightMenuWidth, kRightMenuHeight);
  picRightMenuShadow->canvas().SetBackColor(kSysAppWorkspace);
  picRightMenuShadow->hide();

  shpHighLight = new PictureBox(menu);
  shpHighLight->setObjectName("shpHighLight");
  // The hover box lets mouse events through, so moves and releases over it still reach the menu
  // below.
  shpHighLight->setGeometry(3, 360, 153, 25);
  shpHighLight->setAttribute(Qt::WA_TransparentForMouseEvents);

  for (int i = 0; i < kRightMenuItems; ++i) {
    QImage icon(16, 16, QImage::Format_RGB32);
    {
      QtCanvas canvas(icon);
      DrawMenuIcon(canvas, i);
    }
    imgMenu[static_cast<std::size_t>(i)] = new QLabel(menu);
    QLabel* img = imgMenu[static_cast<std::size_t>(i)];
    img->setObjectName(QString("imgMenu_%1").arg(i));
    img->setPixmap(QPixmap::fromImage(icon));
    img->setGeometry(5, RightMenuLabelTop(i), 16, 16);
    img->setMouseTracking(true);
    img->installEventFilter(this);
    QLabel* label = w_.lblMenu[static_cast<std::size_t>(i)];
    // A label that already has text keeps it; only an empty one takes the design caption.
    if (label->text().isEmpty()) label->setText(RightMenuDesignCaption(i));
    label->setMouseTracking(true);
    label->installEventFilter(this);
    label->setCursor(Qt::ArrowCursor);
    // As wide as the longest caption may be: the language file replaces them after this.
    label->setGeometry(32, RightMenuLabelTop(i), 125, 13);
    // Labels and icons are raised above the hover box, which MoveMenuHighlight lowers.
    label->raise();
    img->raise();
  }
}

void QtDocumentView::PaintRightMenu() {
  // The window is built before start-up works out the colours from the desktop's scheme: the menu
  // takes them when it is first shown, and again should they ever change.
  const DisplayColours& colours = w_.Colours();
  // With unchanged colours the menu already carries this picture, so nothing is drawn again.
  if (menuColours_ == colours) return;
  menuColours_ = colours;
  Canvas& c = w_.picRightMenu->canvas();
  c.SetBackColor(colours.RightMenuBack);
  c.Line(1, 1, 25, 239, kSysButtonFace, LineForm::FilledBox);  // the icon strip
  c.Line(0, 0, kRightMenuWidth - 1, kRightMenuHeight - 1, kSysButtonShadow, LineForm::Box);
  // Two separator lines across the caption column.
  c.Line(32, 104, 152, 104, kSysButtonShadow);
  c.Line(32, 184, 152, 184, kSysButtonShadow);
  shpHighLight->canvas().SetBackColor(colours.RightMenuHoverFill);
  shpHighLight->canvas().Line(0, 0, 152, 24, colours.RightMenuHoverBorder, LineForm::Box);
}

void QtDocumentView::BuildFillPictures() {
  auto make = [this](const char* name, FillPicture picture) {
    // Hidden boxes used only as sources of the three images; ShowFillPicture copies one into the
    // status label.
    auto* box = new PictureBox(&w_);
    box->setObjectName(name);
    box->resize(16, 16);
    DrawFillPicture(box->canvas(), picture);
    box->hide();
    return box;
  };
  picNeither = make("picNeither", FillPicture::Neither);
  picGood = make("picGood", FillPicture::Good);
  picBad = make("picBad", FillPicture::Bad);
  QLabel* panel = w_.StatusPanel(2);
  // The indent leaves room for the 16-pixel picture at the panel's left edge.
  panel->setIndent(20);
  panel->installEventFilter(this);
  lblFillPicture = new QLabel(panel);
  lblFillPicture->setObjectName("lblFillPicture");
  lblFillPicture->setGeometry(1, 1, 16, 16);
  lblFillPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Good shows until the core reports another fill state.
  ShowFillPicture(FillPicture::Good);
}

void QtDocumentView::ShowFretboardPicture() {
  // The pictures are drawn by code at every redraw; here the panel gets its first one, so that it
  // is not blank before the first redraw.
  DrawFretboardPicture(w_.picFretboard->canvas(), FretboardPicture());
  w_.picFretboard->Refresh();
}

// The fretboard and piano take turns in the same place; the redraw refreshes whichever one is
// shown.
void QtDocumentView::mnuViewVirtualFretboard_Click() {
  w_.picFretboard->show();
  w_.picPiano->hide();
  core_->DrawDocument();
}

void QtDocumentView::TrackChanged() {
  // Placements belong to the old track. Forgetting them keeps the mouse and the tips from using
  // its bar positions.
  core_->ForgetPlacements();
  fl::TrackChanged(CurrentDocument, CurrentEdit, w_.Options().AlwaysShowPercussionAssistant, *this);
  // Playback marks and follows the cursor track.
  w_.Playback().SetCursorTrack(CurrentEdit.CursorTrack);
}

void QtDocumentView::SetPlayPosition(const PlayPosition& position) {
  // Copies the engine's state into the view's own fields; any state other than playing or counting
  // in clears both flags.
  playback_.Playing = position.State == PlaybackState::Playing;
  playback_.Counting = position.State == PlaybackState::CountIn;
  playback_.PlayBar = position.PlayBar;
  playback_.PlayBeats = position.PlayBeats;
}

void QtDocumentView::MovePlayMarker(const PlayMarkerRequest& request) {
  // Any exception while finding the bar or its place hides the marker, rather than leaving it at a
  // stale spot.
  try {
    const Bar& bar = BarAt(CurrentDocument, request.Track, request.Bar);
    const PlayMarkerPlace place =
        PlaceOfPlayMarker(bar, request.Beat, request.PastLastBeat, GetTrackRowHeight(CurrentDocument, request.Track),
                          BarHeadWidth(CurrentDocument, request.Track, request.Bar, IsTrue(bar.RowStart)));
    picPlayMarker->move(place.Left, place.Top);
    picPlayMarker->setVisible(place.Visible);
    // Raised each time it shows, so siblings shown since do not cover it.
    if (place.Visible) picPlayMarker->raise();
  } catch (const std::exception&) {
    picPlayMarker->hide();
  }
}

void QtDocumentView::HidePlayMarker() { picPlayMarker->hide(); }

// ---- events ----

bool QtDocumentView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Wheel && (watched == w_.picDocument || watched == w_.picMixTable) &&
      MouseWheelWindow() != &w_) {
    // The wheel hook holds the window only while it is the active one; without it (no window
    // manager, another window active) the view's own wheel events scroll the same way, a whole
    // notch per call.
    auto* wheel = static_cast<QWheelEvent*>(event);
    // The remainder carries part notches from one event to the next. Deltas of 60 and 60 give one
    // notch of 120 at the second event; a delta of 200 gives one notch and keeps 80.
    wheelRest_ += wheel->angleDelta().y();
    const QPoint global = wheel->globalPosition().toPoint();
    while (wheelRest_ >= 120 || wheelRest_ <= -120) {
      const int notch = wheelRest_ > 0 ? 120 : -120;
      wheelRest_ -= notch;
      core_->MouseWheel(WheelKeys(wheel->buttons(), wheel->modifiers()), notch, global.x(), global.y());
    }
    // Consumed even when no whole notch is reached, so the widget does not scroll by itself.
    return true;
  }
  const bool press = type == QEvent::MouseButtonPress, release = type == QEvent::MouseButtonRelease;
  const bool move = type == QEvent::MouseMove, dbl = type == QEvent::MouseButtonDblClick;
  // Only presses, releases, moves and double clicks go on; every other event gets the default
  // handling.
  if (!press && !release && !move && !dbl) return QObject::eventFilter(watched, event);
  auto* e = static_cast<QMouseEvent*>(event);
  const QPointF p = e->position();
  const int button = ButtonCode(e->button()), shift = ShiftCode(e->modifiers());

  if (watched == w_.picDocument) {
    if (press || dbl) core_->picDocument_MouseDown(button, shift, p.x(), p.y());
    if (move) core_->picDocument_MouseMove(button, shift, p.x(), p.y());
    // Presses and double clicks are consumed; moves and releases also reach the widget.
    return press || dbl;
  }
  if (watched == w_.picMixTable) {
    if (press) core_->picMixTable_MouseDown(button, shift, p.x(), p.y());
    if (dbl) {
      // The second press of a double click comes as this event alone.
      core_->picMixTable_MouseDown(button, shift, p.x(), p.y());
      core_->picMixTable_DblClick();
    }
    if (move) core_->picMixTable_MouseMove(button, shift, p.x(), p.y());
    if (release) core_->picMixTable_MouseUp(button, shift, p.x(), p.y());
    // Every mouse event on the mixer is consumed.
    return true;
  }
  if (watched == w_.picFretboard || watched == w_.picPiano) {
    if (press || dbl) {
      if (watched == w_.picFretboard) core_->picFretboard_MouseDown(button, shift, p.x(), p.y());
      else core_->picPiano_MouseDown(button, shift, p.x(), p.y());
    }
    // Only presses reach the panels' handlers; every other mouse event on them is swallowed.
    return true;
  }
  if (watched == w_.picRightMenu) {
    // The menu gets only the vertical position, because its items are told apart by their height.
    if (move) core_->picRightMenu_MouseMove(p.y());
    if (release) core_->picRightMenu_MouseUp(p.y());
    return true;
  }
  for (int i = 0; i < kRightMenuItems; ++i) {
    if (watched == w_.lblMenu[static_cast<std::size_t>(i)] || watched == imgMenu[static_cast<std::size_t>(i)]) {
      if (move) core_->lblMenu_MouseMove(i);
      // A press on an icon runs its item at the release, as one on the label does.
      if (release) core_->lblMenu_MouseUp(i);
      return true;
    }
  }
  // Status panels 1 to 7. A press there reaches the core and is consumed; other events go on to
  // the panel.
  for (int n = 1; n <= 7; ++n) {
    if (watched == w_.StatusPanel(n)) {
      if (press) core_->StatusBar1_PanelClick(n);
      return press;
    }
  }
  return QObject::eventFilter(watched, event);
}

// ---- surfaces ----

Canvas& QtDocumentView::DocumentCanvas() { return w_.picDocument->canvas(); }

// A hidden panel gives no canvas.
Canvas* QtDocumentView::MixerCanvas() { return w_.picMixTable->isHidden() ? nullptr : &w_.picMixTable->canvas(); }

Canvas* QtDocumentView::FretboardCanvas() {
  return w_.picFretboard->isHidden() ? nullptr : &w_.picFretboard->canvas();
}

Canvas* QtDocumentView::PianoCanvas() { return w_.picPiano->isHidden() ? nullptr : &w_.picPiano->canvas(); }

void QtDocumentView::ShowDocument() { w_.picDocument->Refresh(); }

// The mixer is always refreshed; the fretboard and piano only when shown.
void QtDocumentView::ShowPanels() {
  w_.picMixTable->Refresh();
  if (!w_.picFretboard->isHidden()) w_.picFretboard->Refresh();
  if (!w_.picPiano->isHidden()) w_.picPiano->Refresh();
}

void QtDocumentView::ShowScrollBars(const ScrollBarState& V, const ScrollBarState& H) {
  // The bars show the view's values and raise nothing: the view has run its handler already.
  {
    const QSignalBlocker block(w_.VScroll1);
    w_.VScroll1->setRange(V.Min, V.Max);
    w_.VScroll1->setValue(V.Value);
    w_.VScroll1->setSingleStep(V.SmallChange);
    w_.VScroll1->setPageStep(V.LargeChange);
    w_.VScroll1->setEnabled(V.Enabled);
  }
  // Only the horizontal bar's visibility follows the state; the vertical bar's is left as it is.
  const QSignalBlocker block(w_.HScroll1);
  w_.HScroll1->setRange(H.Min, H.Max);
  w_.HScroll1->setValue(H.Value);
  w_.HScroll1->setSingleStep(H.SmallChange);
  w_.HScroll1->setPageStep(H.LargeChange);
  w_.HScroll1->setEnabled(H.Enabled);
  w_.HScroll1->setVisible(H.Visible);
}

void QtDocumentView::ShowMixerScrollBar(const ScrollBarState& V2) {
  const QSignalBlocker block(w_.VScroll2);
  w_.VScroll2->setRange(V2.Min, V2.Max);
  w_.VScroll2->setValue(V2.Value);
  // Both steps are fixed at 1, whatever V2 carries.
  w_.VScroll2->setSingleStep(1);
  w_.VScroll2->setPageStep(1);
}

// Where the mixer's bar starts, or the mixer picture's full width when the bar is hidden.
int QtDocumentView::MixerScrollBarLeft() { return w_.VScroll2->isHidden() ? w_.picMixTable->width() : w_.VScroll2->x(); }

void QtDocumentView::SetMixerPointer(MixerPointer pointer) {
  switch (pointer) {
    case MixerPointer::Default: w_.picMixTable->setCursor(Qt::ArrowCursor); break;
    case MixerPointer::Hand: w_.picMixTable->setCursor(Qt::PointingHandCursor); break;
    case MixerPointer::Sizing: w_.picMixTable->setCursor(Qt::SizeHorCursor); break;
  }
}

void QtDocumentView::ShowStatusPanel(int Panel, const std::string& Text) {
  // A panel number with no label is ignored.
  if (QLabel* panel = w_.StatusPanel(Panel)) panel->setText(QString::fromStdString(Text));
}

void QtDocumentView::ShowFillPicture(FillPicture picture) {
  // Any state other than Good or Bad picks the grey ring.
  PictureBox* box = picture == FillPicture::Good ? picGood : picture == FillPicture::Bad ? picBad : picNeither;
  lblFillPicture->setPixmap(QPixmap::fromImage(box->image()));
}

char QtDocumentView::DecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  // The locale's decimal mark as one character. A comma locale gives ','; an empty or non-ASCII
  // mark falls back to '.'.
  return !point.isEmpty() && point.at(0).unicode() < 128 ? static_cast<char>(point.at(0).unicode()) : '.';
}

void QtDocumentView::SetWindowCaption() { w_.SetWindowCaption(); }

void QtDocumentView::PostNoRowMessage() {
  // Only one message waits at a time, and further calls before it shows are dropped. It opens from
  // the event loop, after the current call has returned.
  if (noRowMessagePosted_) return;
  noRowMessagePosted_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the message opens, so a call made while it is on screen posts the next one.
    noRowMessagePosted_ = false;
    w_.Ask().message(w_.str_ChooseNewPaperSize, w_.str_Error, PromptButtons::OK, PromptIcon::Critical);
  });
}

void QtDocumentView::ShowRightMenu(const MenuPlace& place) {
  // Colours are brought up to date before the menu shows.
  PaintRightMenu();
  for (int i = 0; i < kRightMenuItems; ++i) {
    // Each item follows its menu action's state at the moment the menu opens.
    w_.lblMenu[static_cast<std::size_t>(i)]->setEnabled(MenuItemAvailable(static_cast<RightMenuItem>(i)));
  }
  w_.picRightMenu->move(place.Left, place.Top);
  picRightMenuShadow->move(place.Left + 2, place.Top + 2);
  picRightMenuShadow->show();
  // The shadow is raised first and then the menu, so the menu ends up above its shadow.
  picRightMenuShadow->raise();
  w_.picRightMenu->show();
  w_.picRightMenu->raise();
}

void QtDocumentView::HideRightMenu() {
  w_.picRightMenu->hide();
  picRightMenuShadow->hide();
}

void QtDocumentView::MoveMenuHighlight(int Top) {
  shpHighLight->move(3, Top);
  // Lowered so the labels and icons, raised when built, stay above it.
  shpHighLight->lower();
}

bool QtDocumentView::MenuItemAvailable(RightMenuItem item) {
  const auto index = static_cast<std::size_t>(item);
  // The chord-manager item depends only on that window being registered.
  if (item == RightMenuItem::MoreChords) return w_.Forms().IsRegistered("frmChordManager");
  // The item's menu entry says: a command whose window is not registered yet waits with it.
  QAction* action = HasMenuCommand(kMenuCommands[index]) ? w_.Menus().Action(kMenuCommands[index]) : nullptr;
  return action != nullptr && action->isEnabled();
}

void QtDocumentView::ShowChordSearch(const std::array<std::string, 7>& Boxes) {
  QWidget* manager = w_.Forms().ShowModeless("frmChordManager");
  // The boxes go to the window only when it really is the chord manager.
  if (auto* chords = dynamic_cast<ChordManagerWindow*>(manager)) chords->SearchByTab(Boxes);
}

void QtDocumentView::FocusDocument() { w_.picDocument->setFocus(); }

void QtDocumentView::FocusMixer() { w_.picMixTable->setFocus(); }

void QtDocumentView::SetPanelChecks(bool PianoShown) {
  // The piano and fretboard entries are checked as opposites.
  if (QAction* piano = w_.Menus().Action("mnuViewPiano")) {
    piano->setCheckable(true);
    piano->setChecked(PianoShown);
  }
  if (QAction* fretboard = w_.Menus().Action("mnuViewVirtualFretboard")) {
    fretboard->setCheckable(true);
    fretboard->setChecked(!PianoShown);
  }
}

PanelSelection QtDocumentView::Selection() {
  // A selection function, when set, takes the place of reading the combo box.
  if (selection_) return selection_();
  PanelSelection s;
  // A combo box with nothing chosen gives -1, which counts as display 0.
  s.Display = std::max(0, w_.cmbPianoDisplay->currentIndex());
  return s;
}

void QtDocumentView::EnsureKeySelected() {
  if (w_.cmbKey->currentIndex() < 0 && w_.cmbKey->count() > 0) {
    // Blocked, so choosing the first entry does not run the combo box's change handler.
    const QSignalBlocker block(w_.cmbKey);
    w_.cmbKey->setCurrentIndex(0);
  }
}

void QtDocumentView::EnsureDisplaySelected() {
  if (w_.cmbPianoDisplay->currentIndex() < 0 && w_.cmbPianoDisplay->count() > 0) {
    const QSignalBlocker block(w_.cmbPianoDisplay);
    w_.cmbPianoDisplay->setCurrentIndex(0);
  }
}

int QtDocumentView::FretboardPicture() { return w_.FretboardLook().FretboardPicture; }

Colour QtDocumentView::FretboardColour() { return static_cast<Colour>(w_.FretboardLook().FretboardColour); }

void QtDocumentView::UpdateToolbarButtons() { w_.UpdateToolbarButtons(); }

void QtDocumentView::UpdateMenuChecks() { w_.UpdateMenuChecks(); }

void QtDocumentView::UnhighlightToolbars(bool UpdateStates) { w_.UnhighlightToolbars(UpdateStates); }

void QtDocumentView::HideAllSelectors() { w_.HideAllSelectors(); }

bool QtDocumentView::PasswordCorrect() { return w_.PasswordCorrect(); }

bool QtDocumentView::HasMenuCommand(const char* control) const {
  // A null or empty name is no command.
  if (control == nullptr || *control == '\0') return false;
  QAction* action = w_.Menus().Action(control);
  // Needs both the action and a command bound to the name.
  return action != nullptr && w_.Menus().HasCommand(control);
}

void QtDocumentView::TriggerMenu(const char* control) {
  // A name without a command does nothing.
  if (!HasMenuCommand(control)) return;
  if (QAction* action = w_.Menus().Action(control)) action->trigger();
}

void QtDocumentView::mnuTrackProperties_Click() { TriggerMenu("mnuTrackProperties"); }
void QtDocumentView::mnuFileProperties_Click() { TriggerMenu("mnuFileProperties"); }
void QtDocumentView::mnuViewPercAss_Click() { TriggerMenu("mnuViewPercAss"); }

bool QtDocumentView::PercussionAssistantVisible() {
  const QWidget* assistant = w_.Forms().Find("kvex_frmPercAssTAB");
  return assistant != nullptr && assistant->isVisible();
}

void QtDocumentView::SendKey(int KeyCode, int Shift) {
  // Two codes get named keys, and 67 also carries the text "c" for handlers that read the typed
  // letter. Any other code is passed on as a Qt key value.
  const Qt::Key key = KeyCode == 39 ? Qt::Key_Right : KeyCode == 67 ? Qt::Key_C : static_cast<Qt::Key>(KeyCode);
  Qt::KeyboardModifiers modifiers;
  // Only the Shift bit counts; the other bits of Shift are dropped.
  if (Shift & 1) modifiers |= Qt::ShiftModifier;
  QKeyEvent event(QEvent::KeyPress, key, modifiers, KeyCode == 67 ? "c" : QString());
  // Sent straight to the document picture and handled before this returns, not queued.
  QCoreApplication::sendEvent(w_.picDocument, &event);
}

void QtDocumentView::OpenLink(const std::string& Url) { w_.Desktop().Open(Url); }

void QtDocumentView::StopAudition() {
  // tmr_stop: an audition still waiting for its stop is left to sound out.
}

void QtDocumentView::Audition(std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  w_.Playback().Audition(CurrentDocument, Track, Bar, Beat);
}

void QtDocumentView::ShowMessage(const std::string& Text, const std::string& Title) {
  w_.Ask().message(Text, Title, PromptButtons::OK, PromptIcon::Information);
}

void QtDocumentView::StoreUndoStep(UndoRecord step) {
  // The Undo entry is enabled only when the ring took the step; with zero undo levels it stays as
  // it was.
  if (w_.Undo().Store(std::move(step))) {
    if (QAction* undo = w_.Menus().Action("mnuEditUndo")) undo->setEnabled(true);
  }
}

void QtDocumentView::RunMenuItem(RightMenuItem item) { TriggerMenu(kMenuCommands[static_cast<std::size_t>(item)]); }

void QtDocumentView::SetFileImportEnabled(bool Enabled) {
  // Import is a submenu, so its menu action is what gets enabled or disabled.
  if (QMenu* import = w_.Menus().Menu("mnuFileImport")) import->menuAction()->setEnabled(Enabled);
}

void QtDocumentView::SetCapoCheckEnabled(bool Enabled) {
  if (QAction* item = w_.Menus().Action("mnuOperationsCapoCheck")) {
    // Enabled only when asked for and a command is bound as well.
    item->setEnabled(Enabled && w_.Menus().HasCommand("mnuOperationsCapoCheck"));
  }
}

void QtDocumentView::SetFindReplaceEnabled(bool Enabled) {
  if (QAction* item = w_.Menus().Action("mnuEditFindReplace")) {
    item->setEnabled(Enabled && w_.Menus().HasCommand("mnuEditFindReplace"));
  }
}

void QtDocumentView::HidePercussionAssistant() {
  // Does nothing when the assistant window does not exist.
  if (QWidget* assistant = w_.Forms().Find("kvex_frmPercAssTAB")) assistant->hide();
}

}  // namespace fl
