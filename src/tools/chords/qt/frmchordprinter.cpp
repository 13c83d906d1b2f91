/*
 * Builds the modal batch dialog: a multi-select, wrapping list of the manager's chord index, a
 * delete button (Command1) and a print button (Command2). Form_Load fills the list from
 * lstRealChords and, while the manager is searching the open song, preselects the chords the
 * manager currently lists. Printing draws a header and then one chart per selected row through the
 * manager's PrintChord, starting a new page whenever ChordPrintPosition places a chart on another
 * page. Deleting removes each selected chord file, then makes the manager re-read its index and
 * filter again before anything is reported.
 */
#include "tools/chords/qt/frmchordprinter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>
#include <exception>
#include <set>
#include <stdexcept>

#include "common/folders.h"
#include "common/helpers.h"
#include "common/libraryrebuild.h"
#include "language/qt/languageloader.h"
#include "render/qt/qtcanvas.h"
#include "tools/chords/chordfile.h"
#include "tools/chords/chordprint.h"
#include "tools/chords/qt/frmchordmanager.h"

namespace fl {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The dialog's sizes are worked in twips and divided by this to get pixels; the starting 5730 ×
// 4170 twips become 382 × 278 pixels.
constexpr int kTwipsPerPixel = 15;

}  // namespace

frmChordPrinter::frmChordPrinter(QWidget* owner, frmChordManager& manager, ChordToolsHost& host)
    : QDialog(owner), manager_(manager), host_(host) {
  setObjectName("frmChordPrinter");
  setModal(true);
  setFont(QFont("Tahoma"));
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(8, 8, 361, 13);
  lstChords = new QListWidget(this);
  lstChords->setObjectName("lstChords");
  lstChords->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lstChords->setFlow(QListView::TopToBottom);
  lstChords->setWrapping(true);
  lstChords->setResizeMode(QListView::Adjust);
  lstChords->move(8, 32);
  Command1 = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), "", this);
  Command1->setObjectName("Command1");
  Command1->resize(49, 25);
  Command2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), "", this);
  Command2->setObjectName("Command2");
  Command2->resize(49, 25);
  // With auto-default off, neither button turns into the default button that Enter would press
  // when it takes the focus.
  for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  // The charts go to the system's default printer; with none set up there is no printer at all.
  MakePrinter = []() -> std::unique_ptr<QPrinter> {
    if (QPrinterInfo::defaultPrinter().isNull()) return nullptr;
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
  };
  resize(5730 / kTwipsPerPixel, 4170 / kTwipsPerPixel);
  ApplyDesignTexts(*this);
}

frmChordPrinter::~frmChordPrinter() = default;

void frmChordPrinter::Form_Load() {
  LoadLanguage(*this);
  FillChordList();
  lstChords->update();
  // The names go into a set so each row costs one lookup; only rows whose text equals a name in
  // the manager's current result list are selected.
  if (manager_.SearchingCurrentFile()) {
    const std::set<std::string> listed(manager_.lstChords().begin(), manager_.lstChords().end());
    for (int i = 0; i < lstChords->count(); ++i) {
      QListWidgetItem* item = lstChords->item(i);
      if (listed.count(S(item->text())) != 0) item->setSelected(true);
    }
  }
}

void frmChordPrinter::FillChordList() {
  // Clearing first lets a refill after a partial delete show the freshly re-read index instead of
  // adding to the old rows.
  lstChords->clear();
  for (const std::string& name : manager_.lstRealChords()) lstChords->addItem(Q(name));
}

std::vector<int> frmChordPrinter::SelectedRows() const {
  std::vector<int> rows;
  // Rows come back in list order, so charts print in the list's order, not in the order they were
  // clicked.
  for (int i = 0; i < lstChords->count(); ++i) {
    if (lstChords->item(i)->isSelected()) rows.push_back(i);
  }
  return rows;
}

void frmChordPrinter::Command2_Click() {
  // PrintChords does not check for an empty selection itself; this guard keeps an empty job from
  // starting.
  if (SelectedRows().empty()) {
    host_.Ask().message(str_SelectAtLeastOneToPrint, str_Error, PromptButtons::OK, PromptIcon::Information);
    return;
  }
  PrintChords();
}

