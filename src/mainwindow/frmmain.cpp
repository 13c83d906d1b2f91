/*
 * Builds the main window. The constructor fills each service the caller left empty with one the
 * window owns, then makes the document commands, controls, playback, keyboard handler and menus,
 * and registers each feature's windows before it creates the document view. Drawing stays off
 * until start-up turns it on. DrawDocument passes to the view when one exists and then refreshes
 * the chord manager's current-file search. Qt events become the window's handlers: key presses go
 * to Form_KeyDown, client-area resizes to Form_Resize, activation changes to Form_Activate or
 * Form_Deactivate, and close to Form_Unload.
 */
#include "mainwindow/frmmain.h"
#include "mainwindow/frmmainforms_batch.h"
#include "mainwindow/frmmainforms_bardlg.h"
#include "mainwindow/frmmainforms_chords.h"
#include "mainwindow/frmmainforms_effects.h"
#include "mainwindow/frmmainforms_midifile.h"
#include "mainwindow/frmmainforms_practice.h"
#include "mainwindow/frmmainforms_print.h"
#include "mainwindow/frmmainforms_rhythm.h"
#include "mainwindow/frmmainforms_scales.h"
#include "mainwindow/frmmainforms_songdlg.h"
#include "mainwindow/frmmainforms_texttab.h"

#include <QComboBox>
#include <QEvent>
#include <QResizeEvent>

#include <ctime>
#include <iostream>

#include "common/folders.h"
#include "language/qt/languageloader.h"
#include "document/current.h"
#include "mainwindow/core/inifile.h"
#include "mainwindow/core/layout.h"
#include "mainwindow/documentview.h"
#include "mainwindow/frmmainforms_drums.h"
#include "mainwindow/frmsplash.h"
#include "mainwindow/keyboard.h"
#include "mainwindow/launcherwindows.h"
#include "mainwindow/mainplaybackview.h"
#include "playback/engine.h"
#include "playback/timerhost.h"
#include "mainwindow/windowprompter.h"
#include "platform/midioutsystem.h"
#include "platform/qt/qsettingsstore.h"
#include "platform/qt/shell.h"

namespace fl {
namespace {

// The parent takes ownership through Qt's parent–child tree, so nothing deletes the box by hand.
PictureBox* MakePicture(QWidget* parent, const char* name) {
  auto* picture = new PictureBox(parent);
  picture->setObjectName(name);
  return picture;
}

QScrollBar* MakeScrollBar(QWidget* parent, const char* name, Qt::Orientation orientation) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setObjectName(name);
  return bar;
}

}  // namespace

frmMain::frmMain(frmMainServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)), forms_(*this) {
  setObjectName("frmMain");
  if (!services_.ProgramFolder.empty()) SetProgramFolder(services_.ProgramFolder);
  // A window starts from the program's first values, whatever a window before it left: nothing is
  // drawn until its start-up lets it, and the page is the default one.
  DrawingEnabled = false;
  SetPageDefaults();

  ask_ = services_.Ask;
  // Each service the caller left null is made here and held in an own pointer, so the window
  // deletes only what it made; a service passed in stays the caller's.
  if (ask_ == nullptr) ask_ = (ownPrompter_ = std::make_unique<WindowPrompter>(this)).get();
  store_ = services_.Store;
  if (store_ == nullptr) store_ = (ownStore_ = std::make_unique<QSettingsStore>()).get();
  midi_ = services_.Midi;
  if (midi_ == nullptr) midi_ = (ownMidi_ = CreateProgramMidiOut()).get();
  protector_ = services_.Protector;
  if (protector_ == nullptr) {
    protector_ = (ownProtector_ = std::make_unique<KeyFileDataProtector>(KeyFileDataProtector::DefaultKeyFile())).get();
  }
  shell_ = services_.Desktop;
  if (shell_ == nullptr) shell_ = (ownShell_ = std::make_unique<QtShell>([] { return DataFolder(); })).get();

  // Made after the services so it can take *ask_ and *store_; the window itself is passed in two
  // of its roles.
  commands_ = std::make_unique<DocumentCommands>(DocumentCommandsContext{
      CurrentDocument, CurrentEdit, DocumentPath, settings_, undo_, PasswordGiven, *this, *ask_, *store_, *this});
  ConnectLegacyReaderAndUpload();

  // The window opens at a fixed size; nothing of its geometry is kept.
  resize(1024, 720);
  setWindowTitle(QString::fromStdString(WindowCaption("")));
  BuildControls();
  StartPlayback();
  keyboard_ = std::make_unique<frmMainKeyboard>(*this);
  BuildMenus();
  RegisterDrumForms(*this);
  RegisterRhythmForms(*this);
  RegisterChordForms(*this, *store_);
  RegisterTextTabForms(*this, *store_);
  RegisterBatchForms(*this, *store_);
  RegisterScaleForms(*this, *store_);
  RegisterMidiFileForms(*this);
  // After the MIDI file windows: the export window with all its panels replaces the MIDI one.
  RegisterPrintForms(*this, *store_);
  RegisterEffectForms(*this);
  RegisterPracticeForms(*this, *store_);
  RegisterBarDialogForms(*this);
  RegisterSongDialogForms(*this, *store_);
  // Until this line view_ is null, and DrawDocument, TrackChanged and MouseWheel check for that.
  view_ = std::make_unique<QtDocumentView>(*this);
  ConnectSelectorsToView();
  // Every control the language file reaches starts with the design text of the same table.
  ApplyDesignTexts(*this);
  HookMouseWheelWhileActive(*this);
}

