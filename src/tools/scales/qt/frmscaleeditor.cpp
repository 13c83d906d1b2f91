/*
 * Builds and runs the scale editor dialog. The constructor makes the widgets and layouts, wires
 * each control to its *_Click handler, and creates the two timers and the ScalePracticePlayer that
 * they drive. A scale's state lives in Cells and in the widgets. Chart() and Contents() gather
 * that state for drawing and saving, and nearly every edit ends in DrawTheScale. Play and Stop
 * toggle on playing_, which disables the edit controls while the player runs. Every close passes
 * through done, which stops the player and has the host repopulate its scale list.
 */
#include "tools/scales/qt/frmscaleeditor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "common/numbertext.h"
#include "language/qt/languageloader.h"
#include "tools/scales/stringnotes.h"
#include "tools/tuner/qt/frmtuningloader.h"

namespace fl {

namespace {

// Conversions between std::string and QString through Qt's UTF-8 conversions.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

constexpr Colour kPlayingDot = 0x0000FF;  // red
// Twelve key names from E in semitone steps; cmbKey's index into this order is the KeyIndex used
// for the chart and the run.
constexpr const char* kKeyItems[12] = {"E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#"};

// The list is parented, so Qt deletes it with its parent; the constructor connects its handlers
// only after this, so the starting selection raises none.
QComboBox* MakeList(QWidget* parent, const char* name, std::initializer_list<const char*> items, int index) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  for (const char* item : items) list->addItem(item);
  list->setCurrentIndex(index);
  return list;
}

QLineEdit* MakeBox(QWidget* parent, const char* name, const char* text, int maxLength) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(name);
  box->setMaxLength(maxLength);
  return box;
}

constexpr int kNameLength = 30;
constexpr int kKeywordsLength = 100;

// A box's limit holds back typing only: a name or keywords longer than that, read from a file, are
// shown, saved and deleted whole.
void SetWholeText(QLineEdit* box, const QString& text, int limit) {
  // QLineEdit::setText cuts text to the maximum length, so a 45-character name from a file raises
  // the limit to 45 before it is set.
  box->setMaxLength(std::max(limit, static_cast<int>(text.size())));
  box->setText(text);
}

// An index of -1 or past the end leaves the selection as it is, where setCurrentIndex(-1) would
// clear it.
void SelectIfListed(QComboBox* list, int index) {
  if (index >= 0 && index < list->count()) list->setCurrentIndex(index);
}

}  // namespace

