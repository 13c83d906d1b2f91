/*
 * Builds the options dialog in code and moves settings between its widgets and the shared
 * Settings. BuildControls places every control from position tables, gives each a Tag naming its
 * page, and records it in controls_, so that TabStrip1_Click can show only the current page's
 * controls. LoadOptions fills the widgets through ShowForm, and ApplyOptions reads them back
 * through Form into fl::ApplyOptions. Edits only enable Apply, so nothing but a chosen MIDI device
 * reaches the settings before OK or Apply. Every close ends in closeEvent, which runs Form_Unload
 * once and then finishes the dialog.
 */
#include "mainwindow/frmoptions.h"

#include <QCloseEvent>
#include <QMouseEvent>

#include <filesystem>
#include <system_error>

#include "common/folders.h"
#include "language/qt/languageloader.h"

namespace fl {
namespace {

// Builds the QString from the view's own length rather than looking for a terminator.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Page geometry: the tab bar sits at y 8 with height kPageTop - 8 = 24, and the buttons go at 32 +
// 320 + 10 = 362, ending at 387 inside the 400-pixel window.
constexpr int kPageLeft = 8;
constexpr int kPageTop = 32;
constexpr int kPageWidth = 480;
constexpr int kPageHeight = 320;
constexpr int kWindowWidth = 496;
constexpr int kWindowHeight = 400;

// Where each check box stands: its frame and place inside it.
struct CheckPlace {
  std::string_view Control;
  int Frame;
  int X, Y, W;
};
// BuildControls looks up each kOptionChecks entry here by Control name and puts its check box in
// frm[Frame] at X, Y, with width W and a fixed height of 20.
constexpr CheckPlace kCheckPlaces[] = {
    {"chkScaleReverb", 7, 8, 18, 440},       {"chkPlayChords", 2, 8, 18, 440},
    {"chkChordReverb", 2, 8, 38, 440},       {"chkLoadLesson", 4, 8, 18, 448},
    {"Check4", 5, 8, 18, 440},               {"Check7", 1, 8, 18, 200},
    {"Check6", 1, 240, 18, 200},             {"Check2", 1, 8, 40, 220},
    {"Check3", 1, 240, 40, 220},             {"Check11", 10, 8, 18, 440},
    {"Check9", 10, 8, 38, 448},              {"chkHideChordManager", 10, 8, 58, 440},
    {"chkRecommend", 10, 8, 78, 440},        {"chkAutoStretch", 11, 8, 18, 300},
    {"Check13", 11, 8, 38, 140},             {"Check8", 11, 160, 38, 200},
    {"Check10", 8, 8, 18, 440},
};

// The frames: element, page, place on it. frm(11) holds the view settings of the General page.
struct FramePlace {
  int Index;
  int Page;  // 0 Tools, 1 MIDI, 2 Languages, 3 General
  int X, Y, W, H;
};
// The frames of a page stack with 4-pixel gaps: on Tools, 4 + 44 = 48 leads to 52, and 52 + 64 =
// 116 leads to 120. The last one ends at 272 + 44 = 316, inside the 320-pixel page.
constexpr FramePlace kFramePlaces[] = {
    {7, 0, 8, 4, 464, 44},   {2, 0, 8, 52, 464, 64},   {3, 0, 8, 120, 464, 48},  {6, 0, 8, 172, 464, 48},
    {4, 0, 8, 224, 464, 44}, {5, 0, 8, 272, 464, 44},  {13, 1, 8, 4, 464, 80},   {12, 1, 8, 88, 464, 132},
    {1, 1, 8, 224, 464, 68}, {0, 2, 8, 4, 464, 300},   {9, 3, 8, 4, 464, 48},    {10, 3, 8, 56, 464, 132},
    {11, 3, 8, 192, 464, 60}, {8, 3, 8, 256, 464, 62},
};

}  // namespace

// Order matters. The widgets must exist before their texts are applied. Setting index 0 on a bar
// already at 0 emits no signal, so TabStrip1_Click is called directly. Apply is disabled last
// because LoadOptions sets the text boxes, and their textChanged signals enable it.
frmOptions::frmOptions(QWidget* owner, frmOptionsContext context) : QDialog(owner), c_(std::move(context)) {
  setObjectName("frmOptions");
  setWindowTitle("Options");
  // The dialog deletes itself once closed, so no pointer to it may be used after closing.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kWindowWidth, kWindowHeight);
  BuildControls();
  ApplyDesignTexts(*this);
  // Form_Initialize: the settings, the first page, Apply disabled.
  LoadOptions();
  TabStrip1->setCurrentIndex(0);
  TabStrip1_Click();
  Command5->setEnabled(false);
}

// Creates a child of parent and stores the page tag as the "Tag" property. It adds the widget to
// controls_ so that page switching covers it.
template <class W>
W* frmOptions::Make(QWidget* parent, const QString& name, const char* tag, int x, int y, int w, int h) {
  W* widget = new W(parent);
  widget->setObjectName(name);
  widget->setProperty("Tag", QString::fromLatin1(tag));
  widget->setGeometry(x, y, w, h);
  controls_.push_back(widget);
  return widget;
}

void frmOptions::BuildControls() {
  TabStrip1 = new QTabBar(this);
  TabStrip1->setObjectName("TabStrip1");
  TabStrip1->setGeometry(kPageLeft, 8, kPageWidth, kPageTop - 8);
  for (std::string_view tab : kOptionsTabs) TabStrip1->addTab(Q(tab));
  // Connected only after the tabs are added, so adding them does not run the page switch.
  connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });

  // Each page carries its own tab's tag. Mouse tracking lets moves without a pressed button reach
  // the event filter, which resets value-box highlights.
  std::array<QWidget*, 4> pages{};
  const char* pageNames[4] = {"Picture1", "Picture4", "Picture6", "Picture5"};
  for (int p = 0; p < 4; ++p) {
    pages[static_cast<std::size_t>(p)] = Make<QWidget>(this, pageNames[p], kOptionsTabTags[static_cast<std::size_t>(p)].data(),
                                                       kPageLeft, kPageTop, kPageWidth, kPageHeight);
    pages[static_cast<std::size_t>(p)]->installEventFilter(this);
    pages[static_cast<std::size_t>(p)]->setMouseTracking(true);
  }
  Picture1 = pages[0];
  Picture4 = pages[1];
  Picture6 = pages[2];
  Picture5 = pages[3];

  for (const FramePlace& f : kFramePlaces) {
    // A reference into frm, so the assignment below stores the box in the array.
    QGroupBox*& box = frm[static_cast<std::size_t>(f.Index)];
    box = Make<QGroupBox>(pages[static_cast<std::size_t>(f.Page)], QString("frm_%1").arg(f.Index),
                          kOptionsTabTags[static_cast<std::size_t>(f.Page)].data(), f.X, f.Y, f.W, f.H);
    box->installEventFilter(this);
    box->setMouseTracking(true);
  }
  frm[0]->setTitle("Languages");
  frm[11]->setTitle("Miscellaneous");

  // Checks[i] keeps kOptionChecks order, which Form and ShowForm rely on. The clicked signal fires
  // only on user clicks, so setChecked in ShowForm does not enable Apply.
  for (std::size_t i = 0; i < kOptionChecks.size(); ++i) {
    const OptionCheck& check = kOptionChecks[i];
    for (const CheckPlace& place : kCheckPlaces) {
      if (place.Control != check.Control) continue;
      Checks[i] = Make<QCheckBox>(frm[static_cast<std::size_t>(place.Frame)], Q(check.Control), check.Tag.data(),
                                  place.X, place.Y, place.W, 20);
      Checks[i]->setText(Q(check.Caption));
      connect(Checks[i], &QCheckBox::clicked, this, [this] { EnableApply(); });
    }
  }
  // Check1 is not in the tables. It sits on the device frame below the list, which ends at 20 + 78
  // = 98.
  Check1 = Make<QCheckBox>(frm[12], "Check1", "1", 8, 104, 440, 20);
  Check1->setText("Use Alternate Playback Mode");
  connect(Check1, &QCheckBox::clicked, this, [this] { EnableApply(); });

  // Tools: the two reset buttons and their labels.
  lblMisc[0] = Make<QLabel>(frm[3], "lblMisc_0", "0", 8, 20, 360, 18);
  Command3 = Make<QPushButton>(frm[3], "Command3", "0", 376, 15, 80, 25);
  Label1 = Make<QLabel>(frm[6], "Label1", "0", 8, 20, 360, 18);
  Command4 = Make<QPushButton>(frm[6], "Command4", "0", 376, 15, 80, 25);
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });

  // MIDI: the effect values, the device list.
  const int effectX[4] = {8, 240, 8, 240};
  const int effectY[4] = {20, 20, 48, 48};
  for (std::size_t i = 0; i < kOptionEffectBoxes.size(); ++i) {
    const OptionEffectBox& box = kOptionEffectBoxes[i];
    QLabel* label = lblMisc[i + 1] =
        Make<QLabel>(frm[13], QString("lblMisc_%1").arg(i + 1), "1", effectX[i], effectY[i] + 2, 130, 18);
    label->setText(Q(box.Label));
    EffectBoxes[i] = Make<QLineEdit>(frm[13], Q(box.Control), "1", effectX[i] + 136, effectY[i], 70, 22);
    connect(EffectBoxes[i], &QLineEdit::textChanged, this, [this] { EnableApply(); });
  }
  lblMisc[5] = Make<QLabel>(frm[12], "lblMisc_5", "1", 8, 22, 60, 18);
  lstDevices = Make<QListWidget>(frm[12], "lstDevices", "1", 72, 20, 384, 78);
  // currentRowChanged also fires with -1 when the list is cleared or deselected, so only real rows
  // open a device.
  connect(lstDevices, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) lstDevices_Click();
  });

  // Languages.
  lstLanguages = Make<QListWidget>(frm[0], "lstLanguages", "2", 8, 20, 290, 268);
  Command6 = Make<QPushButton>(frm[0], "Command6", "2", 308, 20, 80, 25);
  Label5 = Make<QLabel>(frm[0], "Label5", "2", 308, 56, 148, 200);
  Label5->setWordWrap(true);
  Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });

  // General: the value boxes and their labels.
  struct BoxPlace {
    QLabel** label;
    const char* labelName;
    int frame, x, y, labelWidth;
  };
  const BoxPlace places[4] = {{&Label6, "Label6", 8, 8, 38, 224}, {&Label2, "Label2", 9, 8, 20, 144},
                              {&Label3, "Label3", 9, 236, 20, 150}, {&Label4, "Label4", 10, 8, 104, 130}};
  for (std::size_t i = 0; i < kOptionValueBoxes.size(); ++i) {
    const OptionValueBox& box = kOptionValueBoxes[i];
    const BoxPlace& p = places[i];
    *p.label = Make<QLabel>(frm[static_cast<std::size_t>(p.frame)], p.labelName, "3", p.x, p.y + 2, p.labelWidth, 18);
    (*p.label)->setText(Q(box.Label));
    // Built by hand instead of through Make, because valBox takes the prompter. Its tag and
    // controls_ entry are therefore set here.
    ValueBoxes[i] = new valBox(frm[static_cast<std::size_t>(p.frame)], &c_.Ask);
    ValueBoxes[i]->setObjectName(Q(box.Control));
    ValueBoxes[i]->setProperty("Tag", "3");
    ValueBoxes[i]->setGeometry(p.x + p.labelWidth + 4, p.y, 60, valBox::kHeight);
    ValueBoxes[i]->ReadProperties(box.Max, box.Min, box.Design);
    controls_.push_back(ValueBoxes[i]);
    connect(ValueBoxes[i], &valBox::Change, this, [this] { EnableApply(); });
  }

  // Below the pages, on every page.
  const int buttonsTop = kPageTop + kPageHeight + 10;
  Command1 = Make<QPushButton>(this, "Command1", "", 168, buttonsTop, 75, 25);
  Command2 = Make<QPushButton>(this, "Command2", "", 248, buttonsTop, 75, 25);
  Command5 = Make<QPushButton>(this, "Command5", "", 328, buttonsTop, 75, 25);
  Command7 = Make<QPushButton>(this, "Command7", "", 408, buttonsTop, 75, 25);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  // The Enter key triggers OK.
  Command1->setDefault(true);

  // A 17×17 spot in the bottom-left corner whose presses the event filter routes to
  // Picture7_MouseDown.
  Picture7 = Make<QWidget>(this, "Picture7", "", 0, kWindowHeight - 17, 17, 17);
  Picture7->installEventFilter(this);
}

