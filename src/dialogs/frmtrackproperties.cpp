/*
 * Builds the track properties window in code, fills it from a TrackPropertiesFill and reads it
 * back as TrackPropertiesEntries for Apply. The constructor makes the general area, the
 * instrumental panel picNormal, the percussion panel picDrum and the lyrics panel picLyrics, which
 * floats over them, then wires the signals. Form_Load shows only the panel that matches the cursor
 * track's kind. Most edits enable Apply through EnableApply. Apply writes the entries into the
 * cursor track as one ChangeSong and disables itself again. done calls the host's TrackChanged
 * once for each showing.
 */
#include "dialogs/frmtrackproperties.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

#include "dialogs/kvex_frmeditlines.h"
#include "dialogs/songdialogwidgets.h"
#include "document/truth.h"
#include "language/qt/languageloader.h"

namespace fl {

namespace {

// Each helper below makes a child of parent and sets its object name, with array members named as
// name_index, for example Label1_3.
QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QCheckBox* NamedCheck(QWidget* parent, const char* name) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(name);
  return box;
}

QPushButton* NamedButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  return button;
}

// The list starts filled with items through FillList, so its indexes are the item positions that
// Entries reports.
QComboBox* NamedList(QWidget* parent, const QString& name, const std::vector<std::string>& items) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  FillList(*list, items);
  return list;
}

// max goes to the box as the first value of ReadProperties. The fixed 56-pixel width keeps the
// grid cells holding these boxes narrow.
valBox* NamedValueBox(QWidget* parent, const char* name, Prompter& ask, std::int16_t max) {
  auto* box = new valBox(parent, &ask);
  box->setObjectName(name);
  box->ReadProperties(max, 0, 0);
  box->setFixedWidth(56);
  return box;
}

QFrame* Panel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::StyledPanel);
  return panel;
}

}  // namespace

// The order of these steps matters. BuildGeneral must run first, because BuildNormal and BuildDrum
// move some of its labels into their panels. ConnectHandlers must run after every builder, because
// it connects each widget pointer they set.
frmTrackProperties::frmTrackProperties(QWidget* owner, SongDialogsHost& host) : QDialog(owner), host_(host) {
  setObjectName("frmTrackProperties");
  setModal(true);
  BuildGeneral();
  BuildNormal();
  BuildDrum();

  // The OK, Cancel and Apply buttons sit right-aligned behind a stretch.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  buttons->addWidget(Command5);
  // Row 0 holds the heading. Row 1 holds the name. Row 2 holds the strings list and Command3,
  // which opens the lyrics panel.
  auto* general = new QGridLayout;
  general->addWidget(Label1[0], 0, 0, 1, 3);
  general->addWidget(lblMisc[0], 1, 0);
  general->addWidget(txtName, 1, 1, 1, 2);
  general->addWidget(lblMisc[4], 2, 0);
  general->addWidget(cmbStrings, 2, 1);
  general->addWidget(Command3, 2, 2);
  // Both panels are in the layout, but Form_Load hides one of them, so only the panel for the
  // track's kind takes space.
  auto* top = new QVBoxLayout(this);
  top->addLayout(general);
  top->addWidget(picNormal);
  top->addWidget(picDrum);
  top->addLayout(buttons);

  // picLyrics is built after the top layout, so it is in no layout of the window. Form_Load places
  // it at 8,8, and Command3 sizes it and raises it over the panels.
  BuildLyrics();
  ConnectHandlers();
  ApplyDesignTexts(*this);
  // Texts of the window's own: the language file has no lines for them.
  lblMisc[2]->setText("Ch:");
  // These texts are set after ApplyDesignTexts, so that call cannot overwrite them.
  lblMisc[5]->setText("Ef:");
  cmdLoadTuning->setText("...");
  // The lyric line buttons read 1 to 5 and match txtLyrics[0] to txtLyrics[4].
  for (int n = 0; n < 5; ++n) optLine[static_cast<std::size_t>(n)]->setText(QString::number(n + 1));
  // Pressing Enter triggers OK, which applies and closes.
  Command1->setDefault(true);
}

