/*
 * A modal dialog for editing one chord shape. Its controls are a name, the string count, the
 * lowest fret, a barre flag, strum settings, and seven rows of open note, fret text and finger.
 * Each fret box checks its own edits and falls back to its own last accepted text; leaving a box
 * checks the whole chord's fret range. Save and Delete work on the chord folder, call the change
 * callback and then unload the dialog. Four timers sound the chord one string at a time, and every
 * note they start is kept in held_ so a stop or close ends only those notes.
 */
#include "tools/chords/qt/frmchordeditor.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

#include "common/helpers.h"
#include "common/midinotes.h"
#include "common/numbertext.h"
#include "language/qt/languageloader.h"
#include "playback/midicommands.h"
#include "tools/chords/chordfile.h"

namespace fl {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Gives the captions of lblMisc in order, so lblMisc[0] labels the name box and lblMisc[5] labels
// the wait box; its six entries match the six labels.
constexpr const char* kFieldLabels[6] = {"Name:", "Strings:", "Min. Fret:", "Stroke:", "Rate (npm):", "Wait (ms):"};

// The lists are never editable, so a current index of -1 can only mean nothing is chosen; the
// handlers below replace it with their default.
QComboBox* MakeList(QWidget* parent, const QString& name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setEditable(false);
  return list;
}

}  // namespace