// Check1 is checked first because it is not among kOptionChecks. An unknown name gives nullptr.
QCheckBox* frmOptions::CheckBox(std::string_view control) const {
  if (control == kAlternatePlaybackCheck) return Check1;
  for (std::size_t i = 0; i < kOptionChecks.size(); ++i) {
    if (kOptionChecks[i].Control == control) return Checks[i];
  }
  return nullptr;
}

// Repeats the constructor's loading after LoadLanguage, leaving Apply disabled after the texts
// were filled.
void frmOptions::Form_Load() {
  LoadLanguage(*this);
  LoadOptions();
  TabStrip1->setCurrentIndex(0);
  TabStrip1_Click();
  FillLanguages();
  Command5->setEnabled(false);
}

// Both callbacks are optional std::function values, so an empty DrawDocument is skipped.
void frmOptions::Form_Unload() {
  c_.Edit.RelayoutNeeded = 1;
  if (c_.DrawDocument) c_.DrawDocument();
}

// An index outside 0..3, such as -1 when no tab is current, gives an empty tag. Each control's
// visibility is then decided by ShownOnTab on its own Tag.
void frmOptions::TabStrip1_Click() {
  const int tab = TabStrip1->currentIndex();
  const std::string_view tag = tab >= 0 && tab < 4 ? kOptionsTabTags[static_cast<std::size_t>(tab)] : std::string_view();
  for (QWidget* control : controls_) {
    const std::string own = control->property("Tag").toString().toStdString();
    control->setVisible(ShownOnTab(own, tag));
  }
}