void frmTrackProperties::BuildGeneral() {
  // All labels start as children of the window. BuildNormal, BuildDrum and BuildLyrics later
  // reparent the ones that belong in their panels.
  for (int k = 0; k < 6; ++k) Label1[static_cast<std::size_t>(k)] = NamedLabel(this, QString("Label1_%1").arg(k));
  for (int k = 0; k < 8; ++k) lblMisc[static_cast<std::size_t>(k)] = NamedLabel(this, QString("lblMisc_%1").arg(k));
  // Labels 0, 3 and 4 are headings: the general area's, the lyrics panel's and the percussion
  // panel's. Each gets a bold copy of its own font.
  for (int k : {0, 3, 4}) {
    QFont bold = Label1[static_cast<std::size_t>(k)]->font();
    bold.setBold(true);
    Label1[static_cast<std::size_t>(k)]->setFont(bold);
  }
  txtName = new QLineEdit(this);
  txtName->setObjectName("txtName");
  cmbStrings = NamedList(this, "cmbStrings", StringsListItems());
  Command1 = NamedButton(this, "Command1");
  Command2 = NamedButton(this, "Command2");
  Command3 = NamedButton(this, "Command3");
  Command5 = NamedButton(this, "Command5");
}

void frmTrackProperties::BuildNormal() {
  picNormal = Panel(this, "picNormal");
  lstInstrument = new QListWidget(picNormal);
  lstInstrument->setObjectName("lstInstrument");
  // A row's index is the program number that lstInstrument_Click plays and the InstrumentItem that
  // Entries reports.
  for (const std::string& name : InstrumentListItems()) lstInstrument->addItem(Q(name));
  lstInstrument->setMinimumHeight(110);
  cmbChannel = NamedList(picNormal, "cmbChannel", ChannelListItems());
  cmbEffectChannel = NamedList(picNormal, "cmbEffectChannel", ChannelListItems());
  // Both instrumental volume boxes are given 50, while the percussion volume box is given 127.
  vScroll1 = NamedValueBox(picNormal, "vScroll1", host_.Ask(), 50);
  vbChordVol = NamedValueBox(picNormal, "vbChordVol", host_.Ask(), 50);
  chkReverb = NamedCheck(picNormal, "chkReverb");
  lblCapo = NamedLabel(picNormal, "lblCapo");
  cmbCapo = NamedList(picNormal, "cmbCapo", CapoListItems());
  // There are seven tuning lists, one per possible string, each with its own items.
  // UpdateTuningLists enables only as many as the chosen string count allows.
  for (int i = 0; i < 7; ++i) {
    cmbTuning[static_cast<std::size_t>(i)] = NamedList(picNormal, QString("cmbTuning_%1").arg(i), TuningListItems(i));
    cmbTuning[static_cast<std::size_t>(i)]->setMinimumContentsLength(3);
  }
  cmdLoadTuning = NamedButton(picNormal, "cmdLoadTuning");
  cmdLoadTuning->setFixedWidth(28);
  chkTrebleClef = NamedCheck(picNormal, "chkTrebleClef");
  chkBassClef = NamedCheck(picNormal, "chkBassClef");
  chkTab = NamedCheck(picNormal, "chkTab");
  OctUp = NamedCheck(picNormal, "OctUp");
  octDown = NamedCheck(picNormal, "octDown");
  // These labels move into picNormal so that they hide and show with it.
  for (QLabel* label : {lblMisc[1], lblMisc[2], lblMisc[3], lblMisc[5], lblMisc[6], Label1[1], Label1[2]}) {
    label->setParent(picNormal);
  }

  auto* sound = new QGridLayout;
  sound->addWidget(Label1[2], 0, 0, 1, 6);
  sound->addWidget(lblMisc[1], 1, 0, 1, 6);
  sound->addWidget(lstInstrument, 2, 0, 1, 6);
  sound->addWidget(lblMisc[2], 3, 0);
  sound->addWidget(cmbChannel, 3, 1);
  sound->addWidget(lblMisc[5], 3, 2);
  sound->addWidget(cmbEffectChannel, 3, 3);
  sound->addWidget(chkReverb, 3, 4, 1, 2);
  sound->addWidget(lblMisc[3], 4, 0);
  sound->addWidget(vScroll1, 4, 1);
  sound->addWidget(lblMisc[6], 4, 2);
  sound->addWidget(vbChordVol, 4, 3);
  auto* tuning = new QHBoxLayout;
  for (QComboBox* list : cmbTuning) tuning->addWidget(list);
  tuning->addWidget(cmdLoadTuning);
  auto* capo = new QHBoxLayout;
  capo->addWidget(Label1[1]);
  capo->addStretch();
  capo->addWidget(lblCapo);
  capo->addWidget(cmbCapo);
  auto* staves = new QGridLayout;
  staves->addWidget(chkTrebleClef, 0, 0);
  staves->addWidget(chkBassClef, 0, 1);
  staves->addWidget(chkTab, 0, 2);
  staves->addWidget(OctUp, 1, 0);
  staves->addWidget(octDown, 1, 1);
  auto* layout = new QVBoxLayout(picNormal);
  layout->addLayout(sound);
  layout->addLayout(capo);
  layout->addLayout(tuning);
  layout->addLayout(staves);
  // With mouse tracking on, MouseMove reaches eventFilter even when no button is held. There the
  // value boxes' highlights are reset.
  picNormal->installEventFilter(this);
  picNormal->setMouseTracking(true);
}