frmScaleEditor::frmScaleEditor(QWidget* owner, ToolWindowHost& host, const frmScaleManagerMessages& managerTexts,
                               std::function<void()> refreshManager)
    : QDialog(owner), host_(host), managerTexts_(managerTexts), refreshManager_(std::move(refreshManager)) {
  setObjectName("frmScaleEditor");
  setModal(true);
  // Thirteen labels, addressed below by index; those named in the rows table and label 9 are moved
  // into Frame3.
  for (int i = 0; i < 13; ++i) {
    lblMisc[static_cast<std::size_t>(i)] = new QLabel(this);
    lblMisc[static_cast<std::size_t>(i)]->setObjectName(QString("lblMisc_%1").arg(i));
  }

  // The chart.
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  picScale = new PictureBox(Frame1);
  picScale->setObjectName("picScale");
  picScale->setFixedSize(217, 129);
  picScale->canvas().SetBackColor(0xFFFFFF);
  picScale->setCursor(Qt::PointingHandCursor);
  // Mouse presses on the chart are taken in eventFilter and passed to picScale_MouseDown.
  picScale->installEventFilter(this);
  Command2 = new QPushButton(Frame1);
  Command2->setObjectName("Command2");
  auto* chart = new QVBoxLayout(Frame1);
  chart->addWidget(lblMisc[10]);
  chart->addWidget(picScale);
  chart->addWidget(Command2, 0, Qt::AlignRight);
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

  // Name, keywords, strings.
  txtName = MakeBox(this, "txtName", "New Scale", kNameLength);
  txtKeywords = MakeBox(this, "txtKeywords", "New Scale", kKeywordsLength);
  // Index 2 means six strings, since Strings() adds 4 to the index.
  cmbStrings = MakeList(this, "cmbStrings", {"4", "5", "6", "7"}, 2);
  connect(cmbStrings, &QComboBox::currentIndexChanged, this, [this] { cmbStrings_Click(); });

  // The tuning.
  Frame2 = new QGroupBox(this);
  Frame2->setObjectName("Frame2");
  auto* tuning = new QGridLayout(Frame2);
  // One list per possible string (up to seven), each set to the standard note before its handler
  // is connected; the captured i tells cmbTuning_Click which string changed.
  for (int i = 0; i < 7; ++i) {
    auto* list = new QComboBox(Frame2);
    list->setObjectName(QString("cmbTuning_%1").arg(i));
    for (const std::string& name : TuningNoteNames(i + 1)) list->addItem(Q(name));
    list->setCurrentIndex(kStandardNoteIndex);
    connect(list, &QComboBox::currentIndexChanged, this, [this, i] { cmbTuning_Click(i); });
    cmbTuning[static_cast<std::size_t>(i)] = list;
    tuning->addWidget(list, i, 0);
  }
  cmdLoadTuning = new QPushButton(Frame2);
  cmdLoadTuning->setObjectName("cmdLoadTuning");
  tuning->addWidget(cmdLoadTuning, 7, 0);
  connect(cmdLoadTuning, &QPushButton::clicked, this, [this] { cmdLoadTuning_Click(); });

  // Play Along.
  Frame3 = new QGroupBox(this);
  Frame3->setObjectName("Frame3");
  cmbPresets = MakeList(Frame3, "cmbPresets", {"(custom)", "Easy Play Mode ", "Medium Play Mode ", "Hard Play Mode", "Expert Play Mode"}, 1);
  txtStartRate = MakeBox(Frame3, "txtStartRate", "100", 4);
  txtFinalRate = MakeBox(Frame3, "txtFinalRate", "300", 4);
  txtIncrease = MakeBox(Frame3, "txtIncrease", "5", 2);
  txtIncreaseFreq = MakeBox(Frame3, "txtIncreaseFreq", "4", 2);
  cmbTiming = MakeList(Frame3, "cmbTiming", {"None", "4:4 (Short)", "4:4 (Long)"}, 0);
  cmbPattern = MakeList(Frame3, "cmbPattern", {"Down", "Up"}, 1);
  cmbKey = new QComboBox(Frame3);
  cmbKey->setObjectName("cmbKey");
  for (const char* key : kKeyItems) cmbKey->addItem(key);
  chkOctave = new QCheckBox(Frame3);
  chkOctave->setObjectName("chkOctave");
  // The filter lets eventFilter see key presses in the rate boxes.
  for (QLineEdit* box : {txtStartRate, txtFinalRate, txtIncrease, txtIncreaseFreq}) box->installEventFilter(this);
  connect(cmbPresets, &QComboBox::currentIndexChanged, this, [this] { cmbPresets_Click(); });
  connect(cmbTiming, &QComboBox::currentIndexChanged, this, [this] { cmbTiming_Click(); });
  // These two handlers only put back a selection when the list has been emptied to -1.
  connect(cmbPattern, &QComboBox::currentIndexChanged, this, [this] {
    if (cmbPattern->currentIndex() < 0) SelectIfListed(cmbPattern, 0);
  });
  connect(cmbKey, &QComboBox::currentIndexChanged, this, [this] {
    if (cmbKey->currentIndex() < 0) SelectIfListed(cmbKey, 0);
  });
  connect(chkOctave, &QCheckBox::toggled, this, [this] { chkOctave_Click(); });
  auto* play = new QGridLayout(Frame3);
  // Each pair is a label index and its control, placed one pair per grid row in this order.
  const std::pair<int, QWidget*> rows[] = {{12, cmbPresets}, {5, txtStartRate}, {8, txtFinalRate}, {6, txtIncrease},
                                           {7, txtIncreaseFreq}, {3, cmbTiming}, {4, cmbPattern}, {11, cmbKey}};
  int r = 0;
  for (const auto& [label, control] : rows) {
    lblMisc[static_cast<std::size_t>(label)]->setParent(Frame3);
    play->addWidget(lblMisc[static_cast<std::size_t>(label)], r, 0);
    play->addWidget(control, r, 1);
    ++r;
  }
  // The checkbox takes the row after the last pair.
  play->addWidget(chkOctave, r, 1);
  lblMisc[9]->setParent(Frame3);
  // Row 1 is txtStartRate's row, so this label sits to the right of that box.
  play->addWidget(lblMisc[9], 1, 2);  // "scale(s)"

  Command3 = new QPushButton(this);
  Command3->setObjectName("Command3");
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  Command4 = new QPushButton(this);
  Command4->setObjectName("Command4");
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command5 = new QPushButton(this);
  Command5->setObjectName("Command5");
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });

  auto* fields = new QGridLayout;
  fields->addWidget(lblMisc[0], 0, 0);
  fields->addWidget(txtName, 0, 1);
  fields->addWidget(lblMisc[2], 1, 0);
  fields->addWidget(txtKeywords, 1, 1);
  fields->addWidget(lblMisc[1], 2, 0);
  fields->addWidget(cmbStrings, 2, 1);
  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addWidget(Frame1);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left);
  middle->addWidget(Frame2);
  middle->addWidget(Frame3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command3);
  buttons->addStretch();
  buttons->addWidget(Command4);
  buttons->addWidget(Command1);
  buttons->addWidget(Command5);
  auto* top = new QVBoxLayout(this);
  top->addLayout(middle);
  top->addLayout(buttons);

  // The timers come first because the player takes references to them; the lambdas read player_
  // only when a timer fires, after construction.
  tmrPlay_ = std::make_unique<HiPreToolTimer>(this, "tmrPlay", [this] { player_->tmrPlay_Timer(); });
  tmrWait_ = std::make_unique<HiPreToolTimer>(this, "tmrWait", [this] { player_->tmrWait_Timer(); });
  // The player sends MIDI through the host and reaches this dialog through PracticeWindow, which
  // calls ShowPlayingNote.
  player_ = std::make_unique<ScalePracticePlayer>(
      *tmrPlay_, *tmrWait_, [&host](const std::function<void(MidiOut&)>& send) { host.SendMidi(send); },
      static_cast<PracticeWindow&>(*this), host.ScaleReverb(), host.OutputProgram());
  ApplyDesignTexts(*this);
}