// Copies index for index. A partially checked box counts as unchecked.
OptionsForm frmOptions::Form() const {
  OptionsForm form;
  for (std::size_t i = 0; i < Checks.size(); ++i) form.Checks[i] = Checks[i]->checkState() == Qt::Checked;
  form.AlternatePlayback = Check1->checkState() == Qt::Checked;
  for (std::size_t i = 0; i < EffectBoxes.size(); ++i) form.EffectTexts[i] = EffectBoxes[i]->text().toStdString();
  for (std::size_t i = 0; i < ValueBoxes.size(); ++i) form.Values[i] = ValueBoxes[i]->Value();
  return form;
}

// setText here emits textChanged and so enables Apply. Callers that need Apply off disable it
// afterwards.
void frmOptions::ShowForm(const OptionsForm& form) {
  for (std::size_t i = 0; i < Checks.size(); ++i) Checks[i]->setChecked(form.Checks[i]);
  Check1->setChecked(form.AlternatePlayback);
  for (std::size_t i = 0; i < EffectBoxes.size(); ++i) EffectBoxes[i]->setText(QString::fromStdString(form.EffectTexts[i]));
  for (std::size_t i = 0; i < ValueBoxes.size(); ++i) ValueBoxes[i]->SetValue(form.Values[i]);
}