frmMain::~frmMain() {
  // Nothing of the engine may run on into a window that is going.
  engine_.reset();
  playbackQueue_.reset();
  playbackHost_.reset();
}

// Without an injected stream, errors go to std::cerr.
std::ostream& frmMain::Errors() const { return services_.Errors != nullptr ? *services_.Errors : std::cerr; }

std::chrono::year_month_day frmMain::Today() const {
  if (services_.Today) return services_.Today();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts years from 1900 and tm_mon counts months from 0, hence the +1900 and the +1.
  return std::chrono::year(local.tm_year + 1900) / std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)) /
         std::chrono::day(static_cast<unsigned>(local.tm_mday));
}

std::filesystem::path frmMain::SettingsFile() const { return ProgramFolder() / kIniFileName; }

frmSplash* frmMain::Splash() const { return splash_.data(); }

void frmMain::BuildControls() {
  client_ = new QWidget(this);
  client_->setObjectName("frmMainClient");
  // The window watches the client widget through its own eventFilter so that resizes run the
  // layout.
  client_->installEventFilter(this);
  setCentralWidget(client_);

  picDocument = MakePicture(client_, "picDocument");
  picDocument->setFocusPolicy(Qt::StrongFocus);
  VScroll1 = MakeScrollBar(picDocument, "VScroll1", Qt::Vertical);
  HScroll1 = MakeScrollBar(picDocument, "HScroll1", Qt::Horizontal);
  picCornerBit = MakePicture(picDocument, "picCornerBit");
  picRightMenu = MakePicture(picDocument, "picRightMenu");
  picRightMenu->hide();
  for (std::size_t i = 0; i < lblMenu.size(); ++i) {
    lblMenu[i] = new QLabel(picRightMenu);
    lblMenu[i]->setObjectName(QString("lblMenu_%1").arg(i));
    // Nine labels stacked 18 pixels apart from y 4: label 0 sits at y 4 and label 8 at y 148.
    lblMenu[i]->setGeometry(4, 4 + 18 * static_cast<int>(i), 160, 18);
  }

  picBottomBar = MakePicture(client_, "picBottomBar");
  picMixTable = MakePicture(picBottomBar, "picMixTable");
  VScroll2 = MakeScrollBar(picMixTable, "VScroll2", Qt::Vertical);
  picBarFinder = MakePicture(picBottomBar, "picBarFinder");
  VScroll3 = MakeScrollBar(picBarFinder, "VScroll3", Qt::Vertical);
  picFretboard = MakePicture(picBarFinder, "picFretboard");
  picPiano = MakePicture(picBarFinder, "picPiano");
  // Both panels take the same rectangle at the top-left of picBarFinder; hiding the fretboard
  // leaves the piano showing there.
  picFretboard->setGeometry(0, 0, 492, 50);
  picPiano->setGeometry(0, 0, 492, 50);
  picFretboard->hide();  // View > Piano starts checked

  picVSplit = MakePicture(client_, "picVSplit");
  picVSplit->setCursor(Qt::SizeVerCursor);
  picHSplit = MakePicture(client_, "picHSplit");
  picHSplit->setCursor(Qt::SizeHorCursor);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  const char* designTexts[7] = {"TL: 0 RL: 0", "Complete Bar", "Track 0", "Bar 0", "Beat 0", "String 0", "Page"};
  for (int i = 0; i < 7; ++i) {
    panels_[static_cast<std::size_t>(i)] = new QLabel(designTexts[i], StatusBar1);
    // Plain text, so no text put in a panel is read as markup.
    panels_[static_cast<std::size_t>(i)]->setTextFormat(Qt::PlainText);
    // Panel 1 gets stretch 3 and the other six get 1, so panel 1 takes about 3 of the 9 shares of
    // spare width.
    StatusBar1->addWidget(panels_[static_cast<std::size_t>(i)], i == 0 ? 3 : 1);
  }
  setStatusBar(StatusBar1);

  tmrImport = new QTimer(this);
  tmrImport->setObjectName("tmrImport");
  // Fires every 100 ms once started; it is not started here but by StartImportTimer, start-up step
  // 24.
  tmrImport->setInterval(100);
  connect(tmrImport, &QTimer::timeout, this, &frmMain::tmrImport_Timer);

  // The starting mix-table width comes from the scroll bar's preferred width, so VScroll2 must
  // already exist.
  mixTableWidth_ = StartMixTableWidth(VScroll2->sizeHint().width());
  BuildShellControls();
}

