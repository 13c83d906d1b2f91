/*
 * A band manager window with two pages drawn on picture boxes: member cards in a grid and a diary
 * list, each backed by a folder of record files. The toolbar and the Actions menu switch pages and
 * open the editor frames, and MembersPageShown decides which page New, the mouse wheel and the
 * pressed toolbar button refer to. Each draw rereads its folder into lstMembers or lstDiary, so
 * click indices count in the listing of the latest draw. An editor disables its page and the menu
 * until Save, Cancel or Delete closes it. showEvent hands reload_ the scroll reset and Form_Load.
 */
#include "tools/practice/qt/frmbandmanager.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <system_error>

#include "common/folders.h"
#include "common/helpers.h"
#include "language/qt/languageloader.h"
#include "mainwindow/core/diary.h"
#include "tools/practice/banddiary.h"
#include "tools/practice/bandpages.h"

namespace fl {
namespace {

// Conversions between std::string, taken as UTF-8, and QString for every text that passes between
// the record files and the widgets.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The client area in pixels; each page fills it, with a 17-pixel scroll bar along its right edge.
constexpr int kPageWidth = 345;
constexpr int kPageHeight = 355;
constexpr const char* kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// Creates a widget owned by its Qt parent, names it for lookup by name, and places it at a fixed
// geometry.
template <class W>
W* Put(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* widget = new W(parent);
  widget->setObjectName(name);
  widget->setGeometry(x, y, w, h);
  return widget;
}

QLabel* Caption(QWidget* parent, const char* text, int x, int y, int w = 90) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, w, 17);
  return label;
}

// A single-line box 21 pixels high; maxLength is the limit for typing, and SetWholeText can raise
// it.
QLineEdit* TextBox(QWidget* parent, const char* name, int maxLength, int x, int y, int w) {
  auto* box = Put<QLineEdit>(parent, name, x, y, w, 21);
  box->setMaxLength(maxLength);
  return box;
}

constexpr int kSubjectLimit = 20;
constexpr int kYearLimit = 4;
constexpr int kMemoLimit = 100;

// A text from a file or made by the window goes into its box whole, even when it is longer than the
// box takes from the keyboard: cut short, a subject or a name would be saved as another file, and a
// field would lose its end. Typing can then shorten it but not make it longer.
void SetWholeText(QLineEdit& box, const QString& text, int limit) {
  // Example: limit 20 and a 25-character subject from a file give maxLength 25, so the text stays
  // whole. The order matters: QLineEdit::setText truncates to the current maxLength.
  box.setMaxLength(std::max(limit, static_cast<int>(text.size())));
  box.setText(text);
}

// The member's picture on a card, 66 × 66: a head and shoulders in grey on white.
void DrawMemberPicture(Canvas& canvas, int x, int y) {
  // The head is a solid light grey circle with a darker outline; the shoulders are a filled box
  // below it, from (13, 40) to (53, 64) inside the card's picture.
  canvas.FillStyle = kFillSolid;
  canvas.FillColor = 0xB4B4B4;
  canvas.Circle(x + 33, y + 22, 12, 0x969696);
  canvas.FillStyle = kFillTransparent;
  canvas.Line(x + 13, y + 40, x + 53, y + 64, 0xB4B4B4, LineForm::FilledBox);
}

}  // namespace