frmChordEditor::frmChordEditor(QWidget* owner, ChordToolsHost& host, std::function<void()> onLibraryChanged)
    : QDialog(owner), host_(host), onLibraryChanged_(std::move(onLibraryChanged)) {
  setObjectName("frmChordEditor");
  setModal(true);
  QFont font("Tahoma");
  setFont(font);

  // Creates the labels before the frames, so that each frame's grid layout can take its labels
  // from lblMisc.
  for (std::size_t i = 0; i < lblMisc.size(); ++i) {
    lblMisc[i] = new QLabel(kFieldLabels[i], this);
    lblMisc[i]->setObjectName(QString("lblMisc_%1").arg(i));
  }
  txtName = new QLineEdit("New Chord", this);
  txtName->setObjectName("txtName");
  // Ten characters is only the limit for typing; the chord manager raises it when it loads a
  // longer stored name.
  txtName->setMaxLength(10);
  lblMisc[0]->setBuddy(txtName);

  fraProperties = new QGroupBox("Properties", this);
  fraProperties->setObjectName("fraProperties");
  cmbStrings = MakeList(fraProperties, "cmbStrings");
  for (const char* n : {"4", "5", "6", "7"}) cmbStrings->addItem(n);
  // Index 2 is the third entry, "6", so a new editor shows six strings.
  cmbStrings->setCurrentIndex(2);
  cmbMinFret = MakeList(fraProperties, "cmbMinFret");
  for (int f = 0; f < 20; ++f) cmbMinFret->addItem(QString::number(f));
  cmbMinFret->setCurrentIndex(0);
  chkBarre = new QCheckBox("Barre Chord", fraProperties);
  chkBarre->setObjectName("chkBarre");
  auto* properties = new QGridLayout(fraProperties);
  properties->addWidget(lblMisc[1], 0, 0);
  properties->addWidget(cmbStrings, 0, 1);
  properties->addWidget(lblMisc[2], 1, 0);
  properties->addWidget(cmbMinFret, 1, 1);
  properties->addWidget(chkBarre, 2, 0, 1, 2);

  fraPlayback = new QGroupBox("Playback", this);
  fraPlayback->setObjectName("fraPlayback");
  cmbPattern = MakeList(fraPlayback, "cmbPattern");
  cmbPattern->addItem("Down");
  cmbPattern->addItem("Up");
  cmbPattern->setCurrentIndex(0);
  txtRate = new QLineEdit("600", fraPlayback);
  txtRate->setObjectName("txtRate");
  txtRate->setMaxLength(3);
  txtWait = new QLineEdit("1000", fraPlayback);
  txtWait->setObjectName("txtWait");
  txtWait->setMaxLength(4);
  auto* playback = new QGridLayout(fraPlayback);
  playback->addWidget(lblMisc[3], 0, 0);
  playback->addWidget(cmbPattern, 0, 1);
  playback->addWidget(lblMisc[4], 1, 0);
  playback->addWidget(txtRate, 1, 1);
  playback->addWidget(lblMisc[5], 2, 0);
  playback->addWidget(txtWait, 2, 1);

  fraTuning = new QGroupBox("Tuning", this);
  fraTuning->setObjectName("fraTuning");
  fraTab = new QGroupBox("TAB", this);
  fraTab->setObjectName("fraTab");
  fraFingers = new QGroupBox("Fingers", this);
  fraFingers->setObjectName("fraFingers");
  auto* tuning = new QVBoxLayout(fraTuning);
  auto* tabs = new QVBoxLayout(fraTab);
  auto* fingers = new QVBoxLayout(fraFingers);
  for (int i = 0; i < 7; ++i) {
    const auto s = static_cast<std::size_t>(i);
    cmbTuning[s] = MakeList(fraTuning, QString("cmbTuning_%1").arg(i));
    const int standard = kStandardOpenNotes[s];
    // Each tuning list holds 25 pitches, from an octave below the string's standard open note to
    // an octave above. Index 12 is therefore the standard note itself.
    for (int p = standard - 12; p <= standard + 12; ++p) cmbTuning[s]->addItem(Q(PitchToTuningName(i + 1, p)));
    cmbTuning[s]->setCurrentIndex(12);
    tuning->addWidget(cmbTuning[s]);
    txtTab[s] = new QLineEdit("0", fraTab);
    txtTab[s]->setObjectName(QString("txtTab_%1").arg(i));
    txtTab[s]->setMaxLength(2);
    // The dialog watches each fret box so that eventFilter sees the box lose focus and can run the
    // chord range check.
    txtTab[s]->installEventFilter(this);
    tabs->addWidget(txtTab[s]);
    cmbFinger[s] = MakeList(fraFingers, QString("cmbFinger_%1").arg(i));
    for (const char* item : kFingerItems) cmbFinger[s]->addItem(item);
    // An index of -1 leaves the finger empty; Save later turns an empty finger on a used string
    // into entry 0.
    cmbFinger[s]->setCurrentIndex(-1);
    fingers->addWidget(cmbFinger[s]);
  }
  cmdLoadTuning = new QPushButton("Load", fraTuning);
  cmdLoadTuning->setObjectName("cmdLoadTuning");
  // The Load button is only usable when the host has a tuning loader; EnableEditing repeats this
  // check when editing is turned back on.
  cmdLoadTuning->setEnabled(host_.HasTuningLoader());
  tuning->addWidget(cmdLoadTuning);

  Command3 = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), "Play", this);
  Command3->setObjectName("Command3");
  Command4 = new QPushButton("Save", this);
  Command4->setObjectName("Command4");
  Command1 = new QPushButton("Delete", this);
  Command1->setObjectName("Command1");
  Command5 = new QPushButton("Cancel", this);
  Command5->setObjectName("Command5");
  // No button takes Enter as its default, so Enter in a fret box saves nothing.
  for (QPushButton* b : {Command3, Command4, Command1, Command5}) b->setAutoDefault(false);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(lblMisc[0]);
  nameRow->addWidget(txtName, 1);
  auto* leftColumn = new QVBoxLayout;
  leftColumn->addWidget(fraProperties);
  leftColumn->addWidget(fraPlayback);
  auto* frames = new QHBoxLayout;
  frames->addLayout(leftColumn);
  frames->addWidget(fraTuning);
  frames->addWidget(fraTab);
  frames->addWidget(fraFingers);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command3);
  buttons->addStretch();
  buttons->addWidget(Command4);
  buttons->addWidget(Command1);
  buttons->addWidget(Command5);
  auto* top = new QVBoxLayout(this);
  top->addLayout(nameRow);
  top->addLayout(frames);
  top->addLayout(buttons);

  tmrPlayUp = new ctlHiPreTimer(this);
  tmrPlayDown = new ctlHiPreTimer(this);
  tmrWait = new ctlHiPreTimer(this);
  tmrPlayOnce = new ctlHiPreTimer(this);
  // The same periodic, fine-resolution setup is given to all four timers. The strum intervals are
  // set from the rate and wait boxes when play starts; only the play-once timer gets a fixed
  // interval.
  for (ctlHiPreTimer* t : {tmrPlayUp, tmrPlayDown, tmrWait, tmrPlayOnce}) {
    t->SetPeriodic(true);
    t->SetResolution(ctlHiPreTimer::PeriodMin);
  }
  // The play-once strum steps from one string to the next every 90 ms.
  tmrPlayOnce->SetInterval(90);
  // Seven strings are shown; the design's six leave the seventh row disabled.
  cmbStrings_Click();

  // Each box's starting text becomes its last accepted text before the signals are connected, so a
  // rejected first edit can go back to "0".
  for (int i = 0; i < 7; ++i) {
    lastTab_[static_cast<std::size_t>(i)] = S(txtTab[static_cast<std::size_t>(i)]->text());
    connect(txtTab[static_cast<std::size_t>(i)], &QLineEdit::textChanged, this, [this, i] { txtTab_Change(i); });
  }
  // The lists are connected only after their starting indexes are set, so the setup does not run
  // the fret adjustment or the row enabling a second time.
  connect(cmbMinFret, &QComboBox::currentIndexChanged, this, [this] { cmbMinFret_Click(); });
  connect(cmbStrings, &QComboBox::currentIndexChanged, this, [this] { cmbStrings_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(cmdLoadTuning, &QPushButton::clicked, this, [this] { cmdLoadTuning_Click(); });
  connect(tmrPlayUp, &ctlHiPreTimer::Timer, this, [this] { tmrPlayUp_Timer(); });
  connect(tmrPlayDown, &ctlHiPreTimer::Timer, this, [this] { tmrPlayDown_Timer(); });
  connect(tmrWait, &ctlHiPreTimer::Timer, this, [this] { tmrWait_Timer(); });
  connect(tmrPlayOnce, &ctlHiPreTimer::Timer, this, [this] { tmrPlayOnce_Timer(); });
  ApplyDesignTexts(*this);
}

frmChordEditor::~frmChordEditor() {
  // The timers stop with the window; the notes they started go on sounding.
  for (ctlHiPreTimer* t : {tmrPlayUp, tmrPlayDown, tmrWait, tmrPlayOnce}) t->SetEnabled(false);
}

void frmChordEditor::Form_Load() { LoadLanguage(*this); }

int frmChordEditor::StringCount() const {
  // Maps list index 0 to 3 onto 4 to 7 strings. An empty choice (-1) is read as index 2, which
  // gives six strings.
  return (cmbStrings->currentIndex() < 0 ? 2 : cmbStrings->currentIndex()) + 4;
}

void frmChordEditor::Information(const std::string& text) {
  host_.Ask().message(text, str_Error, PromptButtons::OK, PromptIcon::Information);
}

bool frmChordEditor::Question(const std::string& text) {
  return host_.Ask().message(text, str_ConfirmationRequired, PromptButtons::YesNo, PromptIcon::Question) ==
         PromptAnswer::Yes;
}

// ---- fret boxes ----

void frmChordEditor::txtTab_Change(int Index) {
  // Validation may rewrite the box, and that rewrite fires this handler again from inside. The two
  // lines after it therefore record whatever text the box finally holds.
  ValidateFretText(Index);
  currTab = S(txtTab[static_cast<std::size_t>(Index)]->text());
  lastTab_[static_cast<std::size_t>(Index)] = currTab;
}

void frmChordEditor::ValidateFretText(int Index) {
  // While cmbMinFret_Click rewrites the frets, the boxes take its texts without checks or
  // messages.
  if (AdjustingFrets_) return;
  QLineEdit* box = txtTab[static_cast<std::size_t>(Index)];
  const std::string text = S(box->text());
  const std::optional<std::string> kept = fl::ValidateFretText(text);
  if (!kept) {
    // The box goes back to what it held: another box's text would change another string's fret.
    Information(str_InvalidTab);
    box->setText(Q(lastTab_[static_cast<std::size_t>(Index)]));
    return;
  }
  // A changed but still acceptable text is put in the box. That raises textChanged again, and the
  // nested call checks the new text and records it.
  if (*kept != text) {
    box->setText(Q(*kept));
    return;
  }
  currTab = text;
}

void frmChordEditor::txtTab_LostFocus(int) { CheckChordRange(); }

void frmChordEditor::CheckChordRange() {
  // Before the range check, an empty string-count choice is turned into six strings.
  if (cmbStrings->currentIndex() < 0) cmbStrings->setCurrentIndex(2);
  const int n = StringCount();
  const std::string minText = S(cmbMinFret->currentText());
  // A lowest fret that does not read as a number counts as 0.
  const double m = common::ParseNumber(minText).value_or(0);
  std::array<std::string, 7> tabs;
  for (std::size_t i = 0; i < 7; ++i) tabs[i] = S(txtTab[i]->text());
  // fl::CheckChordRange returns false when nothing needs to be said. When it returns true, the
  // boxes take the texts it left in tabs, and then the message is shown.
  if (!fl::CheckChordRange(tabs, n, m, minText)) return;
  for (std::size_t i = 0; i < 7; ++i) {
    // Only boxes whose text differs are rewritten, so unchanged boxes raise no textChanged.
    if (S(txtTab[i]->text()) != tabs[i]) txtTab[i]->setText(Q(tabs[i]));
  }
  Information(str_InvalidChordRange);
}

bool frmChordEditor::eventFilter(QObject* watched, QEvent* event) {
  // A focus loss on any of the seven fret boxes runs the range check. Other widgets and events go
  // straight to the base filter, so the focus change itself still goes ahead.
  if (event->type() == QEvent::FocusOut) {
    for (int i = 0; i < 7; ++i) {
      if (watched == txtTab[static_cast<std::size_t>(i)]) txtTab_LostFocus(i);
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- lists ----

void frmChordEditor::cmbMinFret_Click() {
  // The flag stays set for the whole method, so the fret rewrites below skip validation. It is
  // cleared again on both ways out.
  AdjustingFrets_ = true;
  if (cmbMinFret->currentIndex() < 0) {
    // The blocker stops the correction from re-entering this handler.
    QSignalBlocker quiet(cmbMinFret);
    cmbMinFret->setCurrentIndex(0);
  }
  // The question is asked only when the dialog is visible. While the chord manager fills the
  // hidden editor, the frets are adjusted without asking. Answering No leaves the fret boxes as
  // they are.
  if (isVisible() && !Question(str_ChangeMinFretWarning)) {
    AdjustingFrets_ = false;
    return;
  }
  const std::string minText = S(cmbMinFret->currentText());
  const double m = common::ParseNumber(minText).value_or(0);
  std::array<std::string, 7> tabs;
  int enabledRows = 0;
  for (std::size_t i = 0; i < 7; ++i) {
    tabs[i] = S(txtTab[i]->text());
    // enabledRows becomes the number of the last enabled row plus one. With six strings enabled,
    // it is 6, and only rows 0 to 5 are adjusted.
    if (txtTab[i]->isEnabled()) enabledRows = static_cast<int>(i) + 1;
  }
  AdjustFretsToMinFret(tabs, enabledRows, m, minText);
  for (std::size_t i = 0; i < 7; ++i) {
    if (txtTab[i]->isEnabled() && S(txtTab[i]->text()) != tabs[i]) txtTab[i]->setText(Q(tabs[i]));
  }
  AdjustingFrets_ = false;
}

void frmChordEditor::cmbStrings_Click() {
  if (cmbStrings->currentIndex() < 0) {
    QSignalBlocker quiet(cmbStrings);
    cmbStrings->setCurrentIndex(2);
  }
  const int n = StringCount();
  for (int i = 0; i < 7; ++i) {
    const auto s = static_cast<std::size_t>(i);
    // Rows below the string count are enabled and the rest are disabled. With four strings, rows 4
    // to 6 have their tuning, fret and finger controls turned off.
    const bool on = i < n;
    cmbTuning[s]->setEnabled(on);
    txtTab[s]->setEnabled(on);
    cmbFinger[s]->setEnabled(on);
  }
}

// ---- save, delete, cancel, tuning ----

ChordEditorFields frmChordEditor::Fields() const {
  // Takes the controls' current state as plain values, so BuildChordRecord can build a record
  // without any widgets.
  ChordEditorFields f;
  f.StringsIndex = cmbStrings->currentIndex();
  f.MinFretText = S(cmbMinFret->currentText());
  f.Barre = chkBarre->isChecked();
  for (std::size_t i = 0; i < 7; ++i) {
    f.TuningTexts[i] = S(cmbTuning[i]->currentText());
    f.Tabs[i] = S(txtTab[i]->text());
    f.FingerIndexes[i] = cmbFinger[i]->currentIndex();
  }
  return f;
}

void frmChordEditor::Command4_Click() {
  const std::string name = S(txtName->text());
  // An existing chord of the same name is overwritten only after a Yes. A No returns and leaves
  // the editor open.
  if (ChordExists(ChordFolder(), name) && !Question(str_ChordExists1 + name + str_ChordExists2)) return;
  try {
    if (cmbStrings->currentIndex() < 0) cmbStrings->setCurrentIndex(2);
    // A used string with no finger chosen gets entry 0 before the record is built. Unused rows
    // keep their empty finger.
    for (int j = 0; j < StringCount(); ++j) {
      QComboBox* finger = cmbFinger[static_cast<std::size_t>(j)];
      if (finger->currentIndex() < 0) finger->setCurrentIndex(0);
    }
    ChordRecord chord = BuildChordRecord(Fields());
    SaveChord(ChordFolder(), name, chord);
  } catch (const std::exception& e) {
    if (!IsChordName(name)) {
      Information(str_CantSaveChord);
      return;
    }
    // The name is fine: the file could not be written, and the reason is said, not blamed on the
    // name. The editor stays open with what was typed.
    std::string why = e.what();
    // A leading "name: " is dropped from the error text so that the message does not name the
    // chord twice. For the name "Am" and the error "Am: disk full", the message ends with "could
    // not be saved: disk full.".
    if (why.rfind(name + ": ", 0) == 0) why.erase(0, name.size() + 2);
    ShowError(host_.Ask(), "The chord \"" + name + "\" could not be saved: " + why + ".");
    return;
  }
  // The callback runs only after a successful save, before the dialog unloads itself.
  if (onLibraryChanged_) onLibraryChanged_();
  Unload();
}

void frmChordEditor::Command1_Click() {
  const std::string name = S(txtName->text());
  // Delete is refused when no chord of the typed name exists; the dialog stays open.
  if (!ChordExists(ChordFolder(), name)) {
    Information(str_CantDeleteChord);
    return;
  }
  if (!Question(str_ConfirmDeleteChord1 + name + str_ConfirmDeleteChord2)) return;
  if (!DeleteChordFile(ChordFolder(), name)) {
    // The editor stays open on the chord, which is still there.
    ShowError(host_.Ask(), "The chord \"" + name + "\" could not be deleted.");
    return;
  }
  if (onLibraryChanged_) onLibraryChanged_();
  Unload();
}

void frmChordEditor::Command5_Click() { Unload(); }

void frmChordEditor::cmdLoadTuning_Click() {
  if (host_.HasTuningLoader()) host_.ShowTuningLoader(*this);
}

void frmChordEditor::Unload() {
  // Cancel, Save, Delete, reject, closeEvent and the end of a play-once can all reach this method.
  // The flag lets only the first call stop the timers, release the notes and schedule the delete.
  if (unloading_) return;
  unloading_ = true;
  // Closed while it strums: the strings still sounding end with it. A chord played once as the
  // editor closes (ThenUnload) rings out as it was meant to.
  const bool strumming = tmrPlayUp->Enabled() || tmrPlayDown->Enabled() || tmrWait->Enabled();
  for (ctlHiPreTimer* t : {tmrPlayUp, tmrPlayDown, tmrWait, tmrPlayOnce}) t->SetEnabled(false);
  if (strumming) host_.SendMidi([this](MidiOut& out) { held_.ReleaseAll(out); });
  // done() runs only while the dialog is shown. The hidden editor used for a play-once is just
  // scheduled for deletion.
  if (isVisible()) done(QDialog::Rejected);
  deleteLater();
}

void frmChordEditor::reject() {
  // reject() is what Escape calls. It unloads the dialog, just as the Cancel button does.
  QDialog::reject();
  Unload();
}

void frmChordEditor::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  Unload();
}

// ---- playback ----

void frmChordEditor::SoundString(int Row) {
  // Rows outside 0 to 6 sound nothing. This guards the timers' CurrentString_ counter, which they
  // move one step past the ends before resetting it.
  if (Row < 0 || Row > 6) return;
  const auto s = static_cast<std::size_t>(Row);
  const std::string tuning = S(cmbTuning[s]->currentText());
  const std::string fret = S(txtTab[s]->text());
  const std::int16_t bank = host_.OutputProgram();
  // The string's note comes from its tuning text and fret text. The note is recorded in held_, so
  // a later ReleaseAll can end it.
  host_.SendMidi([&](MidiOut& out) { SoundChordString(out, held_, bank, Row, tuning, fret); });
}

void frmChordEditor::Command3_Click() {
  // Whether the strum runs is read from its timers, not from the caption, which a language file may
  // give another text than str_Play.
  if (tmrPlayDown->Enabled() || tmrPlayUp->Enabled() || tmrWait->Enabled()) {
    SetPlaying(false);
    host_.SendMidi([this](MidiOut& out) { held_.ReleaseAll(out); });
    ClearStringHighlight();
    return;
  }
  // The rate is checked before the wait, so only the first failing field's message is shown and
  // the strum does not start.
  if (!IsNumberAbove(S(txtRate->text()), 29)) {
    Information(str_EnterValidPlayRate);
  } else if (!IsNumberAbove(S(txtWait->text()), 29)) {
    Information(str_EnterValidPlayWait);
  } else {
    SetPlaying(true);
  }
}

void frmChordEditor::SetPlaying(bool Playing) {
  if (Playing) {
    Command3->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    Command3->setText(Q(str_Stop));
    // Both texts are dereferenced without a check. Command3_Click has already made sure they read
    // as numbers, and it is this method's only caller with true.
    const std::int32_t interval = StrumIntervalMs(*common::ParseNumber(S(txtRate->text())));
    tmrPlayUp->SetInterval(interval);
    tmrWait->SetInterval(StrumWaitMs(*common::ParseNumber(S(txtWait->text()))));
    tmrPlayDown->SetInterval(interval);
    if (cmbPattern->currentIndex() < 0) cmbPattern->setCurrentIndex(0);
    // The pattern choice "Up" (index 1) runs tmrPlayDown, counting from string 0 upward. "Down"
    // runs tmrPlayUp from the last string down to 0. With six strings, "Down" sounds rows 5, 4, 3,
    // 2, 1, 0.
    if (cmbPattern->currentIndex() == 1) {
      tmrPlayDown->SetEnabled(true);
      CurrentString_ = 0;
    } else {
      tmrPlayUp->SetEnabled(true);
      CurrentString_ = static_cast<std::int16_t>(StringCount() - 1);
    }
    EnableEditing(false);
  } else {
    Command3->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    Command3->setText(Q(str_Play));
    tmrPlayDown->SetEnabled(false);
    tmrPlayUp->SetEnabled(false);
    tmrWait->SetEnabled(false);
    EnableEditing(true);
  }
}

void frmChordEditor::EnableEditing(bool Enabled) {
  // The fret and finger frames are not in this list, so the fret boxes stay enabled during a strum
  // and only turn read-only.
  for (QWidget* w : std::initializer_list<QWidget*>{cmdLoadTuning, Command4, Command1, Command5, fraProperties,
                                                    fraTuning, fraPlayback, txtName, cmbStrings, cmbMinFret,
                                                    chkBarre, txtRate, txtWait, cmbPattern}) {
    w->setEnabled(Enabled);
  }
  for (QLabel* l : lblMisc) l->setEnabled(Enabled);
  if (Enabled) {
    // Turning editing back on restores the tuning-loader rule and the string-count rows, rather
    // than enabling all seven rows.
    cmdLoadTuning->setEnabled(host_.HasTuningLoader());
    const int n = StringCount();
    for (int i = 0; i < 7; ++i) {
      cmbTuning[static_cast<std::size_t>(i)]->setEnabled(i < n);
      txtTab[static_cast<std::size_t>(i)]->setEnabled(i < n);
    }
  }
  for (QLineEdit* box : txtTab) box->setReadOnly(!Enabled);
}

void frmChordEditor::HighlightPlayingString() {
  ClearStringHighlight();
  if (CurrentString_ < 0 || CurrentString_ > 6) return;
  QLineEdit* box = txtTab[static_cast<std::size_t>(CurrentString_)];
  QPalette p = box->palette();
  // The playing box takes the dialog's own selection colours.
  p.setColor(QPalette::Base, palette().color(QPalette::Highlight));
  p.setColor(QPalette::Text, palette().color(QPalette::HighlightedText));
  box->setPalette(p);
}

void frmChordEditor::ClearStringHighlight() {
  for (QLineEdit* box : txtTab) {
    QPalette p = box->palette();
    // The reset uses fixed white and black, not the dialog's palette.
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    box->setPalette(p);
  }
}

void frmChordEditor::tmrPlayUp_Timer() {
  SoundString(CurrentString_);
  HighlightPlayingString();
  // After row 0 has sounded, the counter goes to -1. It is reset, and the wait timer takes over
  // until the next strum.
  if (--CurrentString_ < 0) {
    CurrentString_ = 0;
    tmrWait->SetEnabled(true);
    tmrPlayUp->SetEnabled(false);
  }
}

void frmChordEditor::tmrPlayDown_Timer() {
  SoundString(CurrentString_);
  HighlightPlayingString();
  // After the last string has sounded, the wait timer starts. With six strings, that is when the
  // counter reaches 6.
  if (++CurrentString_ >= StringCount()) {
    CurrentString_ = 0;
    tmrWait->SetEnabled(true);
    tmrPlayDown->SetEnabled(false);
  }
}

void frmChordEditor::tmrWait_Timer() {
  if (cmbPattern->currentIndex() < 0) cmbPattern->setCurrentIndex(0);
  // Without chord reverb, the previous strum's notes end before the next one starts. With it on,
  // they keep sounding.
  if (!host_.ChordReverb()) host_.SendMidi([this](MidiOut& out) { held_.ReleaseAll(out); });
  // Each pause restarts the strum that the pattern list shows at that moment, from the matching
  // end of the strings.
  if (cmbPattern->currentIndex() == 1) {
    CurrentString_ = 0;
    tmrPlayDown->SetEnabled(true);
  } else {
    CurrentString_ = static_cast<std::int16_t>(StringCount() - 1);
    tmrPlayUp->SetEnabled(true);
  }
  tmrWait->SetEnabled(false);
}

void frmChordEditor::PlayChordOnce() {
  if (cmbStrings->currentIndex() < 0) cmbStrings->setCurrentIndex(2);
  // Any notes still held from an earlier strum end first. The strum then runs from the last string
  // down, with no highlight.
  host_.SendMidi([this](MidiOut& out) { held_.ReleaseAll(out); });
  CurrentString_ = static_cast<std::int16_t>(StringCount() - 1);
  tmrPlayOnce->SetEnabled(true);
}

void frmChordEditor::tmrPlayOnce_Timer() {
  SoundString(CurrentString_);
  if (--CurrentString_ < 0) {
    CurrentString_ = 0;
    tmrPlayOnce->SetEnabled(false);
    // When the pop-up's play item set ThenUnload, the editor closes after string 0 has sounded.
    if (ThenUnload) Unload();
  }
}

}  // namespace fl