// player_ is declared after the timers and so is destroyed first; stopping both timers here keeps
// them from calling into it once it is gone.
frmScaleEditor::~frmScaleEditor() {
  tmrPlay_->SetEnabled(false);
  tmrWait_->SetEnabled(false);
}

void frmScaleEditor::Form_Load() {
  LoadLanguage(*this);
  SelectIfListed(cmbKey, 0);
  SelectIfListed(cmbTiming, 0);
  SelectIfListed(cmbPattern, 0);
  SelectIfListed(cmbPresets, 0);
  // The caption is reset to Play here; playing_, not the caption, tells which state the button is
  // in.
  Command3->setText(Q(str_Play));
}

void frmScaleEditor::FillFrom(const ScaleEditorFill& fill) {
  SetWholeText(txtName, Q(fill.Scale.Name), kNameLength);
  // When the count changes, this raises cmbStrings_Click, which redraws with the old Cells; the
  // redraw after Cells is set below shows the loaded ones.
  cmbStrings->setCurrentIndex(fill.Scale.StringsIndex);
  // Selecting the count already selected raises no change: the lists follow it here too.
  EnableTuningLists();
  std::string unlisted;
  // Only the strings in use are checked; the later lists keep their selection.
  for (int s = 0; s < Strings(); ++s) {
    QComboBox* list = cmbTuning[static_cast<std::size_t>(s)];
    const std::string& tuning = fill.Scale.TuningTexts[static_cast<std::size_t>(s)];
    const int index = list->findText(Q(tuning));
    list->setCurrentIndex(index >= 0 ? index : kStandardNoteIndex);
    // Collects text such as: string 2 ("X"), string 5 ("Y"), for the notice below.
    if (index < 0) unlisted += (unlisted.empty() ? "" : ", ") + std::string("string ") + std::to_string(s + 1) + " (\"" + tuning + "\")";
  }
  chkOctave->setChecked(fill.OctaveUp);
  SelectIfListed(cmbKey, fill.KeyIndex);
  Cells = fill.Scale.Cells;
  SetWholeText(txtKeywords, Q(fill.Scale.KeyWords), kKeywordsLength);
  DrawTheScale(false);
  // A tuning the lists do not offer is shown as the standard one; the user learns it before a save
  // could write it so.
  if (!unlisted.empty()) {
    host_.Ask().message("The tuning of " + unlisted + " is not one the lists offer; the editor shows the standard tuning there, and saving the scale keeps what the lists show.",
                        str_Error, PromptButtons::OK, PromptIcon::Information);
  }
}