// Only builds the widgets; texts, folders and the first drawing come later in Form_Load.
frmBandManager::frmBandManager(QWidget* owner, PracticeWindowHost& host) : QMainWindow(owner, Qt::Window), host_(host) {
  setObjectName("frmBandManager");
  setWindowTitle("Band Manager - [Band Members]");
  auto* client = new QWidget(this);
  setCentralWidget(client);
  client->setFixedSize(kPageWidth, kPageHeight);

  Toolbar1 = new QToolBar(this);
  Toolbar1->setObjectName("Toolbar1");
  Toolbar1->setMovable(false);
  addToolBar(Toolbar1);
  // Each button carries a key in its data ("new", "member", "calendar"), and ToolBar1_ButtonClick
  // goes by that key, not by the caption or icon.
  QAction* add = Toolbar1->addAction(style()->standardIcon(QStyle::SP_FileIcon), QString());
  add->setData("new");
  add->setToolTip("New Member...");
  Toolbar1->addSeparator();
  QAction* members = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QString());
  members->setData("member");
  members->setToolTip("Members");
  members->setCheckable(true);
  QAction* diary = Toolbar1->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QString());
  diary->setData("calendar");
  diary->setToolTip("Diary");
  diary->setCheckable(true);
  Toolbar1->addSeparator();
  // Toolbar numbering counts the separators: 1 new, 2 separator, 3 members, 4 diary, 5 separator.
  // Only 1, 3 and 4 are connected, which is why Form_Load passes 3 for the members page.
  for (int b = 1; b <= 5; ++b) {
    QAction* action = Toolbar1->actions().at(b - 1);
    if (!action->isSeparator()) connect(action, &QAction::triggered, this, [this, b] { ToolBar1_ButtonClick(b); });
  }

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  setStatusBar(StatusBar1);
  StatusPanel1 = new QLabel(StatusBar1);
  StatusPanel1->setObjectName("StatusPanel1");
  StatusBar1->addWidget(StatusPanel1, 1);

  mnuActions = menuBar()->addMenu("&Actions");
  mnuActions->setObjectName("mnuActions");
  mnuNew = mnuActions->addAction("&New Member...");
  mnuNew->setObjectName("mnuNew");
  connect(mnuNew, &QAction::triggered, this, [this] { mnuNew_Click(); });
  mnuHelpo = menuBar()->addAction("&Help");
  mnuHelpo->setObjectName("mnuHelpo");
  connect(mnuHelpo, &QAction::triggered, this, [this] { mnuHelpo_Click(); });

  picMembers = Put<PictureBox>(client, "picMembers", 0, 0, kPageWidth, kPageHeight);
  picMembers->canvas().SetBackColor(0xFFFFFF);
  // Mouse tracking sends moves without a button held, which drives the hover highlight; the event
  // filter routes the mouse events to the handlers.
  picMembers->setMouseTracking(true);
  picMembers->installEventFilter(this);
  VScroller = Put<QScrollBar>(picMembers, "VScroller", kPageWidth - 17, 0, 17, kPageHeight);
  VScroller->setOrientation(Qt::Vertical);
  // Range 0 to 0 until the first draw sets the maximum from the number of members; page step 1
  // makes a click on the track move one row.
  VScroller->setRange(0, 0);
  VScroller->setPageStep(1);
  // Every scroll redraws the grid, and focus goes back to the picture so the wheel keeps acting on
  // it.
  connect(VScroller, &QScrollBar::valueChanged, this, [this] {
    DrawMemberGrid();
    picMembers->setFocus();
  });

  // Both pages occupy the same rectangle; only one is visible at a time, and the diary starts
  // hidden.
  picDiary = Put<PictureBox>(client, "picDiary", 0, 0, kPageWidth, kPageHeight);
  picDiary->canvas().SetBackColor(0xFFFFFF);
  picDiary->installEventFilter(this);
  VScroller2 = Put<QScrollBar>(picDiary, "VScroller2", kPageWidth - 17, 0, 17, kPageHeight);
  VScroller2->setOrientation(Qt::Vertical);
  VScroller2->setRange(0, 0);
  VScroller2->setPageStep(1);
  connect(VScroller2, &QScrollBar::valueChanged, this, [this] { DrawDiaryList(); });
  picDiary->hide();

  BuildDiaryEditor();
  BuildMemberEditor();
  HookMouseWheelWhileActive(*this);
}