void frmTrackProperties::BuildDrum() {
  picDrum = Panel(this, "picDrum");
  Check3 = NamedCheck(picDrum, "Check3");
  Check2 = NamedCheck(picDrum, "Check2");
  // The percussion volume box uses the MIDI range up to 127.
  vbVol = NamedValueBox(picDrum, "vbVol", host_.Ask(), 127);
  Command6 = NamedButton(picDrum, "Command6");
  for (QLabel* label : {lblMisc[7], Label1[4], Label1[5]}) label->setParent(picDrum);
  auto* layout = new QGridLayout(picDrum);
  layout->addWidget(Label1[4], 0, 0, 1, 2);
  layout->addWidget(Check3, 1, 0);
  layout->addWidget(Check2, 1, 1);
  layout->addWidget(Command6, 1, 2);
  layout->addWidget(Label1[5], 2, 0, 1, 2);
  layout->addWidget(lblMisc[7], 3, 0);
  layout->addWidget(vbVol, 3, 1);
  // The same highlight reset is set up as for picNormal, but it covers only vbVol.
  picDrum->installEventFilter(this);
  picDrum->setMouseTracking(true);
}

void frmTrackProperties::BuildLyrics() {
  picLyrics = Panel(this, "picLyrics");
  // The panel fills its background so it covers the panel beneath when raised.
  picLyrics->setAutoFillBackground(true);
  Label1[3]->setParent(picLyrics);
  auto* lineLabel = NamedLabel(picLyrics, "lblLine", "Line:");
  auto* options = new QHBoxLayout;
  options->addWidget(lineLabel);
  // There are five line buttons and five text boxes. Box 0 is the only one visible, and optLine[0]
  // is checked to match. optLine_Click then keeps exactly one box visible.
  for (int n = 0; n < 5; ++n) {
    auto* option = new QRadioButton(picLyrics);
    option->setObjectName(QString("optLine_%1").arg(n));
    optLine[static_cast<std::size_t>(n)] = option;
    options->addWidget(option);
  }
  options->addStretch();
  auto* layout = new QVBoxLayout(picLyrics);
  layout->addWidget(Label1[3]);
  layout->addLayout(options);
  for (int n = 0; n < 5; ++n) {
    auto* box = new QPlainTextEdit(picLyrics);
    box->setObjectName(QString("txtLyrics_%1").arg(n));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVisible(n == 0);
    txtLyrics[static_cast<std::size_t>(n)] = box;
    layout->addWidget(box);
  }
  Command4 = NamedButton(picLyrics, "Command4");
  layout->addWidget(Command4, 0, Qt::AlignRight);
  optLine[0]->setChecked(true);
  // The panel stays hidden until Command3.
  picLyrics->hide();
}