QLabel* frmMain::StatusPanel(int number) const {
  // Panels are numbered from 1 against a 0-based array: panel 1 is panels_[0], and 0 or 8 give
  // nullptr.
  return number >= 1 && number <= 7 ? panels_[static_cast<std::size_t>(number - 1)] : nullptr;
}

void frmMain::DrawDocument() {
  if (services_.BeforeDrawDocument) services_.BeforeDrawDocument();
  // Start-up lays the window out (reading the settings) before the view exists or the song is made.
  if (view_) view_->DrawDocument();
  // The chord manager's list of the song's chords follows the song.
  auto* chords = dynamic_cast<ChordManagerWindow*>(forms_.Find("frmChordManager"));
  if (chords != nullptr && chords->SearchingCurrentFile()) chords->mnuSearchChordsInCurrentFile_Click();
}

void frmMain::SetWindowCaption() {
  const QString caption = QString::fromStdString(WindowCaption(DocumentPath));
  // Only a changed caption is set.
  if (windowTitle() != caption) setWindowTitle(caption);
}

void frmMain::TrackChanged() {
  // Relayout is flagged even when no view exists yet to hear of the change.
  CurrentEdit.RelayoutNeeded = 1;
  if (view_) view_->TrackChanged();
}

bool frmMain::PasswordCorrect() { return keyboard_->Commands().PasswordCorrect(); }

SongChangeTarget frmMain::SongTarget() {
  std::function<void(UndoRecord)> store;
  // With UndoLevels at 0 the store function stays empty, so no undo step is recorded.
  if (settings_.UndoLevels > 0) store = [this](UndoRecord step) { commands_->StoreUndoStep(std::move(step)); };
  return SongChangeTarget{CurrentDocument, CurrentEdit, std::move(store), [this] { DrawDocument(); },
                          [this] { return PasswordCorrect(); }};
}

void frmMain::SetUndoEnabled(bool enabled) {
  // Nothing changes when the menu has no such action.
  if (QAction* undo = menus_->Action("mnuEditUndo")) undo->setEnabled(enabled);
}

void frmMain::ShowFileProperties() {
  // The command does nothing while the window is unregistered.
  if (forms_.IsRegistered("frmFileProperties")) forms_.ShowModal("frmFileProperties");
}

void frmMain::SetBusy(bool busy) {
  // The view and the menus, not the window: the windows it owns (the splash) stay usable.
  client_->setEnabled(!busy);
  menuBar()->setEnabled(!busy);
  // Leaving the busy state clears panel 1.
  if (!busy) ShowStatusText("");
}

void frmMain::ShowStatusText(const std::string& text) {
  QLabel* panel = StatusPanel(1);
  panel->setText(QString::fromStdString(text));
  // repaint() draws at once instead of waiting for the event loop, so the text shows while work is
  // still running.
  panel->repaint();
}

void frmMain::MouseWheel(std::int32_t Keys, std::int32_t Delta, std::int32_t X, std::int32_t Y) {
  if (view_) view_->Core().MouseWheel(Keys, Delta, X, Y);
}

// Activation changes reach these handlers, which do nothing.
void frmMain::Form_Activate() {}
void frmMain::Form_Deactivate() {}

// The keys that reach the window itself: the document view's keys went to its dispatcher, which
// plays and stops on Space itself.
void frmMain::Form_KeyDown(int KeyCode, int Shift) {
  // Key code and shift state are narrowed to 16 bits for the entry handler.
  keyboard_->Entry().HandlePlaybackKey(static_cast<std::int16_t>(KeyCode), static_cast<std::int16_t>(Shift));
}

void frmMain::keyPressEvent(QKeyEvent* event) {
  // Keys TranslateKey cannot map skip Form_KeyDown but still reach QMainWindow.
  if (const std::optional<TranslatedKey> key = TranslateKey(*event)) Form_KeyDown(key->KeyCode, key->Shift);
  QMainWindow::keyPressEvent(event);
}

void frmMain::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  // The client area is what the layout fills; it changes size after the window does.
  if (watched == client_ && event->type() == QEvent::Resize) Form_Resize();
  return QMainWindow::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) {
    // isActiveWindow is read after the base class has handled the change.
    if (isActiveWindow()) Form_Activate();
    else Form_Deactivate();
  }
}

void frmMain::closeEvent(QCloseEvent* event) {
  // Once Form_Unload has agreed, later close events are accepted without asking again.
  if (unloaded_ || Form_Unload()) {
    unloaded_ = true;
    event->accept();
  } else {
    // A refused unload keeps the window open.
    event->ignore();
  }
}

}  // namespace fl