void frmBandManager::BuildDiaryEditor() {
  picEntryEdit = new QFrame(centralWidget());
  picEntryEdit->setObjectName("picEntryEdit");
  picEntryEdit->setFrameShape(QFrame::StyledPanel);
  picEntryEdit->setAutoFillBackground(true);
  picEntryEdit->setGeometry(40, 40, 265, 225);
  QLabel* title = Caption(picEntryEdit, "Entry Editor", 8, 6, 200);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  Caption(picEntryEdit, "Entry Subject:", 8, 32);
  txtSubject = TextBox(picEntryEdit, "txtSubject", kSubjectLimit, 100, 30, 157);
  txtSubject->setText("Entry 1");
  Caption(picEntryEdit, "Month:", 8, 60);
  cmbMonth = Put<QComboBox>(picEntryEdit, "cmbMonth", 100, 58, 100, 22);
  for (const char* month : kMonths) cmbMonth->addItem(month);
  // The lists take no typed text, so their positions, which the file stores, are never undefined.
  connect(cmbMonth, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbMonth_Click(); });
  Caption(picEntryEdit, "Day:", 8, 88);
  cmbDay = Put<QComboBox>(picEntryEdit, "cmbDay", 100, 86, 60, 22);
  // January's days, to match the month list's first entry.
  FillDayList(1);
  cmbDay->setCurrentIndex(0);
  Caption(picEntryEdit, "Year:", 8, 116);
  txtYear = TextBox(picEntryEdit, "txtYear", kYearLimit, 100, 114, 50);
  // A placeholder only: NewDiaryEntry puts today's year in its place.
  txtYear->setText("2003");
  connect(txtYear, &QLineEdit::textChanged, this, [this] { txtYear_Change(); });
  Caption(picEntryEdit, "Memo:", 8, 144);
  txtMemo = TextBox(picEntryEdit, "txtMemo", kMemoLimit, 100, 142, 157);
  Command2 = Put<QPushButton>(picEntryEdit, "Command2", 8, 190, 75, 25);
  Command2->setText("Save");
  Command1 = Put<QPushButton>(picEntryEdit, "Command1", 95, 190, 75, 25);
  Command1->setText("Cancel");
  Command6 = Put<QPushButton>(picEntryEdit, "Command6", 182, 190, 75, 25);
  Command6->setText("Delete");
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  picEntryEdit->hide();
}

void frmBandManager::BuildMemberEditor() {
  picEdit = new QFrame(centralWidget());
  picEdit->setObjectName("picEdit");
  picEdit->setFrameShape(QFrame::StyledPanel);
  picEdit->setAutoFillBackground(true);
  picEdit->setGeometry(40, 40, 265, 245);
  QLabel* title = Caption(picEdit, "Member Editor", 8, 6, 200);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  // One row per member field; the pointer to member lets the loop store each new box in its own
  // field. Rows start at y 30 and step by 28, so the sixth sits at 170, above the buttons at 210.
  const struct {
    const char* label;
    const char* name;
    int limit;
    QLineEdit* frmBandManager::*box;
  } rows[] = {
      {"Member Name:", "txtMemberName", kMemberNameLimit, &frmBandManager::txtMemberName},
      {"Address:", "txtMemberAddress", kMemberFieldLimits[0], &frmBandManager::txtMemberAddress},
      {"Telephone:", "txtMemberTelephone", kMemberFieldLimits[1], &frmBandManager::txtMemberTelephone},
      {"E-Mail Address:", "txtMemberEmail", kMemberFieldLimits[2], &frmBandManager::txtMemberEmail},
      {"Instrument:", "txtMemberInstrument", kMemberFieldLimits[3], &frmBandManager::txtMemberInstrument},
      {"Equipment:", "txtMemberEquipment", kMemberFieldLimits[4], &frmBandManager::txtMemberEquipment},
  };
  int y = 30;
  for (const auto& row : rows) {
    Caption(picEdit, row.label, 8, y + 2);
    this->*(row.box) = TextBox(picEdit, row.name, row.limit, 100, y, 157);
    y += 28;
  }
  txtMemberName->setText("Member 1");
  // Placeholders until NewMember or OpenMember fills the boxes.
  for (QLineEdit* box :
       {txtMemberAddress, txtMemberTelephone, txtMemberEmail, txtMemberInstrument, txtMemberEquipment}) {
    box->setText("<none specified>");
  }
  Command4 = Put<QPushButton>(picEdit, "Command4", 8, 210, 58, 25);
  Command4->setText("Save");
  Command5 = Put<QPushButton>(picEdit, "Command5", 71, 210, 58, 25);
  Command5->setText("Cancel");
  Command3 = Put<QPushButton>(picEdit, "Command3", 134, 210, 58, 25);
  Command3->setText("Delete");
  Command7 = Put<QPushButton>(picEdit, "Command7", 197, 210, 58, 25);
  Command7->setText("E-Mail");
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  picEdit->hide();
}

void frmBandManager::Form_Load() {
  // The language comes first: the lists, status texts and captions drawn next use its strings.
  LoadLanguage(*this);
  InitDiary();
  InitMembers();
  mnuNew->setText(Q(str_NewMember));
  Toolbar1->actions().at(0)->setToolTip(Q(str_NewMember));
  // Opens the members page, which also sets the title, the New caption and the pressed button.
  ToolBar1_ButtonClick(3);
}