void frmTrackProperties::ConnectHandlers() {
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(cmdLoadTuning, &QPushButton::clicked, this, [this] { cmdLoadTuning_Click(); });
  connect(txtName, &QLineEdit::textChanged, this, [this] { EnableApply(); });
  connect(chkReverb, &QCheckBox::clicked, this, [this] { EnableApply(); });
  // Any change of a value box enables Apply.
  for (valBox* box : {vScroll1, vbChordVol, vbVol}) connect(box, &valBox::Change, this, [this] { EnableApply(); });

  // A list's Click is any change of its item, the filling's and the tuning loader's too; its Change
  // is the user's typing.
  connect(cmbStrings, &QComboBox::currentIndexChanged, this, [this] {
    // Besides enabling Apply, a new string count enables or disables the tuning lists.
    EnableApply();
    UpdateTuningLists();
  });
  connect(cmbStrings->lineEdit(), &QLineEdit::textEdited, this, [this] {
    // Typed text picks the item it names, or else kFallbackStringsItem. The tuning lists then
    // follow the new count.
    TypedIntoList(*cmbStrings, kFallbackStringsItem);
    UpdateTuningLists();
  });
  // Capo and both channel lists fall back to item 0 for text that names no item.
  for (QComboBox* list : {cmbCapo, cmbChannel, cmbEffectChannel}) {
    connect(list, &QComboBox::currentIndexChanged, this, [this] { EnableApply(); });
    connect(list->lineEdit(), &QLineEdit::textEdited, this, [this, list] { TypedIntoList(*list, 0); });
  }
  for (QComboBox* list : cmbTuning) {
    connect(list, &QComboBox::currentIndexChanged, this, [this] { EnableApply(); });
    // Tuning lists fall back to kOpenTuningItem.
    connect(list->lineEdit(), &QLineEdit::textEdited, this, [this, list] { TypedIntoList(*list, kOpenTuningItem); });
  }
  connect(lstInstrument, &QListWidget::currentRowChanged, this, [this] { lstInstrument_Click(); });

  for (QCheckBox* box : {chkTrebleClef, chkBassClef, chkTab}) {
    // Each box passes itself, so StaffBoxMustStay can re-tick the one just unticked.
    connect(box, &QCheckBox::clicked, this, [this, box] { StaffBoxClicked(*box); });
  }
  // Each drum staff box passes the other as well, so a click that would leave both unticked is
  // undone.
  connect(Check3, &QCheckBox::clicked, this, [this] { DrumStaffBoxClicked(*Check3, *Check2); });
  connect(Check2, &QCheckBox::clicked, this, [this] { DrumStaffBoxClicked(*Check2, *Check3); });
  connect(OctUp, &QCheckBox::clicked, this, [this] { OctaveBoxClicked(true); });
  connect(octDown, &QCheckBox::clicked, this, [this] { OctaveBoxClicked(false); });
  // n is captured by value, so each lambda keeps its own line number.
  for (int n = 0; n < 5; ++n) {
    connect(optLine[static_cast<std::size_t>(n)], &QRadioButton::clicked, this, [this, n] { optLine_Click(n); });
    connect(txtLyrics[static_cast<std::size_t>(n)], &QPlainTextEdit::textChanged, this, [this, n] { LyricsChanged(n); });
  }
}

