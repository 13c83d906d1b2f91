/*
 * A modal export window with three panels stacked in one grid cell: page or bar pictures saved as
 * bitmaps, a wave recording of the program's own playback, and a MIDI file. Prepare4Export shows
 * the one panel a caller asks for. Form_Load sets the bar range and the stored wave options, and
 * Form_Unload runs once, guarded by unloaded_, to stop the timer, close the capture and store the
 * options. A wave export starts the capture and the playback, polls every 100 ms until playing
 * ends, then saves to a per-process temporary file and copies it over the chosen destination.
 */
#include "exchange/qt/kvex_frmexport.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSaveFile>
#include <QVBoxLayout>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "common/folders.h"
#include "docfile/atomicfile.h"
#include "document/songlists.h"
#include "exchange/printing/bitmapexport.h"
#include "exchange/qt/kvex_frmprogress.h"
#include "language/qt/languageloader.h"
#include "render/qt/qtcanvas.h"

namespace fl {

namespace {

// Creates a label named Label1_<index> and keeps it in that slot of the array; index must lie from
// 0 to 18, since operator[] does no bounds check.
QLabel* MakeLabel(std::array<QLabel*, 19>& labels, int index, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString("Label1_%1").arg(index));
  labels[static_cast<std::size_t>(index)] = label;
  return label;
}

// The new widget is a child of parent, so Qt's parent ownership deletes it with the window.
template <class W>
W* Named(QWidget* parent, const char* name) {
  auto* w = new W(parent);
  w->setObjectName(name);
  return w;
}

QRadioButton* Option(QWidget* parent, const char* name, const char* text) {
  auto* o = Named<QRadioButton>(parent, name);
  o->setText(text);
  return o;
}

// Every value box is 64 wide and valBox::kHeight high, and reports through the window's prompter.
valBox* ValueBox(QWidget* parent, Prompter& ask, const char* name) {
  auto* box = new valBox(parent, &ask);
  box->setObjectName(name);
  box->setFixedSize(64, valBox::kHeight);
  return box;
}

// The pictures of the export: an image each, saved as a bitmap once it is complete.
class ImagePictureSink : public PictureSink {
 public:
  // progress may be null, in which case Progress does nothing.
  explicit ImagePictureSink(kvex_frmProgress* progress) : progress_(progress) {}
  // The old canvas is dropped before image_ is replaced, so no canvas is left painting on an image
  // that has gone.
  Canvas& NewPicture(int Width, int Height) override {
    canvas_.reset();
    image_ = QImage(Width, Height, QImage::Format_RGB32);
    image_.fill(Qt::white);
    canvas_ = std::make_unique<QtCanvas>(image_);
    return *canvas_;
  }
  // Needs a picture begun by NewPicture. QSaveFile writes beside the target and replaces it only
  // on commit, so a failed save leaves any earlier file whole; the result is "" on success, else
  // the reason.
  std::string SavePicture(const std::filesystem::path& path) override {
    canvas_->End();
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
    if (!image_.save(&file, "BMP")) return "the picture could not be written";
    if (!file.commit()) return file.errorString().toStdString();
    return {};
  }
  // Share scaled to the outline's width and rounded: width 305 at Share 0.5 gives 152.5 + 0.5, so
  // 153 pixels.
  void Progress(double Share) override {
    if (progress_ != nullptr) progress_->SetFillWidth(static_cast<int>(progress_->Shape1->width() * Share + 0.5));
  }

 private:
  kvex_frmProgress* progress_;
  QImage image_;
  std::unique_ptr<QtCanvas> canvas_;
};

// Copies a file over another, which is replaced only once the copy is whole; the reason of a
// failure or "".
std::string CopyFileOver(const std::filesystem::path& from, const std::string& to) {
  // Copies in 1 MiB blocks. A 1.5 MiB file takes one full read, then a 0.5 MiB read that sets eof;
  // gcount still reports the 0.5 MiB, so it is written before the loop ends.
  std::ifstream in(from, std::ios::binary);
  if (!in) return "the recording cannot be read";
  AtomicFile out;
  if (std::string failure = out.Open(to); !failure.empty()) return failure;
  std::string block(1 << 20, '\0');
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const std::streamsize n = in.gcount();
    if (n <= 0) break;
    if (std::string failure = out.Write(std::string_view(block.data(), static_cast<std::size_t>(n)));
        !failure.empty()) {
      return failure;
    }
  }
  // eof and fail are the normal way the loop ends; only bad marks a real read error.
  if (in.bad()) return "the recording cannot be read";
  return out.Commit();
}

}  // namespace