void frmScaleEditor::PrepareNew(const std::string& Name) {
  SetWholeText(txtName, Q(Name), kNameLength);
  txtKeywords->clear();
  cmbStrings->setCurrentIndex(2);
  EnableTuningLists();
  // Command2_Click clears Cells and draws; the next line draws the same chart again.
  Command2_Click();
  DrawTheScale(false);
}

// A list with no selection counts as six strings; indexes 0..3 give 4..7.
int frmScaleEditor::Strings() const { return (cmbStrings->currentIndex() < 0 ? 2 : cmbStrings->currentIndex()) + 4; }

EditorChart frmScaleEditor::Chart() const {
  EditorChart chart;
  chart.Cells = Cells;
  chart.Strings = Strings();
  for (int s = 0; s < 7; ++s) chart.TuningTexts[static_cast<std::size_t>(s)] = S(cmbTuning[static_cast<std::size_t>(s)]->currentText());
  // A key list with no selection is drawn in the first key, E.
  chart.KeyIndex = std::max(0, cmbKey->currentIndex());
  chart.OctaveShift = OctaveShift;
  return chart;
}

EditorScale frmScaleEditor::Contents() const {
  EditorScale scale;
  scale.Name = S(txtName->text());
  scale.KeyWords = S(txtKeywords->text());
  // The raw index is stored, -1 included.
  scale.StringsIndex = cmbStrings->currentIndex();
  for (int s = 0; s < 7; ++s) scale.TuningTexts[static_cast<std::size_t>(s)] = S(cmbTuning[static_cast<std::size_t>(s)]->currentText());
  scale.Cells = Cells;
  return scale;
}

void frmScaleEditor::DrawTheScale(bool ShowRealFrets) {
  // The fl:: qualifier reaches the free drawing function; without it the call would resolve to
  // this member function.
  fl::DrawTheScale(picScale->canvas(), Chart(), ShowRealFrets);
  picScale->Refresh();
}

void frmScaleEditor::Command2_Click() {
  Cells = {};
  DrawTheScale(false);
}

void frmScaleEditor::picScale_MouseDown(double X, double Y) {
  // A click outside every cell changes nothing but still redraws.
  if (const std::optional<EditorCell> cell = EditorCellAt(X, Y, Strings())) {
    bool& c = Cell(cell->String, cell->Position);
    c = !c;
  }
  DrawTheScale(false);
}

void frmScaleEditor::cmbStrings_Click() {
  if (cmbStrings->currentIndex() < 0) SelectIfListed(cmbStrings, 0);
  EnableTuningLists();
  DrawTheScale(false);
}