// Each device's ItemData is kept in Qt::UserRole for lstDevices_Click. Row -1 leaves nothing
// selected, so loading opens no device.
void frmOptions::LoadOptions() {
  lstDevices->clear();
  std::vector<MidiDeviceEntry> devices;
  c_.Midi.FillMidiDeviceList(devices);
  for (const MidiDeviceEntry& device : devices) {
    auto* item = new QListWidgetItem(QString::fromStdString(device.Name), lstDevices);
    item->setData(Qt::UserRole, device.ItemData);
  }
  lstDevices->setCurrentRow(-1);
  ShowForm(fl::LoadOptions(c_.Options));
  FillLanguages();
}

void frmOptions::FillLanguages() {
  // create_directories reports errors through the error_code instead of throwing. An existing
  // folder is not an error.
  const std::filesystem::path folder = DataFolder() / "Languages";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  lstLanguages->clear();
  for (const std::string& name : ListLanguageFiles(folder)) lstLanguages->addItem(QString::fromStdString(name));
}

// fl::ApplyOptions takes the form by reference and may rewrite its EffectTexts. Only boxes whose
// text differs are reset, so unchanged boxes emit no textChanged.
void frmOptions::ApplyOptions() {
  OptionsForm form = Form();
  fl::ApplyOptions(form, c_.Options, c_.Ask, *this);
  // The texts that were refused show the setting's value again.
  for (std::size_t i = 0; i < EffectBoxes.size(); ++i) {
    const QString text = QString::fromStdString(form.EffectTexts[i]);
    if (EffectBoxes[i]->text() != text) EffectBoxes[i]->setText(text);
  }
  if (c_.ResetUndoBuffer) c_.ResetUndoBuffer();
}

void frmOptions::EnableApply() { Command5->setEnabled(true); }

void frmOptions::ResetValueBoxHighlights() {
  for (valBox* box : ValueBoxes) box->ResetHighlights();
}

void frmOptions::Command1_Click() {
  ApplyOptions();
  close();
}