void frmChordPrinter::PrintChords() {
  const std::vector<int> rows = SelectedRows();
  std::unique_ptr<QPrinter> printer = MakePrinter ? MakePrinter() : nullptr;
  QPainter painter;
  try {
    // A missing factory and a null printer both throw here, so the no-printer case reaches the
    // same error message as any other failure.
    if (!printer) throw std::runtime_error("no printer");
    printer->setPageOrientation(QPageLayout::Portrait);
    if (!painter.begin(printer.get())) throw std::runtime_error("the printer does not start");
    // The printable area becomes 1200 × 1200 units, whatever the paper.
    const QRect area = printer->pageLayout().paintRectPixels(printer->resolution());
    // Example: a printable area 4800 pixels wide gives a horizontal scale of 4800 / 1200 = 4.
    painter.scale(area.width() / double(kChordPageUnits), area.height() / double(kChordPageUnits));
    QtCanvas canvas(painter, kChordPageUnits, kChordPageUnits);
    const auto header = [&] {
      SetCurrentXY(canvas, 80, 40);
      SetFont(canvas, false, false, "Tahoma", 9, true, 0x000000);
      canvas.Print(str_GuitarChordsHeader);
    };
    // The header is drawn again after every newPage, because a new page starts blank.
    header();
    const int columns = ChordPageColumns(canvas.ScaleWidth());
    // n counts the charts drawn, so places follow the selection order whatever the row numbers;
    // page starts at 0, so only a place on another page calls newPage.
    int n = 0;
    int page = 0;
    for (int row : rows) {
      const std::string name = S(lstChords->item(row)->text());
      const ChordPrintPlace place = ChordPrintPosition(n, columns);
      if (place.Page != page) {
        if (!printer->newPage()) throw std::runtime_error("the next page does not start");
        page = place.Page;
        header();
      }
      // A chord's file is the chord folder joined with its list name.
      manager_.PrintChord((ChordFolder() / name).string(), place.X, place.Y, name, canvas);
      ++n;
    }
    if (!painter.end()) throw std::runtime_error("the page was not printed");
  } catch (const std::exception&) {
    // A job that failed half-way is not sent.
    if (painter.isActive()) printer->abort();
    // The printer is named, or the file a PDF printer writes; with neither, plain words say why.
    std::string device;
    if (printer) {
      device = S(printer->printerName());
      if (device.empty() && printer->outputFormat() == QPrinter::PdfFormat) device = S(printer->outputFileName());
    }
    const std::string text = device.empty()
                                 ? std::string("The chords were not printed: no printer is set up.")
                                 : str_PrintError1 + device + str_PrintError2;
    host_.Ask().message(text, str_Error, PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  // The plural message is chosen when more than one row was printed.
  host_.Ask().message(rows.size() > 1 ? str_ChordsPrinted : str_ChordPrinted, str_Done, PromptButtons::OK,
                      PromptIcon::Information);
}

void frmChordPrinter::Command1_Click() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) {
    host_.Ask().message(str_PleaseSelectAtLeastOneChord, str_Error, PromptButtons::OK, PromptIcon::Information);
    return;
  }
  // Any answer other than Yes leaves every file in place.
  if (host_.Ask().message(str_ConfirmDeleteChords, str_ConfirmationRequired, PromptButtons::YesNo,
                          PromptIcon::Question) != PromptAnswer::Yes) {
    return;
  }
  std::vector<std::string> kept;
  for (int row : rows) {
    const std::string name = S(lstChords->item(row)->text());
    // Names whose DeleteChordFile call fails are collected and reported together once the loop has
    // tried every row.
    if (!DeleteChordFile(ChordFolder(), name)) kept.push_back(name);
  }
  lstChords->update();
  // The manager re-reads its folder and re-runs its filter before any message, so its grid drops
  // the deleted chords even when some deletions failed.
  manager_.RefreshRealChords();
  manager_.RefreshFilter();
  // Success is told only when every chosen chord went; the dialog then stays with its list.
  if (!kept.empty()) {
    ShowError(host_.Ask(), NotDeletedText(kept, rows.size()));
    // After a partial failure the list is rebuilt from the refreshed index: deleted names
    // disappear, the kept ones can be picked again, and the dialog stays open.
    FillChordList();
    return;
  }
  host_.Ask().message(rows.size() > 1 ? str_ChordsDeleted : str_ChordDeleted, str_Done, PromptButtons::OK,
                      PromptIcon::Information);
  // Unloaded: the manager destroys the dialog once its modal run returns.
  done(QDialog::Accepted);
  hide();
}

void frmChordPrinter::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Form_Resize();
}

void frmChordPrinter::Form_Resize() {
  // Example: a 400 × 300 frame is 6000 × 4500 twips; with a 25-pixel button (375 twips) the list
  // gets 5640 × 3025 twips, that is 376 × 201 pixels.
  const int W = frameGeometry().width() * kTwipsPerPixel, H = frameGeometry().height() * kTwipsPerPixel;
  const int listWidth = W - 360, listHeight = H - Command2->height() * kTwipsPerPixel - 1100;
  // A frame too small for the list leaves every control where it is.
  if (listWidth <= 0 || listHeight <= 0) return;
  lstChords->resize(listWidth / kTwipsPerPixel, listHeight / kTwipsPerPixel);
  // The print button sits 960 twips (64 pixels) in from the frame's right edge and 8 pixels below
  // the list; the delete button goes just to its left on the same row.
  Command2->move((W - 960) / kTwipsPerPixel, lstChords->y() + lstChords->height() + 120 / kTwipsPerPixel);
  Command1->move(Command2->x() - Command1->width() + 8 / kTwipsPerPixel, Command2->y());
  const int columns = ChordListColumns(W);
  // The list's inner width from its new size: its viewport is laid out only later, and a hidden
  // list's viewport still has the width it was made with.
  const int inner = lstChords->width() - 2 * lstChords->frameWidth();
  // The inner width is shared evenly among the columns ChordListColumns gives for the width, with
  // at least 1 pixel per cell; with top-to-bottom flow and wrapping, names fill a column before
  // moving right.
  lstChords->setGridSize(QSize(std::max(1, inner / columns), lstChords->fontMetrics().height() + 2));
  lstChords->update();
}

}  // namespace fl