void frmBandManager::InitDiary() {
  std::error_code ignored;
  // The folder is created before the first listing so a first run shows an empty diary; errors are
  // ignored and then only show as an empty list.
  std::filesystem::create_directories(DiaryFolder(), ignored);
  DrawDiaryList();
}

void frmBandManager::InitMembers() {
  std::error_code ignored;
  // Same for the members folder: an unlistable folder gives no cards rather than an error.
  std::filesystem::create_directories(MembersFolder(), ignored);
  DrawMemberGrid();
}

void frmBandManager::ToolBar1_ButtonClick(int Button) {
  // Every click first closes both editors and enables the pages and the menu again, so text in an
  // open editor is dropped when the page changes.
  picMembers->setEnabled(true);
  picDiary->setEnabled(true);
  mnuActions->setEnabled(true);
  picEdit->hide();
  picEntryEdit->hide();
  const QList<QAction*> buttons = Toolbar1->actions();
  // A number outside the toolbar gives an empty key: no branch runs, and only the pressed button
  // is set again from MembersPageShown.
  const QString key = Button >= 1 && Button <= buttons.size() ? buttons.at(Button - 1)->data().toString() : QString();
  if (key == "new") {
    mnuNew_Click();
  } else if (key == "member") {
    mnuNew->setText(Q(str_NewMember));
    buttons.at(0)->setToolTip(Q(str_NewMember));
    setWindowTitle(Q(str_TitleMembers));
    picMembers->show();
    picDiary->hide();
    DrawMemberGrid();
    MembersPageShown = true;
  } else if (key == "calendar") {
    mnuNew->setText(Q(str_NewEntry));
    buttons.at(0)->setToolTip(Q(str_NewEntry));
    setWindowTitle(Q(str_TitleDiary));
    picMembers->hide();
    picDiary->show();
    DrawDiaryList();
    MembersPageShown = false;
  }
  // The page shown decides which button is pressed: pressing the pressed one cannot release it.
  buttons.at(2)->setChecked(MembersPageShown);
  buttons.at(3)->setChecked(!MembersPageShown);
  Toolbar1->update();
}

void frmBandManager::mnuNew_Click() {
  // The page shown decides which New is meant, as the item's caption names it.
  if (MembersPageShown) {
    NewMember();
  } else {
    NewDiaryEntry();
  }
}

void frmBandManager::mnuHelpo_Click() { host_.Desktop().Open((DataFolder() / "Help" / "bandmanager.htm").string()); }

void frmBandManager::MouseWheel(std::int32_t, std::int32_t Delta, std::int32_t, std::int32_t) {
  // A Delta below 1 (wheel towards the user) moves one row down, otherwise one row up, clamped to
  // the bar's range. Example: value 2 with maximum 2 stays at 2 on a wheel-down.
  QScrollBar* bar = MembersPageShown ? VScroller : VScroller2;
  bar->setValue(Delta < 1 ? std::min(bar->maximum(), bar->value() + 1) : std::max(bar->minimum(), bar->value() - 1));
}

// The editor is raised above the page at its fixed place; disabling the page and the Actions menu
// keeps clicks and New from reaching the page while editing. The toolbar stays live, and its
// buttons close the editor.
void frmBandManager::ShowEditor(QFrame& editor, QWidget& page) {
  editor.move(40, 40);
  editor.show();
  editor.raise();
  page.setEnabled(false);
  mnuActions->setEnabled(false);
}

// The diary page.

void frmBandManager::DrawDiaryList() {
  // The names are read again on every draw, so a click always refers to the folder as it now is.
  lstDiary = DiaryEntryNames(DiaryFolder());
  Canvas& canvas = picDiary->canvas();
  canvas.Cls();
  const int visibleRows = DiaryListLayout::VisibleRows(picDiary->height());
  const int count = static_cast<int>(lstDiary.size());
  {
    // With signals blocked, a maximum that pulls the value down emits no valueChanged, which would
    // call DrawDiaryList again from inside itself.
    const QSignalBlocker quiet(VScroller2);
    VScroller2->setMaximum(DiaryListLayout::ScrollMax(count, visibleRows));
  }
  DrawDiaryHeader(canvas, *this);
  StatusPanel1->setText(Q(DiaryStatusText(lstDiary.size(), *this)));
  if (count == 0) {
    DrawNoDiaryEntries(canvas, *this);
  } else {
    const int first = VScroller2->value();
    // Example: 12 entries, 10 visible rows, scroll 2 draw entries 2 to 11 in rows 0 to 9.
    const int last = std::min(first + visibleRows, count);
    for (int index = first; index < last; ++index) {
      std::string error;
      const std::optional<std::string> date =
          ReadDiaryDate(DiaryFolder() / lstDiary[static_cast<std::size_t>(index)], error);
      // An unreadable date shows its error once per redraw, and the row is still drawn, with an
      // empty date.
      if (!date) ShowError(host_.Ask(), error);
      DrawDiaryRow(canvas, index - first, lstDiary[static_cast<std::size_t>(index)], date.value_or(""), false);
    }
  }
  picDiary->Refresh();
}

