/*
 * The MIDI import window: it builds the file row, the two track lists, the option boxes and a
 * hand-drawn progress bar, then waits for the main window's SetImportFlags to load it.
 * Command1_Click asks for a file, and OpenMIDIFile fills both lists with the file's track names.
 * OK hands the mode's import to RunImport, which disables the window and runs the import inside
 * ChangeSong with the progress display. It then shows the error, stays open when nothing was
 * chosen, or closes and has the main window redraw. A file choice cancelled or failed during
 * loading sets unloadedAtLoad_, which setVisible turns into a close that is never seen.
 */
#include "exchange/qt/kvex_frmmidiimport.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

#include "common/drawing.h"
#include "document/songchange.h"
#include "language/qt/languageloader.h"
#include "render/qt/qtcanvas.h"

namespace fl {

namespace midiimportwindow_detail {

QString Qs(const std::string& s) { return QString::fromStdString(s); }

// Splits the Colour into its red, green and blue parts for Qt.
QColor QColorOf(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace midiimportwindow_detail

using midiimportwindow_detail::Qs;

kvex_frmMIDIImport::kvex_frmMIDIImport(QWidget* owner, MIDIImportContext context)
    : QDialog(owner), c_(std::move(context)) {
  setObjectName("kvex_frmMIDIImport");
  setModal(true);

  Frame1 = new QGroupBox("Tracks to Import", this);
  Frame1->setObjectName("Frame1");
  TrackList = new QListWidget(Frame1);
  TrackList->setObjectName("TrackList");
  // Each selected row here is a track for the full import; TrackList2 holds one choice for
  // single-track mode, and Form_Load shows only the list of the mode.
  TrackList->setSelectionMode(QAbstractItemView::MultiSelection);
  TrackList2 = new QListWidget(Frame1);
  TrackList2->setObjectName("TrackList2");
  TrackList2->setSelectionMode(QAbstractItemView::SingleSelection);
  TrackList2->hide();
  auto* lists = new QVBoxLayout(Frame1);
  lists->addWidget(TrackList);
  lists->addWidget(TrackList2);

  Check1 = new QCheckBox(this);
  Check1->setObjectName("Check1");
  // Check1 is what Options reads as AddTies, so ties are added unless it is unticked.
  Check1->setChecked(true);
  Check2 = new QCheckBox(this);
  Check2->setObjectName("Check2");
  Check3 = new QCheckBox(this);
  Check3->setObjectName("Check3");

  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  lblTitle = new QLabel(this);
  lblTitle->setObjectName("lblTitle");
  lblTitle->setWordWrap(true);
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(32, 32));

  // The progress display: Shape2 fills the share of Shape1 that the events done make.
  Frame2 = new QFrame(this);
  Frame2->setObjectName("Frame2");
  Shape1 = new QFrame(Frame2);
  Shape1->setObjectName("Shape1");
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setFixedHeight(12);
  // Shape2 is a child of Shape1 with geometry set by hand; it starts at zero width and
  // ShowProgress widens it.
  Shape2 = new QFrame(Shape1);
  Shape2->setObjectName("Shape2");
  Shape2->setAutoFillBackground(true);
  Shape2->setGeometry(0, 0, 0, 12);
  lblProgress = new QLabel("0%", Frame2);
  lblProgress->setObjectName("lblProgress");
  // Wide enough for "100%" from the start, so the bar beside it keeps its width.
  lblProgress->setMinimumWidth(lblProgress->fontMetrics().horizontalAdvance("100%") + 4);
  lblProgress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* progress = new QHBoxLayout(Frame2);
  progress->addWidget(Shape1, 1);
  progress->addWidget(lblProgress);
  // Hidden until RunImport shows it for the length of one import.
  Frame2->hide();

  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  Command2->setDefault(true);
  Command3 = new QPushButton(this);
  Command3->setObjectName("Command3");

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(Image1);
  fileRow->addWidget(lblTitle, 1);
  fileRow->addWidget(Command1);
  auto* checks = new QVBoxLayout;
  checks->addWidget(Check1);
  checks->addWidget(Check2);
  checks->addWidget(Check3);
  checks->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(Frame1, 1);
  middle->addLayout(checks);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command2);
  buttons->addWidget(Command3);
  auto* top = new QVBoxLayout(this);
  top->addLayout(fileRow);
  top->addLayout(middle, 1);
  top->addWidget(Frame2);
  top->addLayout(buttons);

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  ApplyDesignTexts(*this);
}

// Both the flag and the off-screen attribute are reset before loading, so values left by an
// earlier load in which the window closed itself do not hide it this time.
void kvex_frmMIDIImport::SetImportFlags(bool SingleTrackImport, bool BrowseOnLoad) {
  MONOMODE = SingleTrackImport ? 1 : 0;
  SHOWSELECT = BrowseOnLoad ? 1 : 0;
  unloadedAtLoad_ = false;
  setAttribute(Qt::WA_DontShowOnScreen, false);
  Form_Load();
}

void kvex_frmMIDIImport::Form_Load() {
  LoadLanguage(*this);
  const bool single = MONOMODE != 0;
  // Without a language file the messages are empty: the frame keeps a caption of its own then.
  const std::string& caption = single ? str_TrackToImport : str_TracksToImport;
  Frame1->setTitle(!caption.empty() ? Qs(caption) : single ? QString("Track to Import") : QString("Tracks to Import"));
  TrackList->setVisible(!single);
  TrackList2->setVisible(single);
  // This question runs during loading, before the window is visible, so a cancel goes through
  // Unload while isVisible() is false and only marks unloadedAtLoad_.
  if (SHOWSELECT != 0) Command1_Click();
}

void kvex_frmMIDIImport::setVisible(bool visible) {
  if (visible && unloadedAtLoad_) {
    // The window closed itself while it loaded: it closes at once, never seen.
    setAttribute(Qt::WA_DontShowOnScreen, true);
    QDialog::setVisible(true);
    // The reject is queued, so it runs from the event loop once this showing has finished, and the
    // window closes through the usual reject path.
    QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
    return;
  }
  QDialog::setVisible(visible);
}

// A visible window is rejected at once; one not yet shown cannot close, so the flag hands the
// close to setVisible.
void kvex_frmMIDIImport::Unload() {
  if (isVisible()) {
    reject();
  } else {
    unloadedAtLoad_ = true;
  }
}

void kvex_frmMIDIImport::Command1_Click() {
  FileQuestion question;
  question.Filter = "Midi Files|*.mid";
  question.DefaultExtension = "mid";
  question.MustExist = true;
  // A cancelled question closes the window, and so does an unreadable file after its message; this
  // holds even when the window is already open and Browse is pressed again.
  const std::optional<std::string> chosen = c_.Ask.openFile(question);
  if (!chosen) {
    Unload();
    return;
  }
  try {
    OpenMIDIFile(*chosen);
  } catch (const MidiFileError& e) {
    c_.Ask.message(e.what(), windowTitle().toStdString(), PromptButtons::OK, PromptIcon::Critical);
    Unload();
  }
}

void kvex_frmMIDIImport::OpenMIDIFile(const std::string& FileName) {
  // The file is read into a local first, so a throwing ReadMidiFile leaves midifile_, fileName_
  // and both lists as they were.
  MidiFile file = ReadMidiFile(FileName);
  midifile_ = std::move(file);
  fileName_ = FileName;
  lblTitle->setText(Qs(FileName));
  TrackList->clear();
  TrackList2->clear();
  for (std::size_t i = 0; i < midifile_.Tracks.size(); ++i) {
    const QString name = Qs(GetMidiTrackName(midifile_, static_cast<int>(i) + 1));
    TrackList->addItem(name);
    // Track names are asked for from 1 upwards, and every track starts selected in the full-import
    // list.
    TrackList->item(static_cast<int>(i))->setSelected(true);
    TrackList2->addItem(name);
  }
  // The single-track list starts with no choice, so OK without a pick gives SingleTrackImport the
  // index -1.
  TrackList2->setCurrentRow(-1);
  TrackList2->clearSelection();
}

MidiImportOptions kvex_frmMIDIImport::Options() const {
  MidiImportOptions o;
  o.AddTies = Check1->isChecked();
  o.Reverb = Check2->isChecked();
  o.Quantize = Check3->isChecked();
  return o;
}

void kvex_frmMIDIImport::ShowProgress(double share) {
  // Rounded to whole percent: a share of 0.374 gives 37 and 0.376 gives 38; a call that lands on
  // the percent already shown returns early.
  const int percent = static_cast<int>(std::nearbyint(share * 100));
  // The display changes a hundred times at most, however many events the file holds.
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  // The fill width follows the share: Shape1 200 pixels wide at share 0.5 gives Shape2 a width of
  // 100.
  Shape2->setGeometry(0, 0, static_cast<int>(Shape1->width() * share), Shape1->height());
  // The blend weight runs from 0 at the start to 255 at the end, so the fill colour moves between
  // the highlight and white as the import proceeds.
  const Colour fill = BlendColors(kSysHighlight, RGBColour(255, 255, 255), static_cast<int>(std::nearbyint(share * 255)),
                                  PaletteColourScheme(palette()));
  QPalette colours = Shape2->palette();
  colours.setColor(QPalette::Window, midiimportwindow_detail::QColorOf(fill));
  Shape2->setPalette(colours);
  lblProgress->setText(QString::number(percent) + "%");
  // The import runs on this thread, so the repaint only happens here; RunImport keeps the window
  // disabled, so input handled now does not reach its controls.
  QCoreApplication::processEvents();
}

bool kvex_frmMIDIImport::FullImport() {
  std::vector<bool> selected;
  // One flag per list row, in track order.
  for (int i = 0; i < TrackList->count(); ++i) selected.push_back(TrackList->item(i)->isSelected());
  const auto progress = [this](double share) { ShowProgress(share); };
  // Without both callbacks, the import goes straight into the open song.
  if (!c_.NewSong || !c_.TakeSong) {
    return fl::FullImport(c_.Doc, c_.Edit, midifile_, fileName_, selected, Options(), progress, &report_);
  }
  // The open song stays until the new one is made.
  Document fresh;
  EditState freshEdit;
  c_.NewSong(fresh, freshEdit);
  // On false, the fresh song is dropped and the open song stays untouched.
  if (!fl::FullImport(fresh, freshEdit, midifile_, fileName_, selected, Options(), progress, &report_)) return false;
  c_.TakeSong(std::move(fresh), freshEdit);
  return true;
}

bool kvex_frmMIDIImport::SingleTrackImport() {
  const QList<QListWidgetItem*> chosen = TrackList2->selectedItems();
  // With no selected row, -1 is passed on as it is.
  const int index = chosen.isEmpty() ? -1 : TrackList2->row(chosen.front());
  return fl::SingleTrackImport(c_.Doc, c_.Edit, midifile_, index, Options(),
                               [this](double share) { ShowProgress(share); }, &report_);
}

void kvex_frmMIDIImport::RunImport(bool (kvex_frmMIDIImport::*import)()) {
  // -1 matches no percent, so the first call, even at 0%, draws.
  shownPercent_ = -1;
  // Reset so that Unplaced counts only the notes of this run.
  report_ = MidiImportReport{};
  Frame2->show();
  Frame2->raise();
  // No button or list may be used while the conversion runs.
  setEnabled(false);
  bool done = false;
  std::string error;
  try {
    // The command that opened the window keeps the step (a whole new song clears Undo); the window
    // draws once it has closed.
    ChangeSong(SongChangeTarget{c_.Doc, c_.Edit, {}, {}, {}}, [&] {
      done = (this->*import)();
      // Refused tells ChangeSong that the song did not change when the import returned false.
      return done ? SongChanged::Yes : SongChanged::Refused;
    }, {.Redraw = false});
  } catch (const MidiImportError& e) {
    // Only MidiImportError is caught; its message waits until the window is enabled again and the
    // progress display is hidden.
    error = e.what();
  }
  setEnabled(true);
  Frame2->hide();
  if (!error.empty()) {
    c_.Ask.message(error, windowTitle().toStdString(), PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  // Nothing chosen: the window stays for a choice or Cancel.
  if (!done) return;
  // The parsed file is released once the import has used it.
  midifile_ = MidiFile{};
  accept();
  // Both callbacks are optional and run after the window has closed.
  if (c_.TrackChanged) c_.TrackChanged();
  if (c_.DrawDocument) c_.DrawDocument();
  // One note gives the singular message; 3 gives "3 notes of the file could not be placed on any
  // string and were left out."
  if (report_.Unplaced > 0) {
    const std::string count = std::to_string(report_.Unplaced);
    c_.Ask.message(report_.Unplaced == 1 ? "1 note of the file could not be placed on any string and was left out."
                                         : count + " notes of the file could not be placed on any string and were left out.",
                   windowTitle().toStdString(), PromptButtons::OK, PromptIcon::Exclamation);
  }
}

void kvex_frmMIDIImport::Command2_Click() {
  // MONOMODE 1 selects the single-track import; any other value runs the full import.
  RunImport(MONOMODE == 1 ? &kvex_frmMIDIImport::SingleTrackImport : &kvex_frmMIDIImport::FullImport);
}

void kvex_frmMIDIImport::Command3_Click() { reject(); }

}  // namespace fl