// An index outside the song's tracks gives null, for example -1, or a value equal to
// Tracks.size(). The pointer is an element of doc.Tracks.
Track* frmTrackProperties::CursorTrack() const {
  Document& doc = host_.Song();
  const int track = host_.Cursor().CursorTrack;
  if (track < 0 || track >= static_cast<int>(doc.Tracks.size())) return nullptr;
  return &doc.Tracks[static_cast<std::size_t>(track)];
}

bool frmTrackProperties::IsPercussionTrack() const {
  const Track* track = CursorTrack();
  return track != nullptr && IsTrue(track->IsPercussion);
}

// closed_ is cleared so that done calls TrackChanged again after this showing. Both panels are
// hidden first, then the one for the track's kind is shown. The strings row's label reads Lines
// for percussion and Strings otherwise.
void frmTrackProperties::Form_Load() {
  LoadLanguage(*this);
  closed_ = false;
  picDrum->hide();
  picNormal->hide();
  const bool percussion = IsPercussionTrack();
  (percussion ? picDrum : picNormal)->show();
  lblMisc[4]->setText(Q(percussion ? str_Lines : str_Strings));
  picLyrics->move(8, 8);
  Command5->setEnabled(false);
}

// Boxes are only ticked here, never unticked, so the fill relies on a freshly built window whose
// boxes start unticked. A position with no list item is shown as its number with no item chosen,
// through index -1. The strings number is shown as StringsPosition plus kFirstStringsItem, and
// each tuning number as its item minus kOpenTuningItem.
void frmTrackProperties::LoadTrackProperties(const TrackPropertiesFill& f) {
  txtName->setText(Q(f.Name));
  if (f.Percussion) {
    if (f.NotationStaff) Check3->setChecked(true);
    if (f.TabStaff) Check2->setChecked(true);
    vbVol->SetValue(f.Volume);
  } else {
    ShowListChoice(*cmbCapo, f.CapoPosition < kCapoItems ? f.CapoPosition : -1, QString::number(f.CapoPosition));
    vbChordVol->SetValue(f.ChordVolume);
    for (std::size_t i = 0; i < cmbTuning.size(); ++i) {
      const int item = f.TuningPositions[i];
      ShowListChoice(*cmbTuning[i], item < kTuningItems ? item : -1, QString::number(item - kOpenTuningItem));
    }
    if (f.TrebleStaff) chkTrebleClef->setChecked(true);
    if (f.BassStaff) chkBassClef->setChecked(true);
    if (f.TabStaff) chkTab->setChecked(true);
    if (f.OctaveUp) OctUp->setChecked(true);
    if (f.OctaveDown) octDown->setChecked(true);
    chkReverb->setChecked(f.Reverb);
    const int instrument = f.InstrumentPosition;
    // The row is -1 for a position outside the list, and the list scrolls only to a real row.
    lstInstrument->setCurrentRow(instrument >= 0 && instrument < lstInstrument->count() ? instrument : -1);
    if (instrument >= 0 && instrument < lstInstrument->count()) lstInstrument->scrollToItem(lstInstrument->item(instrument));
    ShowListChoice(*cmbChannel, ChannelItemOf(f.ChannelPosition), QString::number(f.ChannelPosition));
    ShowListChoice(*cmbEffectChannel, ChannelItemOf(f.EffectChannelPosition), QString::number(f.EffectChannelPosition));
    vScroll1->SetValue(f.Volume);
  }
  ShowListChoice(*cmbStrings, f.StringsPosition < kStringsItems ? f.StringsPosition : -1,
                 QString::number(f.StringsPosition + kFirstStringsItem));
  // This call comes after the strings list is filled, because the chosen strings index decides
  // which tuning lists are enabled.
  UpdateTuningLists();
  for (int n = 4; n >= 0; --n) txtLyrics[static_cast<std::size_t>(n)]->setPlainText(Q(f.Lyrics[static_cast<std::size_t>(n)]));
  // Filling the controls fires handlers that enable Apply, so Apply is disabled last.
  Command5->setEnabled(false);
}