void frmBandManager::picDiary_MouseDown(double, double Y) {
  // RowAt is taken before the redraw; a negative row is outside the entries and is refused below.
  const int row = DiaryListLayout::RowAt(Y);
  // Redrawing clears any earlier highlight and rereads lstDiary, so the index below counts in the
  // current listing.
  DrawDiaryList();
  const int index = VScroller2->value() + row;
  if (row < 0 || index >= static_cast<int>(lstDiary.size())) return;
  std::string error;
  const std::optional<std::string> date =
      ReadDiaryDate(DiaryFolder() / lstDiary[static_cast<std::size_t>(index)], error);
  // The clicked row is drawn again highlighted before its editor opens over the page.
  DrawDiaryRow(picDiary->canvas(), row, lstDiary[static_cast<std::size_t>(index)], date.value_or(""), true);
  picDiary->Refresh();
  OpenDiaryEntry(index);
}

void frmBandManager::FillDayList(int Month) {
  cmbDay->clear();
  for (const std::string& day : DiaryDayList(Month)) cmbDay->addItem(Q(day));
}

void frmBandManager::NewDiaryEntry() {
  // The new subject comes from str_Entry and the number of entries listed; the date resets to
  // January 1 of the host's current year, and the memo is emptied.
  SetWholeText(*txtSubject, Q(NewDiarySubject(str_Entry, lstDiary.size())), kSubjectLimit);
  FillDayList(1);
  cmbDay->setCurrentIndex(0);
  cmbMonth->setCurrentIndex(0);
  SetWholeText(*txtYear, QString::number(static_cast<int>(host_.Today().year())), kYearLimit);
  SetWholeText(*txtMemo, QString(), kMemoLimit);
  ShowEditor(*picEntryEdit, *picDiary);
}

void frmBandManager::OpenDiaryEntry(int Index) {
  if (Index < 0 || Index >= static_cast<int>(lstDiary.size())) return;
  const std::string& name = lstDiary[static_cast<std::size_t>(Index)];
  SetWholeText(*txtSubject, Q(name), kSubjectLimit);
  DiaryEntryLines lines;
  std::string error;
  if (ReadDiaryEntryLines(DiaryFolder() / name, lines, error)) {
    // Fields the file lacks keep what the editor already shows. The month is set first and the day
    // list is filled for it (index 0 is month 1), so a day is taken only when it is within that
    // month's list.
    if (lines.MonthIndex) {
      cmbMonth->setCurrentIndex(*lines.MonthIndex);
      FillDayList(*lines.MonthIndex + 1);
    }
    if (lines.DayIndex && *lines.DayIndex < cmbDay->count()) cmbDay->setCurrentIndex(*lines.DayIndex);
    if (lines.Year) SetWholeText(*txtYear, Q(*lines.Year), kYearLimit);
    if (lines.Memo) SetWholeText(*txtMemo, Q(*lines.Memo), kMemoLimit);
  }
  ShowEditor(*picEntryEdit, *picDiary);
}

void frmBandManager::cmbMonth_Click() {
  // Refilling clears the list, so index 0 is chosen again afterwards and the day always lands on
  // the month's first day.
  cmbDay->setCurrentIndex(0);
  FillDayList(cmbMonth->currentIndex() + 1);
  cmbDay->setCurrentIndex(0);
}

void frmBandManager::txtYear_Change() {
  const std::string year = DiaryYearText(S(txtYear->text()), static_cast<int>(host_.Today().year()));
  // setText is called only when DiaryYearText changed the text: it raises textChanged again, and
  // an unchanged text is what ends that loop.
  if (year != S(txtYear->text())) txtYear->setText(Q(year));
}