void frmScaleEditor::EnableTuningLists() {
  const int n = Strings();
  // Lists from index n on are disabled, and those before it enabled.
  for (int i = 0; i < 7; ++i) cmbTuning[static_cast<std::size_t>(i)]->setEnabled(i < n);
}

void frmScaleEditor::cmbTuning_Click(int Index) {
  QComboBox* list = cmbTuning[static_cast<std::size_t>(Index)];
  // A list emptied to -1 goes back to the standard note.
  if (list->currentIndex() < 0) list->setCurrentIndex(kStandardNoteIndex);
  DrawTheScale(false);
}

// Chart() and Command3_Click read OctaveShift: 12 when checked, 0 otherwise.
void frmScaleEditor::chkOctave_Click() { OctaveShift = chkOctave->isChecked() ? 12 : 0; }

void frmScaleEditor::Command4_Click() {
  EditorScale scale = Contents();
  const bool saved = SaveEditorScale(host_.Ask(), *this, managerTexts_, scale);
  // SaveEditorScale may change StringsIndex; the list follows it whether or not the save went
  // through.
  if (scale.StringsIndex != cmbStrings->currentIndex()) cmbStrings->setCurrentIndex(scale.StringsIndex);
  if (!saved) return;
  if (refreshManager_) refreshManager_();
  accept();
}

void frmScaleEditor::Command1_Click() {
  if (!DeleteEditorScale(host_.Ask(), *this, S(txtName->text()))) return;
  if (refreshManager_) refreshManager_();
  accept();
}

// reject goes through done, so the player is stopped here too.
void frmScaleEditor::Command5_Click() { reject(); }

void frmScaleEditor::cmdLoadTuning_Click() {
  // The loader is set not for chords or tab before its Form_Load and runs modally over this
  // dialog.
  frmTuningLoader loader(this, host_.Ask());
  loader.ForChords = false;
  loader.ForTab = false;
  loader.Form_Load();
  host_.RunModal(loader);
}

void frmScaleEditor::cmbPresets_Click() {
  if (cmbPresets->currentIndex() < 0) SelectIfListed(cmbPresets, 0);
  const std::optional<PlayPreset> preset = PresetOf(cmbPresets->currentIndex());
  // When PresetOf gives nothing, the boxes keep their texts.
  if (!preset) return;
  // setText raises no key press, so filling the boxes from a preset does not switch back to
  // (custom).
  txtStartRate->setText(QString::number(preset->StartRate));
  txtFinalRate->setText(QString::number(preset->FinalRate));
  txtIncrease->setText(QString::number(preset->Increase));
  txtIncreaseFreq->setText(QString::number(preset->IncreaseFrequency));
}

void frmScaleEditor::cmbTiming_Click() {
  if (cmbTiming->currentIndex() < 0) SelectIfListed(cmbTiming, 0);
  // Choosing a timing makes the play settings the user's own.
  SelectIfListed(cmbPresets, 0);
}

bool frmScaleEditor::eventFilter(QObject* watched, QEvent* event) {
  // Presses are only handled while the chart is enabled; Frame1 is disabled during play, which
  // disables the chart with it. Returning true keeps the press from going further.
  if (watched == picScale && event->type() == QEvent::MouseButtonPress && picScale->isEnabled()) {
    const auto* press = static_cast<QMouseEvent*>(event);
    picScale_MouseDown(press->position().x(), press->position().y());
    return true;
  }
  // Any key typed into a rate box makes the settings the user's own.
  if (event->type() == QEvent::KeyPress &&
      (watched == txtStartRate || watched == txtFinalRate || watched == txtIncrease || watched == txtIncreaseFreq)) {
    // The key is not consumed: the base filter still lets it type into the box.
    SelectIfListed(cmbPresets, 0);
  }
  return QDialog::eventFilter(watched, event);
}