void frmOptions::Command2_Click() { close(); }

// Disabling comes after ApplyOptions, because resetting a refused text enables Apply again.
void frmOptions::Command5_Click() {
  ApplyOptions();
  Command5->setEnabled(false);
}

// Only No cancels. The defaults go in first, then the undo buffer is sized from them, the view is
// redrawn, and the dialog is reloaded from the new settings.
void frmOptions::Command7_Click() {
  if (c_.Ask.message(str_AllOptionsWillReset, str_Warning, PromptButtons::YesNo, PromptIcon::Question) ==
      PromptAnswer::No) {
    return;
  }
  if (c_.SetDefaultVars) c_.SetDefaultVars();
  if (c_.ResetUndoBuffer) c_.ResetUndoBuffer();
  c_.Edit.RelayoutNeeded = 1;
  if (c_.DrawDocument) c_.DrawDocument();
  LoadOptions();
}

// Unlike the Default button, only an explicit Yes proceeds. The prefix selects which statistics
// ResetTrainingStatistics clears.
void frmOptions::ResetStatistics(const char* prefix) {
  if (c_.Ask.message(str_WillResetAllTraining, str_ConfirmationRequired, PromptButtons::YesNo, PromptIcon::Question) !=
      PromptAnswer::Yes) {
    return;
  }
  ResetTrainingStatistics(c_.Store, prefix);
  c_.Ask.message(str_ResetDone, str_Done, PromptButtons::OK, PromptIcon::Information);
}

void frmOptions::Command3_Click() { ResetStatistics("FB"); }
void frmOptions::Command4_Click() { ResetStatistics("PP"); }

// Acts only on a selected item. After a successful install the main window is closed through its
// regular shutdown.
void frmOptions::Command6_Click() {
  QListWidgetItem* item = lstLanguages->currentItem();
  if (lstLanguages->count() == 0 || item == nullptr || !item->isSelected()) return;
  std::string error;
  if (!InstallLanguageFile(DataFolder(), item->text().toStdString(), error)) {
    // The current language file stays as it was, and so does the program.
    c_.Ask.message(error, str_Error, PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  c_.Ask.message(str_LangAppliedMustReset, "Fretloom", PromptButtons::OK, PromptIcon::Information);
  if (c_.CloseMainWindow) c_.CloseMainWindow();
}

// Apply is enabled even when no row is current. The device opens with the item's ItemData, but
// OutputDeviceId stores the row index, narrowed to 16 bits.
void frmOptions::lstDevices_Click() {
  EnableApply();
  const int row = lstDevices->currentRow();
  if (row < 0) return;
  c_.Midi.OpenMidiOut(lstDevices->item(row)->data(Qt::UserRole).toInt());
  c_.Options.OutputDeviceId = static_cast<std::int16_t>(row);
}

// Only Shift, Ctrl, Alt and Meta are kept, so other modifier bits do not matter. The counter is
// told whether the right button was pressed with Shift alone, and only its true result opens the
// prompt. A cancelled prompt stops here.
void frmOptions::Picture7_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
  const Qt::KeyboardModifiers held = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!hiddenCounter_.Press(Button == Qt::RightButton, held == Qt::ShiftModifier)) return;
  const std::optional<std::string> answer = c_.Ask.input("Specify command:", "Fretloom", "");
  if (!answer) return;
  RunHiddenCommand(SongChangeTarget{c_.Song, c_.Edit, c_.StoreUndoStep, c_.DrawDocument, c_.PasswordCorrect},
                   ParseHiddenCommand(*answer));
}

// Presses on Picture7 are consumed. A move or enter over any frame, or over Picture5, resets the
// highlights, and the event still goes on to QDialog.
bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Picture7 && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    Picture7_MouseDown(mouse->button(), mouse->modifiers());
    return true;
  }
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
    for (const QGroupBox* box : frm) {
      if (watched == box) ResetValueBoxHighlights();
    }
    if (watched == Picture5) ResetValueBoxHighlights();
  }
  return QDialog::eventFilter(watched, event);
}

// Escape goes through close, so closeEvent and Form_Unload run.
void frmOptions::reject() { close(); }

// unloaded_ keeps Form_Unload to one run. done(Rejected) ends a modal exec, and the result is
// Rejected even after OK.
void frmOptions::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    unloaded_ = true;
    Form_Unload();
  }
  QDialog::done(QDialog::Rejected);
  event->accept();
}

}  // namespace fl