void frmBandManager::CloseDiaryEditor() {
  picEntryEdit->hide();
  picDiary->setEnabled(true);
  mnuActions->setEnabled(true);
}

void frmBandManager::Command2_Click() {
  // currentIndex is -1 for a list without a current item; max makes that month or day 0.
  const DiaryEntry entry{std::max(0, cmbMonth->currentIndex()), std::max(0, cmbDay->currentIndex()), S(txtYear->text()),
                         S(txtMemo->text())};
  // A save that was declined or failed keeps the editor open with what was typed.
  if (SaveDiaryEntry(DiaryFolder(), S(txtSubject->text()), entry, host_.Ask(), *this) != RecordSaveOutcome::Saved) {
    return;
  }
  DrawDiaryList();
  CloseDiaryEditor();
}

void frmBandManager::Command1_Click() { CloseDiaryEditor(); }

void frmBandManager::Command6_Click() {
  // The file deleted is the one the subject box now names, which may differ from the entry opened.
  if (!DeleteDiaryEntry(DiaryFolder(), S(txtSubject->text()), host_.Ask(), *this)) return;
  DrawDiaryList();
  CloseDiaryEditor();
}

// The members page.

MemberGrid frmBandManager::Grid() const { return MemberGrid(picMembers->width(), picMembers->height()); }

// Same pattern as the diary list: reread the folder, set the scroll maximum with signals blocked,
// then draw the cards from FirstVisibleMember to LastVisibleMember inclusive. k is the card's
// position among the ones drawn, which places it on the page.
void frmBandManager::DrawMemberGrid() {
  lstMembers = ListRecordFiles(MembersFolder());
  const MemberGrid grid = Grid();
  const int count = static_cast<int>(lstMembers.size());
  {
    const QSignalBlocker quiet(VScroller);
    VScroller->setMaximum(grid.ScrollMax(count));
  }
  StatusPanel1->setText(Q(MembersStatusText(lstMembers.size(), *this)));
  Canvas& canvas = picMembers->canvas();
  canvas.Cls();
  if (count == 0) {
    DrawNoMembers(canvas, *this);
  } else {
    const int scroll = VScroller->value();
    const int first = grid.FirstVisibleMember(scroll);
    for (int index = first; index <= grid.LastVisibleMember(scroll, count); ++index) {
      const int k = index - first;
      DrawMemberCard(canvas, lstMembers[static_cast<std::size_t>(index)], grid.MemberCardLeft(k), grid.MemberCardTop(k),
                     false, [&canvas](int x, int y) { DrawMemberPicture(canvas, x, y); });
    }
  }
  picMembers->Refresh();
}

void frmBandManager::picMembers_MouseMove(double X, double Y) {
  // Each move redraws the whole grid, which clears the previous highlight and refreshes lstMembers
  // before the hit test uses it.
  DrawMemberGrid();
  const MemberGrid grid = Grid();
  const auto hit = grid.CardAt(X, Y, VScroller->value(), static_cast<int>(lstMembers.size()));
  if (!hit) return;
  Canvas& canvas = picMembers->canvas();
  // The hovered card is drawn again, highlighted, at left Col × kCellWidth + 45 and top Row ×
  // kCellHeight + 20; for example Col 1, Row 0 gives kCellWidth + 45 and 20.
  DrawMemberCard(canvas, lstMembers[static_cast<std::size_t>(hit->Index)], hit->Col * MemberGrid::kCellWidth + 45,
                 hit->Row * MemberGrid::kCellHeight + 20, true,
                 [&canvas](int x, int y) { DrawMemberPicture(canvas, x, y); });
  picMembers->Refresh();
}

void frmBandManager::picMembers_MouseDown(double X, double Y) {
  DrawMemberGrid();
  const auto hit = Grid().CardAt(X, Y, VScroller->value(), static_cast<int>(lstMembers.size()));
  if (hit) OpenMember(hit->Index);
}

void frmBandManager::NewMember() {
  // The new name comes from str_Member and the number of members listed; every other field starts
  // empty.
  SetWholeText(*txtMemberName, Q(NewMemberName(str_Member, lstMembers.size())), kMemberNameLimit);
  for (std::size_t k = 0; k < kMemberFieldLimits.size(); ++k) {
    SetWholeText(*MemberFieldBoxes()[k], QString(), kMemberFieldLimits[k]);
  }
  ShowEditor(*picEdit, *picMembers);
}