// Every control of both panels is read whatever the track's kind. A list that shows a number it
// has no item for reports index -1.
TrackPropertiesEntries frmTrackProperties::Entries() const {
  TrackPropertiesEntries e;
  e.Name = S(txtName->text());
  for (std::size_t n = 0; n < 5; ++n) e.Lyrics[n] = S(txtLyrics[n]->toPlainText());
  e.StringsItem = cmbStrings->currentIndex();
  e.Reverb = chkReverb->isChecked();
  e.NotationStaff = Check3->isChecked();
  e.DrumTabStaff = Check2->isChecked();
  e.DrumVolume = vbVol->Value();
  e.TrebleStaff = chkTrebleClef->isChecked();
  e.BassStaff = chkBassClef->isChecked();
  e.TabStaff = chkTab->isChecked();
  e.OctaveUp = OctUp->isChecked();
  e.OctaveDown = octDown->isChecked();
  e.Volume = vScroll1->Value();
  e.ChordVolume = vbChordVol->Value();
  const QListWidgetItem* instrument = lstInstrument->currentItem();
  // The instrument counts only when the current row is also selected. Otherwise it is -1.
  e.InstrumentItem = instrument != nullptr && instrument->isSelected() ? lstInstrument->currentRow() : -1;
  e.ChannelItem = cmbChannel->currentIndex();
  e.EffectChannelItem = cmbEffectChannel->currentIndex();
  e.CapoItem = cmbCapo->currentIndex();
  for (std::size_t i = 0; i < cmbTuning.size(); ++i) e.TuningItems[i] = cmbTuning[i]->currentIndex();
  return e;
}

void frmTrackProperties::EnableApply() { Command5->setEnabled(true); }

void frmTrackProperties::UpdateTuningLists() {
  if (cmbStrings->currentIndex() < 0) {
    // A count the list has no item for (a damaged file's) stays shown until one is chosen.
    for (QComboBox* list : cmbTuning) list->setEnabled(true);
    return;
  }
  // Lists below the count are enabled. For example, if EnabledTuningLists gives 6, lists 0 to 5
  // are enabled and list 6 is disabled.
  const int enabled = EnabledTuningLists(cmbStrings->currentIndex());
  for (int i = 0; i < 7; ++i) cmbTuning[static_cast<std::size_t>(i)]->setEnabled(i < enabled);
}

void frmTrackProperties::TypedIntoList(QComboBox& list, int fallbackItem) {
  EnableApply();
  ChooseTypedItem(list, fallbackItem);
}

void frmTrackProperties::StaffBoxClicked(QCheckBox& box) {
  EnableApply();
  // The rule is checked on the states after the click, and it re-ticks only the clicked box.
  if (StaffBoxMustStay(chkTrebleClef->isChecked(), chkBassClef->isChecked(), chkTab->isChecked())) box.setChecked(true);
}

void frmTrackProperties::DrumStaffBoxClicked(QCheckBox& box, QCheckBox& other) {
  // If the click left both percussion staves unticked, the clicked box is ticked again, so at
  // least one stays.
  if (!box.isChecked() && !other.isChecked()) box.setChecked(true);
}

void frmTrackProperties::OctaveBoxClicked(bool up) {
  EnableApply();
  // AfterOctaveClick decides both boxes from their states after the click and from which box was
  // clicked.
  const OctaveBoxes after = AfterOctaveClick({OctUp->isChecked(), octDown->isChecked()}, up);
  OctUp->setChecked(after.Up);
  octDown->setChecked(after.Down);
}

void frmTrackProperties::LyricsChanged(int Index) {
  EnableApply();
  // setPlainText below fires textChanged again. This flag makes that nested call stop after
  // enabling Apply.
  if (editingLyrics_) return;
  QPlainTextEdit& box = *txtLyrics[static_cast<std::size_t>(Index)];
  const QString text = box.toPlainText();
  if (!text.contains('\n') && !text.contains('\r')) return;
  // Line breaks are removed from the text. The caret is moved to the position WithoutLineBreaks
  // returns, so it stays where the user was typing.
  const LyricText kept = WithoutLineBreaks(text.toStdU16String(), box.textCursor().position());
  editingLyrics_ = true;
  box.setPlainText(QString::fromStdU16String(kept.Text));
  QTextCursor caret = box.textCursor();
  caret.setPosition(kept.Caret);
  box.setTextCursor(caret);
  editingLyrics_ = false;
}