void frmScaleEditor::Command3_Click() {
  // Whether the exercise runs is kept apart from the caption, which a language file may word the
  // same in both states.
  if (playing_) {
    player_->Stop();
    playing_ = false;
    Command3->setText(Q(str_Play));
    DrawTheScale(false);
    EnableEditControls(true);
    return;
  }
  PracticeSettings settings{S(txtStartRate->text()), S(txtFinalRate->text()), S(txtIncrease->text()),
                            S(txtIncreaseFreq->text()), cmbPattern->currentIndex(), cmbKey->currentIndex()};
  // Validation may rewrite the settings; the boxes and lists show the rewritten values even when
  // it fails.
  const bool ok = ValidatePlaySettings(host_.Ask(), *this, settings);
  txtStartRate->setText(Q(settings.StartRate));
  txtFinalRate->setText(Q(settings.FinalRate));
  txtIncrease->setText(Q(settings.Increase));
  txtIncreaseFreq->setText(Q(settings.IncreaseFreq));
  SelectIfListed(cmbPattern, settings.PatternIndex);
  SelectIfListed(cmbKey, settings.KeyIndex);
  if (!ok) return;
  PracticeRun run;
  run.Cells = Cells;
  run.Strings = Strings();
  run.TuningTexts = Chart().TuningTexts;
  run.KeyIndex = std::max(0, cmbKey->currentIndex());
  run.OctaveShift = OctaveShift;
  run.TimingIndex = std::max(0, cmbTiming->currentIndex());
  // A value that still does not parse falls back to the box's starting text: 100, 300, 5 or 4.
  run.StartRate = common::ParseNumber(settings.StartRate).value_or(100);
  run.FinalRate = common::ParseNumber(settings.FinalRate).value_or(300);
  run.Increase = common::ParseNumber(settings.Increase).value_or(5);
  run.IncreaseFreq = common::ParseNumber(settings.IncreaseFreq).value_or(4);
  // Index 1 is "Up" in the list built in the constructor.
  run.Ascending = cmbPattern->currentIndex() == 1;
  player_->Start(run);
  playing_ = true;
  Command3->setText(Q(str_Stop));
  EnableEditControls(false);
}

void frmScaleEditor::ShowPlayingNote(int string, int position) {
  DrawTheScale(true);
  // The chart is redrawn with real frets and the playing note is then dotted on top of it.
  DrawScaleDot(picScale->canvas(), EditorDotX(position), EditorDotY(string, Strings()), kPlayingDot, kPlayingDot);
  picScale->Refresh();
}

void frmScaleEditor::EnableEditControls(bool Enabled) {
  // Disabling a frame also disables every control inside it.
  for (QWidget* w : std::initializer_list<QWidget*>{cmbPresets, cmdLoadTuning, chkOctave, cmbTiming, Command4, Command1,
                                                    cmbStrings, txtKeywords, txtName, Command5, Frame1, Frame2, Frame3,
                                                    txtStartRate, txtIncrease, Command2, txtFinalRate, cmbPattern,
                                                    cmbKey, txtIncreaseFreq}) {
    w->setEnabled(Enabled);
  }
  for (QLabel* label : lblMisc) label->setEnabled(Enabled);
  for (QComboBox* list : cmbTuning) list->setEnabled(Enabled);
  if (!Enabled) return;
  if (cmbStrings->currentIndex() < 0) SelectIfListed(cmbStrings, 0);
  // On enabling again, the lists past the string count are disabled once more, as
  // EnableTuningLists leaves them.
  for (int i = Strings(); i < 7; ++i) cmbTuning[static_cast<std::size_t>(i)]->setEnabled(false);
}

void frmScaleEditor::Form_Unload() {
  // Stop is called whether or not the exercise is running.
  player_->Stop();
  playing_ = false;
  host_.PopulateScaleList();
}

// Accept, reject and every other close pass through done, so Form_Unload runs on each close.
void frmScaleEditor::done(int result) {
  Form_Unload();
  QDialog::done(result);
}

}  // namespace fl