void frmBandManager::OpenMember(int Index) {
  if (Index < 0 || Index >= static_cast<int>(lstMembers.size())) return;
  const std::string& name = lstMembers[static_cast<std::size_t>(Index)];
  SetWholeText(*txtMemberName, Q(name), kMemberNameLimit);
  BandMember member;
  std::string error;
  // A member that cannot be read opens with empty fields; saving writes it afresh.
  if (!ReadMemberFile(MembersFolder() / name, member, error)) ShowError(host_.Ask(), error);
  // Same order as MemberFieldBoxes and kMemberFieldLimits (address, telephone, e-mail, instrument,
  // equipment), so index k pairs each field with its box and limit.
  const std::string* fields[] = {&member.Address, &member.Telephone, &member.Email, &member.Instrument,
                                 &member.Equipment};
  for (std::size_t k = 0; k < kMemberFieldLimits.size(); ++k) {
    SetWholeText(*MemberFieldBoxes()[k], Q(*fields[k]), kMemberFieldLimits[k]);
  }
  ShowEditor(*picEdit, *picMembers);
}

std::array<QLineEdit*, 5> frmBandManager::MemberFieldBoxes() const {
  return {txtMemberAddress, txtMemberTelephone, txtMemberEmail, txtMemberInstrument, txtMemberEquipment};
}

BandMember frmBandManager::EditorMember() const {
  // The boxes go into the fields in the order BandMember lists them, the same order as
  // MemberFieldBoxes.
  return BandMember{S(txtMemberAddress->text()), S(txtMemberTelephone->text()), S(txtMemberEmail->text()),
                    S(txtMemberInstrument->text()), S(txtMemberEquipment->text())};
}

void frmBandManager::CloseMemberEditor() {
  picEdit->hide();
  picMembers->setEnabled(true);
  mnuActions->setEnabled(true);
}

// Only Saved closes the editor; Declined or Failed leaves it open with what was typed.
void frmBandManager::Command4_Click() {
  if (SaveMember(MembersFolder(), S(txtMemberName->text()), EditorMember(), host_.Ask(), *this) !=
      RecordSaveOutcome::Saved) {
    return;
  }
  CloseMemberEditor();
  DrawMemberGrid();
}

void frmBandManager::Command5_Click() { CloseMemberEditor(); }

void frmBandManager::Command3_Click() {
  // The record deleted is the one the name box now names; a refused or failed delete leaves the
  // editor open.
  if (!DeleteMember(MembersFolder(), S(txtMemberName->text()), host_.Ask(), *this)) return;
  DrawMemberGrid();
  CloseMemberEditor();
}

void frmBandManager::Command7_Click() {
  // Only a plain address leaves the program: a text that would add to the mail is refused, and said.
  const std::string email = S(txtMemberEmail->text());
  const std::optional<std::string> target = MemberMailTarget(email);
  if (!target) {
    ShowError(host_.Ask(), "\"" + email + "\" is not one e-mail address (name@domain, no blanks), so no mail was started.");
  } else if (!host_.Desktop().Open(*target)) {
    ShowError(host_.Ask(), "No mail program took the address \"" + email + "\".");
  }
}

bool frmBandManager::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool move = event->type() == QEvent::MouseMove;
  // Only presses and moves on the two pictures are handled here; every other event goes to the
  // default filter.
  if ((press || move) && (watched == picMembers || watched == picDiary)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const double x = mouse->position().x(), y = mouse->position().y();
    if (watched == picDiary && press) picDiary_MouseDown(x, y);
    if (watched == picMembers && press) picMembers_MouseDown(x, y);
    if (watched == picMembers && move) picMembers_MouseMove(x, y);
    // A press is consumed once handled; a move is also passed on to the picture box.
    return press;
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmBandManager::closeEvent(QCloseEvent* event) {
  // Tells the reload tracker the window closed; the default handling then closes it.
  reload_.Closed();
  QMainWindow::closeEvent(event);
}

void frmBandManager::showEvent(QShowEvent* event) {
  reload_.Shown([this] {
    // A window loaded afresh shows the first rows and cards.
    for (QScrollBar* bar : {VScroller, VScroller2}) {
      // Signals are blocked so resetting the value does not redraw before Form_Load draws both
      // pages afresh.
      const QSignalBlocker quiet(bar);
      bar->setValue(0);
    }
    Form_Load();
  });
  QMainWindow::showEvent(event);
}

}  // namespace fl