void frmTrackProperties::lstInstrument_Click() {
  EnableApply();
  // The filling happens before the window is shown: it plays nothing.
  if (!isVisible() || lstInstrument->currentRow() < 0) return;
  const int program = lstInstrument->currentRow();
  // The host's OutputProgram is passed as the bank, and the row as the program. Both are captured
  // by value into the MIDI callback.
  const int bank = host_.OutputProgram();
  host_.SendMidi([bank, program](MidiOut& out) { PlayInstrumentPreview(out, bank, program); });
  // The preview is stopped by the host after kInstrumentPreviewMs.
  host_.StopAuditionAfter(kInstrumentPreviewMs);
}

void frmTrackProperties::Command5_Click() {
  // Without a cursor track the change reports No and the track is not written. Relayout::Always
  // lays the song out again after a write. Apply is disabled either way.
  ChangeSong(host_.SongTarget(), [&] {
    Track* track = CursorTrack();
    if (track == nullptr) return SongChanged::No;
    ApplyTrackProperties(*track, Entries());
    return SongChanged::Yes;
  }, {.Layout = Relayout::Always});
  Command5->setEnabled(false);
}

void frmTrackProperties::Command1_Click() {
  // OK applies first and then rejects. The track is already written by then, so rejecting keeps
  // the change. done then calls TrackChanged.
  Command5_Click();
  Command2_Click();
}

void frmTrackProperties::Command2_Click() { reject(); }

void frmTrackProperties::Command3_Click() {
  // The width is at least the panel's size hint or the window width minus 16. The height is at
  // least 180 or the window height minus 60. For example, a 400 by 300 window gives a height of
  // 240 and a width of at least 384. raise puts the panel above picNormal and picDrum.
  picLyrics->resize(std::max(picLyrics->sizeHint().width(), width() - 16), std::max(180, height() - 60));
  picLyrics->raise();
  picLyrics->show();
}

void frmTrackProperties::Command4_Click() { picLyrics->hide(); }

// Apply is enabled before the editor opens. The editor runs modally through the host, with this
// window as its owner.
void frmTrackProperties::Command6_Click() {
  EnableApply();
  kvex_frmEditLines editor(this, host_);
  editor.Form_Load();
  host_.RunModal(editor);
}

void frmTrackProperties::cmdLoadTuning_Click() {
  EnableApply();
  // The loader is shown only when the host has one. It sets the tuning lists of this window.
  if (host_.HasTuningLoader()) host_.ShowTuningLoader(*this);
}

void frmTrackProperties::optLine_Click(int Index) {
  // Exactly the box for the chosen line is shown. The other four keep their text.
  for (int n = 0; n < 5; ++n) txtLyrics[static_cast<std::size_t>(n)]->setVisible(n == Index);
}

void frmTrackProperties::done(int result) {
  // closed_ keeps TrackChanged and deleteLater to one run for each showing, however many times
  // done is called.
  QDialog::done(result);
  if (closed_) return;
  closed_ = true;
  host_.TrackChanged();
  // deleteLater is used because the window is still inside its own call.
  if (UnloadOnClose) deleteLater();
}

bool frmTrackProperties::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    if (watched == picNormal) {
      vScroll1->ResetHighlights();
      vbChordVol->ResetHighlights();
    } else if (watched == picDrum) {
      vbVol->ResetHighlights();
    }
  }
  // The base filter runs for every event, so the mouse moves above are still handled by the
  // panels.
  return QDialog::eventFilter(watched, event);
}

}  // namespace fl