// The three file questions ask before overwriting and accept names that don't exist yet. Every
// panel sits in grid cell (0,0), so which one is seen depends only on which is shown.
kvex_frmExport::kvex_frmExport(QWidget* owner, ExportContext context) : QDialog(owner), c_(std::move(context)) {
  setObjectName("kvex_frmExport");
  setModal(true);
  dlgMIDI.Filter = "Midi Files|*.mid";
  dlgMIDI.DefaultExtension = "mid";
  dlgMIDI.MustExist = false;
  dlgMIDI.ConfirmOverwrite = true;
  cmdBMP.Filter = "Bitmap Files|*.BMP";
  cmdBMP.DefaultExtension = "BMP";
  cmdBMP.MustExist = false;
  cmdBMP.ConfirmOverwrite = true;
  cmdWAV.Filter = "Wave Files|*.WAV";
  cmdWAV.DefaultExtension = "WAV";
  cmdWAV.MustExist = false;
  cmdWAV.ConfirmOverwrite = true;

  auto* panels = new QGridLayout;
  for (std::size_t k = 0; k < picExport.size(); ++k) {
    picExport[k] = new QWidget(this);
    picExport[k]->setObjectName(QString("picExport_%1").arg(k));
    picExport[k]->setMouseTracking(true);
    // The window filters its panels' events so mouse moves over them reach eventFilter.
    picExport[k]->installEventFilter(this);
    picExport[k]->hide();
    panels->addWidget(picExport[k], 0, 0);
  }
  BuildPicturePanel();
  BuildWavePanel();
  BuildMidiPanel();
  // The recording overlay shares the same cell and is raised over the wave panel while a recording
  // runs.
  picRecordingWav = Named<QWidget>(this, "picRecordingWav");
  picRecordingWav->setAutoFillBackground(true);
  auto* recording = new QVBoxLayout(picRecordingWav);
  recording->addStretch(1);
  recording->addWidget(MakeLabel(Label1, 12, picRecordingWav), 0, Qt::AlignCenter);
  Command7 = Named<QPushButton>(picRecordingWav, "Command7");
  recording->addWidget(Command7, 0, Qt::AlignCenter);
  recording->addStretch(1);
  picRecordingWav->hide();
  panels->addWidget(picRecordingWav, 0, 0);
  (new QVBoxLayout(this))->addLayout(panels);

  // Polls every 100 ms for the end of playback during a wave export.
  tmrWav = new QTimer(this);
  tmrWav->setObjectName("tmrWav");
  tmrWav->setInterval(100);
  connect(tmrWav, &QTimer::timeout, this, [this] { tmrWav_Timer(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  ApplyDesignTexts(*this);
}

// A window destroyed without closing still unloads, so the capture is closed and the options
// stored.
kvex_frmExport::~kvex_frmExport() {
  if (!unloaded_) Form_Unload();
}

// The page-border box (picGFX2) and the size boxes (picGFX) share row 5; Option1 and Option2
// decide which one shows, and the panel starts on Option1 with picGFX hidden.
void kvex_frmExport::BuildPicturePanel() {
  QWidget* panel = picExport[0];
  Option1 = Named<QRadioButton>(panel, "Option1");
  Option2 = Named<QRadioButton>(panel, "Option2");
  Option1->setChecked(true);
  Text1 = Named<QLineEdit>(panel, "Text1");
  Text1->setReadOnly(true);
  Command1 = Named<QPushButton>(panel, "Command1");
  Command1->setText("...");
  picGFX2 = Named<QWidget>(panel, "picGFX2");
  chkPageBorder = Named<QCheckBox>(picGFX2, "chkPageBorder");
  chkPageBorder->setChecked(true);
  auto* border = new QVBoxLayout(picGFX2);
  border->addWidget(MakeLabel(Label1, 2, picGFX2));
  border->addWidget(chkPageBorder);
  border->addStretch(1);
  picGFX = Named<QWidget>(panel, "picGFX");
  vbPicWidth = ValueBox(picGFX, c_.Ask, "vbPicWidth");
  vbPicHeight = ValueBox(picGFX, c_.Ask, "vbPicHeight");
  vbPicWidth->ReadProperties(1000, 100, 600);
  vbPicHeight->ReadProperties(1000, 100, 600);
  auto* size = new QGridLayout(picGFX);
  size->addWidget(MakeLabel(Label1, 5, picGFX), 0, 0, 1, 2);
  size->addWidget(MakeLabel(Label1, 3, picGFX), 1, 0);
  size->addWidget(vbPicWidth, 1, 1);
  size->addWidget(MakeLabel(Label1, 4, picGFX), 2, 0);
  size->addWidget(vbPicHeight, 2, 1);
  picGFX->hide();
  cmdExportBitmap = Named<QPushButton>(panel, "cmdExportBitmap");
  cmdCancel = Named<QPushButton>(panel, "cmdCancel");

  auto* grid = new QGridLayout(panel);
  grid->addWidget(MakeLabel(Label1, 0, panel), 0, 0, 1, 3);
  grid->addWidget(Option1, 1, 0, 1, 3);
  grid->addWidget(Option2, 2, 0, 1, 3);
  grid->addWidget(MakeLabel(Label1, 1, panel), 3, 0, 1, 3);
  grid->addWidget(Text1, 4, 0, 1, 2);
  grid->addWidget(Command1, 4, 2);
  grid->addWidget(picGFX2, 5, 0, 1, 3);
  grid->addWidget(picGFX, 5, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdExportBitmap);
  buttons->addWidget(cmdCancel);
  grid->addLayout(buttons, 6, 0, 1, 3);

  // toggled fires for the button turning off as well, so only the one turning on acts.
  connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option1_Click();
  });
  connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option2_Click();
  });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(cmdExportBitmap, &QPushButton::clicked, this, [this] { cmdExportBitmap_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// Rate, bit depth and channel buttons sit in three groups, so each group is exclusive on its own.
void kvex_frmExport::BuildWavePanel() {
  QWidget* panel = picExport[1];
  Picture1 = Named<QWidget>(panel, "Picture1");
  optRate44100 = Option(Picture1, "optRate44100", "44100");
  optRate22050 = Option(Picture1, "optRate22050", "22050");
  optRate11025 = Option(Picture1, "optRate11025", "11025");
  optRate8000 = Option(Picture1, "optRate8000", "8000");
  optRate6000 = Option(Picture1, "optRate6000", "6000");
  auto* rates = new QVBoxLayout(Picture1);
  rates->addWidget(MakeLabel(Label1, 11, Picture1));
  for (QRadioButton* o : {optRate44100, optRate22050, optRate11025, optRate8000, optRate6000}) rates->addWidget(o);
  Picture2 = Named<QWidget>(panel, "Picture2");
  opt16bits = Option(Picture2, "opt16bits", "16-Bits");
  opt8bits = Option(Picture2, "opt8bits", "8-Bits");
  Picture3 = Named<QWidget>(panel, "Picture3");
  optStereo = Option(Picture3, "optStereo", "Stereo");
  optMono = Option(Picture3, "optMono", "Mono");
  auto* bits = new QVBoxLayout(Picture2);
  bits->addWidget(MakeLabel(Label1, 6, Picture2));
  bits->addWidget(opt16bits);
  bits->addWidget(opt8bits);
  auto* channels = new QVBoxLayout(Picture3);
  channels->addWidget(optStereo);
  channels->addWidget(optMono);
  // The design's choices; the stored options are selected over them when the window loads.
  optRate44100->setChecked(true);
  opt16bits->setChecked(true);
  optStereo->setChecked(true);
  wavFromBar = ValueBox(panel, c_.Ask, "wavFromBar");
  wavToBar = ValueBox(panel, c_.Ask, "wavToBar");
  Text2 = Named<QLineEdit>(panel, "Text2");
  Text2->setReadOnly(true);
  Command4 = Named<QPushButton>(panel, "Command4");
  Command4->setText("...");
  Command2 = Named<QPushButton>(panel, "Command2");
  Command3 = Named<QPushButton>(panel, "Command3");

  auto* record = new QGridLayout;
  record->addWidget(MakeLabel(Label1, 7, panel), 0, 0, 1, 2);
  record->addWidget(MakeLabel(Label1, 8, panel), 1, 0);
  record->addWidget(wavFromBar, 1, 1);
  record->addWidget(MakeLabel(Label1, 9, panel), 2, 0);
  record->addWidget(wavToBar, 2, 1);
  auto* grid = new QGridLayout(panel);
  grid->addWidget(Picture1, 0, 0, 2, 1);
  grid->addWidget(Picture2, 0, 1);
  grid->addWidget(Picture3, 1, 1);
  grid->addLayout(record, 0, 2, 2, 1);
  grid->addWidget(MakeLabel(Label1, 10, panel), 2, 0, 1, 3);
  auto* file = new QHBoxLayout;
  file->addWidget(Text2, 1);
  file->addWidget(Command4);
  grid->addLayout(file, 3, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command2);
  buttons->addWidget(Command3);
  grid->addLayout(buttons, 4, 0, 1, 3);

  // Each button writes its number into wave_ when it turns on, so wave_ follows the user's picks
  // and is what Form_Unload stores.
  const std::pair<QRadioButton*, std::int32_t> rateOptions[] = {
      {optRate44100, 44100}, {optRate22050, 22050}, {optRate11025, 11025}, {optRate8000, 8000}, {optRate6000, 6000}};
  for (const auto& [option, rate] : rateOptions) {
    connect(option, &QRadioButton::toggled, this, [this, rate](bool on) {
      if (on) wave_.SampleRate = rate;
    });
  }
  const std::pair<QRadioButton*, std::int16_t> bitOptions[] = {{opt16bits, 16}, {opt8bits, 8}};
  for (const auto& [option, value] : bitOptions) {
    connect(option, &QRadioButton::toggled, this, [this, value](bool on) {
      if (on) wave_.BitsPerSample = value;
    });
  }
  const std::pair<QRadioButton*, std::int16_t> channelOptions[] = {{optStereo, 2}, {optMono, 1}};
  for (const auto& [option, value] : channelOptions) {
    connect(option, &QRadioButton::toggled, this, [this, value](bool on) {
      if (on) wave_.ChannelCount = value;
    });
  }
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

// Command5 is the default button, so Enter in this panel exports.
void kvex_frmExport::BuildMidiPanel() {
  QWidget* panel = picExport[2];
  Text4 = Named<QLineEdit>(panel, "Text4");
  Text4->setReadOnly(true);
  Command8 = Named<QPushButton>(panel, "Command8");
  Command8->setText("...");
  Command5 = Named<QPushButton>(panel, "Command5");
  Command5->setDefault(true);
  Command6 = Named<QPushButton>(panel, "Command6");
  auto* grid = new QGridLayout(panel);
  grid->addWidget(MakeLabel(Label1, 18, panel), 0, 0, 1, 2);
  grid->addWidget(Text4, 1, 0);
  grid->addWidget(Command8, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command5);
  buttons->addWidget(Command6);
  grid->addLayout(buttons, 2, 0, 1, 2);
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
}

// The bar boxes allow up to one past the cursor track's bar count: a track of 8 bars gives a
// maximum of 9. With no edit state or a cursor outside the tracks, the maximum is 1.
void kvex_frmExport::Form_Load() {
  LoadLanguage(*this);
  const Document& doc = c_.Doc;
  int bars = 1;
  if (c_.Edit != nullptr && c_.Edit->CursorTrack >= 0 &&
      static_cast<std::size_t>(c_.Edit->CursorTrack) < doc.Tracks.size()) {
    bars = NumberOfBars(doc, c_.Edit->CursorTrack) + 1;
  }
  // Both values are set while the lower limit is 0; the limit of 1 is applied after.
  for (valBox* box : {wavFromBar, wavToBar}) {
    box->SetMin(0);
    box->SetMax(static_cast<std::int16_t>(std::min(bars, 32767)));
  }
  wavFromBar->SetValue(1);
  // To starts at the document's bar count, capped at the int16 range.
  wavToBar->SetValue(static_cast<std::int16_t>(std::min<std::size_t>(doc.BarInfos.size(), 32767)));
  for (valBox* box : {wavFromBar, wavToBar}) box->SetMin(1);
  // With no store, wave_ keeps the values it already has; SelectWaveOptions then checks the
  // matching buttons, whose handlers write the same values back.
  if (c_.Store != nullptr) wave_ = ReadWaveOptions(*c_.Store);
  SelectWaveOptions();
}

void kvex_frmExport::SelectWaveOptions() {
  const std::pair<QRadioButton*, std::int32_t> rates[] = {
      {optRate44100, 44100}, {optRate22050, 22050}, {optRate11025, 11025}, {optRate8000, 8000}, {optRate6000, 6000}};
  // A stored number that no option offers selects none: the variable keeps it.
  for (const auto& [option, rate] : rates) {
    // Checking one button of a group unchecks the others, so at most one rate stays selected.
    if (rate == wave_.SampleRate) option->setChecked(true);
  }
  if (wave_.BitsPerSample == 8) opt8bits->setChecked(true);
  if (wave_.BitsPerSample == 16) opt16bits->setChecked(true);
  if (wave_.ChannelCount == 2) optStereo->setChecked(true);
  if (wave_.ChannelCount == 1) optMono->setChecked(true);
}

// unloaded_ is set first so that closeEvent, done and the destructor do not unload a second time.
void kvex_frmExport::Form_Unload() {
  unloaded_ = true;
  tmrWav->stop();
  WaveClose();
  if (c_.Store != nullptr) WriteWaveOptions(*c_.Store, wave_);
}

void kvex_frmExport::closeEvent(QCloseEvent* event) {
  if (!unloaded_) Form_Unload();
  QDialog::closeEvent(event);
}

// close() sends a close event; since unloaded_ is already true, closeEvent does not unload again.
void kvex_frmExport::done(int result) {
  if (!unloaded_) Form_Unload();
  QDialog::done(result);
  // Closing unloads the window; the next opening loads it afresh.
  close();
}

// A mouse move over any panel clears the highlights of both size boxes; the event still goes on to
// the dialog's own handling.
bool kvex_frmExport::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    for (QWidget* panel : picExport) {
      if (watched == panel) {
        vbPicWidth->ResetHighlights();
        vbPicHeight->ResetHighlights();
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Kind 0 is pictures, 1 wave and 2 MIDI. Any other number leaves every panel hidden and the title
// unchanged.
void kvex_frmExport::Prepare4Export(int Kind) {
  for (QWidget* panel : picExport) panel->hide();
  const std::string* captions[3] = {&str_BMPExport, &str_WAVExport, &str_MIDExport};
  if (Kind < 0 || Kind > 2) return;
  setWindowTitle(QString::fromStdString(*captions[Kind]));
  picExport[static_cast<std::size_t>(Kind)]->show();
}

// ---- MIDI ----

void kvex_frmExport::SetMidiFileName(const std::string& FileName) { dlgMIDI.FileName = FileName; }

// Asks for a name and exports at once; the window closes whether or not a name was chosen.
void kvex_frmExport::MIDIExport() {
  const std::optional<std::string> chosen = c_.Ask.saveFile(dlgMIDI);
  if (chosen) {
    dlgMIDI.FileName = *chosen;
    Text4->setText(QString::fromStdString(*chosen));
    Command5_Click();
  }
  close();
}

// Text4 is only checked for being non-empty; the file written is the one named in dlgMIDI.
void kvex_frmExport::Command5_Click() {
  if (!HasDestination(Text4)) return;
  MakeMIDIFile(dlgMIDI.FileName);
}

// The settings come from the callback, or defaults when none is given; a failure is shown with the
// file name and the reason.
bool kvex_frmExport::MakeMIDIFile(const std::string& FileName) {
  const MidiExportSettings settings = c_.MidiSettings ? c_.MidiSettings() : MidiExportSettings{};
  const std::string failure = fl::MakeMIDIFile(c_.Doc, settings, FileName);
  if (failure.empty()) return true;
  c_.Ask.message(str_CantSave1 + FileName + str_CantSave2 + "\n" + failure, str_Error, PromptButtons::OK,
                 PromptIcon::Critical);
  return false;
}

void kvex_frmExport::Command6_Click() { close(); }

// ---- pictures ----

void kvex_frmExport::Option1_Click() {
  picGFX2->show();
  picGFX->hide();
}

void kvex_frmExport::Option2_Click() {
  picGFX->show();
  picGFX2->hide();
}

// The question opens on the box's current text; if the prompter throws, the box keeps its text.
void kvex_frmExport::BrowseInto(FileQuestion& question, QLineEdit* box) {
  question.FileName = box->text().toStdString();
  std::optional<std::string> chosen;
  try {
    chosen = c_.Ask.saveFile(question);
  } catch (const std::exception&) {
    // The name stays as it was.
  }
  if (chosen) box->setText(QString::fromStdString(*chosen));
}

// An empty destination box is reported and stops the export.
bool kvex_frmExport::HasDestination(const QLineEdit* box) {
  if (!box->text().isEmpty()) return true;
  c_.Ask.message(str_PleaseSelectDestFile, str_Error, PromptButtons::OK, PromptIcon::Information);
  return false;
}

void kvex_frmExport::Command1_Click() { BrowseInto(cmdBMP, Text1); }

void kvex_frmExport::cmdCancel_Click() { close(); }

// Needs a destination and edit state. The cursor string is held at -1 during the export and
// restored after, and the main window is hidden while a progress window shows.
void kvex_frmExport::cmdExportBitmap_Click() {
  if (!HasDestination(Text1) || c_.Edit == nullptr) return;
  EditState& edit = *c_.Edit;
  const std::int16_t savedString = edit.CursorString;
  edit.CursorString = -1;
  hide();
  if (c_.ShowMainWindow) c_.ShowMainWindow(false);
  kvex_frmProgress progress(parentWidget());
  progress.Form_Load();
  progress.show();
  progress.repaint();

  // The destination text is used as the folder the pictures go into.
  const std::filesystem::path folder = Text1->text().toStdString();
  ImagePictureSink sink(&progress);
  PictureExportResult result;
  try {
    const PrintFrame frame = c_.Frame ? c_.Frame() : PrintFrame{};
    // Option1 exports pages, with or without their border; Option2 exports bars at the width and
    // height in the value boxes.
    result = Option1->isChecked()
                 ? ExportPagePictures(c_.Doc, edit, edit.CursorTrack, frame, chkPageBorder->isChecked(), folder, sink)
                 : ExportBarPictures(c_.Doc, edit, edit.CursorTrack, frame, vbPicWidth->Value(), vbPicHeight->Value(),
                                     folder, sink);
  } catch (const std::exception& e) {
    // A thrown failure is reported in the same way as a returned one.
    result.Failure = e.what();
  }
  if (!result.ok()) {
    c_.Ask.message(str_CantSave1 + folder.string() + str_CantSave2 + "\n" + result.Failure, str_Error,
                   PromptButtons::OK, PromptIcon::Critical);
  }

  edit.CursorString = savedString;
  progress.hide();
  if (c_.ShowMainWindow) c_.ShowMainWindow(true);
  // The edit state is marked for relayout after the export.
  edit.RelayoutNeeded = 1;
  if (c_.AfterPictureExport) c_.AfterPictureExport();
  close();
}

// ---- wave audio ----

void kvex_frmExport::Command4_Click() { BrowseInto(cmdWAV, Text2); }

void kvex_frmExport::Command3_Click() { close(); }

// The boxes count bars from 1 and PlayTab from 0: From 3 to 5 plays 2 to 4. From equal to To is
// allowed; From past To is refused.
void kvex_frmExport::Command2_Click() {
  if (!HasDestination(Text2)) return;
  const std::int16_t from = wavFromBar->Value(), to = wavToBar->Value();
  if (from > to) {
    c_.Ask.message(str_ToBarMustBeLess, str_Error, PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  // The wave panel stays disabled under the overlay until Command7 or the close of the window.
  picExport[1]->setEnabled(false);
  WaveReset();
  picRecordingWav->show();
  picRecordingWav->raise();
  sequencerFile_.clear();
  recordingSaved_ = false;
  WaveSet();
  WaveRecord();
  tmrWav->start();
  if (c_.PlayTab) c_.PlayTab(static_cast<std::int16_t>(from - 1), static_cast<std::int16_t>(to - 1));
}

// The stop button: once playback stops, the next timer tick finds nothing playing and saves the
// recording.
void kvex_frmExport::Command7_Click() {
  picRecordingWav->hide();
  picExport[1]->setEnabled(true);
  if (c_.StopTab) c_.StopTab();
}

// The folder comes from the callback, or DataFolder without one; process 4242 gets
// fltempwav-4242.tmp.
std::filesystem::path kvex_frmExport::TempWaveFile() const {
  const std::filesystem::path folder = c_.TempFolder ? c_.TempFolder() : DataFolder();
  // Of this run's own: two copies of the program never share it.
  return folder / ("fltempwav-" + std::to_string(::getpid()) + ".tmp");
}

void kvex_frmExport::tmrWav_Timer() {
  // Still playing: wait for the next tick. With no Playing callback, the first tick, after 100 ms,
  // ends the recording.
  if (c_.Playing && c_.Playing()) return;
  // Off before anything else: the messages below wait for the user, and a tick meanwhile would save
  // the recording again and stack message on message.
  tmrWav->stop();
  WaveStop();
  const bool saved = WaveSaveAs(TempWaveFile().string());
  recordingSaved_ = saved;
  // A recording that did not reach its file is reported as such, never as saved.
  if (saved) {
    c_.Ask.message(str_RecordingSaved + " " + Text2->text().toStdString(), str_Done, PromptButtons::OK,
                   PromptIcon::Information);
  }
  close();
}

void kvex_frmExport::WaveReset() {
  if (c_.Capture == nullptr) return;
  c_.Capture->CloseAll();
  c_.Capture->OpenNew();
}

void kvex_frmExport::WaveSet() {
  if (c_.Capture == nullptr) return;
  c_.Capture->SeekToStart();
  c_.Capture->SetFormat(wave_.Format());
}

void kvex_frmExport::WaveRecord() {
  // No sequencer file is ever named to play alongside: the capture records the program's own playback.
  if (c_.Capture != nullptr) c_.Capture->Record();
}

void kvex_frmExport::WaveStop() {
  if (c_.Capture != nullptr) c_.Capture->Stop();
}

void kvex_frmExport::WaveClose() {
  if (c_.Capture != nullptr) c_.Capture->Close();
}

// Removes any old temporary file, saves the capture into it, copies that over the destination in
// Text2, then removes the temporary file whether or not the copy worked. Each stage reports its
// own failure with its own file name.
bool kvex_frmExport::WaveSaveAs(const std::string& FileName) {
  std::error_code ec;
  std::filesystem::remove(FileName, ec);
  std::string failure = c_.Capture != nullptr ? c_.Capture->Save(FileName) : "there is no capture device";
  if (!failure.empty()) {
    c_.Ask.message(str_ErrorInWavExport + FileName + "\n" + failure, str_Error, PromptButtons::OK,
                   PromptIcon::Critical);
    return false;
  }
  const std::string destination = Text2->text().toStdString();
  failure = CopyFileOver(FileName, destination);
  std::filesystem::remove(FileName, ec);
  if (!failure.empty()) {
    c_.Ask.message(str_ErrorInWavExport + destination + "\n" + failure, str_Error, PromptButtons::OK,
                   PromptIcon::Critical);
    return false;
  }
  return true;
}

// Milliseconds recorded; 0 without a capture device.
std::int64_t kvex_frmExport::WavePosition() const { return c_.Capture != nullptr ? c_.Capture->PositionMs() : 0; }

// The capture's mode after a fixed prefix, or "not ready" without a device.
std::string kvex_frmExport::WaveStatus() const {
  return "FL4.Recording=" + (c_.Capture != nullptr ? c_.Capture->Mode() : std::string("not ready"));
}

// Bytes are derived from time: 1500 ms at 176400 bytes per second gives floor(1500 × 176400 /
// 1000) = 264600.
std::string kvex_frmExport::WaveStatistics() const {
  const WaveFormat format = c_.Capture != nullptr ? c_.Capture->Format() : WaveFormat{};
  const double ms = static_cast<double>(WavePosition());
  return WaveStatisticsText(ms, std::floor(ms * format.BytesPerSecond() / 1000.0), format.Channels,
                            format.BitsPerSample, format.SampleRate);
}

}  // namespace fl
