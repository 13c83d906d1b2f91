#pragma once
// The main window: the start-up window of the program. It starts and ends the program, keeps the
// settings, carries the menu bar, the status bar and the view's picture boxes, opens and saves
// songs, and owns every other window (FormRegistry).
//
// Its rules live in core/ (settings file, start-up sequence, file commands, menu table, layout);
// this class wires them to the widgets. Start-up is Form_Load: 26 named steps, each a method of its
// own, run in order; a step that fails is reported on stderr and the next one runs.
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/widgets/picturebox.h"
#include "common/widgets/wheelhook.h"
#include "document/songchange.h"
#include "language/generated/messages.h"
#include "mainwindow/core/aesthetic.h"
#include "mainwindow/core/commandline.h"
#include "mainwindow/core/filecommands.h"
#include "mainwindow/core/settings.h"
#include "mainwindow/core/startupsequence.h"
#include "mainwindow/core/undoring.h"
#include "mainwindow/core/layout.h"
#include "mainwindow/core/selectors.h"
#include "mainwindow/core/toolbarcommands.h"
#include "mainwindow/core/toolbarfaces.h"
#include "mainwindow/core/toolbars.h"
#include "mainwindow/core/viewglobals.h"
#include "mainwindow/formregistry.h"
#include "mainwindow/frmmaincommandstate.h"
#include "mainwindow/menubar.h"
#include "platform/dataprotector.h"
#include "platform/midiout.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"
#include "platform/shell.h"

class QComboBox;

namespace fl {

class frmMainKeyboard;
class frmSplash;
class MainPlaybackView;
class QtDocumentView;
class PlaybackEngine;
class PlaybackViewQueue;
class TimerHost;

// What the main window works with. Whatever is left empty the window makes for itself: boxes and
// file dialogs on the window, the user's settings store and key file, the program's MIDI output
// (the built-in synthesizer and the system's ports), the desktop shell, the program folder of
// ProgramFolder().
struct frmMainServices {
  Prompter* Ask = nullptr;
  SettingsStore* Store = nullptr;
  MidiOut* Midi = nullptr;
  DataProtector* Protector = nullptr;
  Shell* Desktop = nullptr;
  std::filesystem::path ProgramFolder;     // set as the program folder when given
  std::vector<std::string> Arguments;      // the command line, without the program's name
  std::function<std::chrono::year_month_day()> Today;  // the local date
  StartupSequence::Observer BeforeStep;    // sees every start-up step before it runs
  std::function<void()> BeforeDrawDocument;  // sees every DrawDocument call before it runs
  std::ostream* Errors = nullptr;          // std::cerr
  bool QuitOnUnload = true;                // the shutdown ends the application
};

class frmMain : public QMainWindow, public frmMainMessages, public WheelReceiver, private DocumentWindow {
  Q_OBJECT
 public:
  explicit frmMain(frmMainServices services = {}, QWidget* parent = nullptr);
  ~frmMain() override;

  // Start-up.
  void Form_Load();
  static const std::array<const char*, 26> kStartupSteps;
  void ApplyLanguage();             // 1
  void CreateDataFolder();          // 2
  void TakeStartupAddress();        // 3
  void EnableDrawing();             // 4
  void SetToolbarCaptions();        // 5
  void LoadINISettings();           // 6
  void SetDisplayDefaults();        // 7
  void NewSong();                   // 8
  void LoadAestheticSettings();     // 9
  void ShowFretboardPicture();      // 10
  void ShowWindow();                // 11
  void ShowSplash();                // 12
  void OpenCommandLineFile();       // 13
  void WriteFirstSettings();        // 14
  void DrawDocument() override;     // 15
  void DrawToolbarFrames();         // 16
  void RebuildRecentFileMenu() override;  // 17
  void UpdateGotoPoints() override;  // 18
  void ResetUndoBuffer();           // 19
  void PlaceSplitter();             // 20
  void UpdateWebsiteList();         // 21
  void LoadMIDI();                  // 22
  void PopulateScaleList();         // 23
  void StartImportTimer();          // 24
  void Form_Resize() override;      // 25
  void FocusDocument();             // 26

  // Life of the window.
  void Form_Activate();
  void Form_Deactivate();
  void Form_KeyDown(int KeyCode, int Shift);
  // The shutdown; false (the window stays) when the save question or another window refused.
  bool Form_Unload();
  void tmrImport_Timer();
  void CheckDiaryForEntries();
  void SaveINISettings();
  void SetDefaultVars();
  void SetWindowCaption();
  void MouseWheel(std::int32_t Keys, std::int32_t Delta, std::int32_t X, std::int32_t Y) override;

  // What other windows call.
  void ForceNewFile();
  // Remember: the file joins the recent list when it opens.
  bool ForceOpenFile(const std::string& FileName, bool Remember = true);
  bool ForceSaveFile(const std::string& FileName);
  bool PasswordCorrect() override;
  void TrackChanged() override;
  // The open song as a change reaches it (ChangeSong): the edit lock is asked first, the step goes
  // to the undo ring while UndoLevels is above 0, and the redraw is DrawDocument.
  SongChangeTarget SongTarget();

  // Menu commands built here.
  void mnuFileNew_Click();
  void mnuFileOpen_Click();
  void mnuFileOpenRecentItem_Click(int Index);
  void mnuFileSave_Click();
  void mnuFileSaveAs_Click();
  void mnuFileExit_Click();
  void mnuEditUndo_Click();
  void mnuHelpAbout_Click();
  // The Sound menu.
  void mnuSoundPlayFromHere_Click();
  void mnuSoundPlayFromStart_Click();
  void mnuSoundPlayBar_Click();
  void mnuSoundStop_Click();
  void mnuSoundSpeedTraining_Click();
  // While a song plays: every menu but Sound disabled, and the Sound menu's play items.
  void EnableMenus(bool Enabled);

  // The floating toolbars (frmmaintoolbars.cpp; the rules in core/toolbars.h). Their state is
  // Options().Toolbars; the widgets follow it.
  std::array<PictureBox*, kSettingsToolbarCount> FloatBar{};
  std::array<PictureBox*, kToolbarButtonCount> picToolbarButton{};
  int RearrangeToolbar();
  int NextDockedToolbar(int From) const;
  bool AllSelectorsHidden() const;
  void HideAllSelectors();
  void FloatBar_MouseDown(int Index, int Button, int Shift, double X, double Y);
  void FloatBar_MouseMove(int Index, int Button, int Shift, double X, double Y);
  void FloatBar_MouseUp(int Index, int Button, int Shift, double X, double Y);
  void mnuViewToolbarsAll_Click();
  void mnuViewToolbarsNone_Click();
  void mnuToolbarsDockAll_Click();

  // The toolbar buttons' commands and faces, the drop-down panels, and the enabled state and check
  // marks of menus and buttons as they follow the cursor and playback (frmmaincommandstate.cpp,
  // frmmaindropdowns.cpp; the rules in core/toolbarcommands.h, core/toolbarfaces.h and
  // core/commandstate.h).
  void picToolbarButton_Click(int Index);
  void picToolbarButton_MouseDown(int Index, int Button, int Shift, double X, double Y);
  void picToolbarButton_MouseMove(int Index, int Button, int Shift, double X, double Y);
  void picToolbarButton_MouseUp(int Index, int Button, int Shift, double X, double Y);
  void UnhighlightToolbars(bool UpdateStates);
  void UpdateToolbarButtons();
  void UpdateMenuChecks();
  std::int16_t HoverButton() const;
  ButtonFace ToolbarButtonFace(int Index) const;
  void ShowPlaySelector();
  void ShowLeftHandFingerSelector();
  void ShowRightHandFingerSelector();
  void ShowTupletSelector();
  void HidePlaySelector();
  void HideLeftHandFingerSelector();
  void HideRightHandFingerSelector();
  void HideTupletSelector();
  void ShowPopUpShadow(QWidget& Selector);
  void HidePopUpShadow();
  PictureBox* Selector(DropDown panel) const;
  PictureBox* picPlaySelector = nullptr;
  PictureBox* picLeftHandFingerSelector = nullptr;
  PictureBox* picRightHandFingerSelector = nullptr;
  PictureBox* picTupletSelector = nullptr;
  PictureBox* picPopUpShadow = nullptr;
  Colour SelectorBackColor = 0;

  // The layout and the splitters (frmmainlayout.cpp; the arithmetic in core/layout.h).
  void ArrangeMainWindow();
  void ArrangeDocumentView();
  void ArrangeBottomBar();
  void Form_MouseMove(int Button, int Shift, double X, double Y);
  void picHSplit_MouseDown(int Button, int Shift, double X, double Y);
  void picHSplit_MouseMove(int Button, int Shift, double X, double Y);
  void picHSplit_MouseUp(int Button, int Shift, double X, double Y);
  void picVSplit_MouseDown(int Button, int Shift, double X, double Y);
  void picVSplit_MouseMove(int Button, int Shift, double X, double Y);
  void picVSplit_MouseUp(int Button, int Shift, double X, double Y);
  const MainWindowLayout& Layout() const { return layout_; }

  // The submenus built at run time (frmmainmenus.cpp).
  int NumberOfGotoPoints() const;
  void mnuWebsitesSites_Click(int Index);
  void mnuWebsitesAdd_Click();

  // The launchers (frmmainlaunchers.cpp; which window each opens is core/launchers.h's).
  void mnuFileChords_Click();
  void mnuFileProperties_Click();
  void mnuFileImportTab_Click();
  void mnuFileImportClipboard_Click();
  void mnuFileImportMIDI_Click();
  void mnuFileExportASCII_Click();
  void mnuFileExportMIDI_Click();
  void mnuFileExportBitmap_Click();
  void mnuFileExportWaveFile_Click();
  void mnuFileExportHTML_Click();
  void mnuFileExportPDF_Click();
  void mnuViewPiano_Click();
  void mnuViewPercAss_Click();
  void mnuToolsMusicGenerator_Click();
  void mnuToolsDrumMachine_Click();
  void mnuToolsMetronome_Click();
  void mnuToolsChordManager_Click();
  void mnuToolsBandManager_Click();
  void mnuOptions_Click();
  void mnuHelpContents_Click();
  void mnuHelpWeb_Click();
  void mnuHelpTechSupport_Click();
  // The writer of a text, HTML or PDF export (mnuFileExportASCII, mnuFileExportHTML,
  // mnuFileExportPDF); its menu item is enabled once it is given.
  void SetTextExporter(std::string_view control, std::function<void(const std::string& FileName)> writer);
  // Enables each launcher whose window is registered.
  void RefreshLaunchers();

  // The selectors of the instrument panels (frmmainselectors.cpp).
  int GetKeyOffset() const;
  SelectorChoice Selectors() const;
  void cmbKey_Change();
  void cmbKey_Click();
  void cmbScale_Change();
  void cmbScale_Click();
  void cmbPianoDisplay_Change();
  void cmbPianoDisplay_Click();
  void imgNextFB_Click();

  // The window's state.
  Settings& Options() { return settings_; }
  UndoRing& Undo() { return undo_; }
  DocumentCommands& Commands() { return *commands_; }
  FormRegistry& Forms() { return forms_; }
  PlaybackEngine& Playback() { return *engine_; }
  MainMenuBar& Menus() { return *menus_; }
  // Keyboard entry and the Note and Chord commands (keyboard.h).
  frmMainKeyboard& Keyboard() { return *keyboard_; }
  frmSplash* Splash() const;
  const Aesthetic& FretboardLook() const { return aesthetic_; }
  // The document view, its panels and the mixer (documentview.h).
  QtDocumentView& View() { return *view_; }
  Prompter& Ask() { return *ask_; }
  Shell& Desktop() { return *shell_; }
  const DisplayColours& Colours() const { return colours_; }
  std::filesystem::path SettingsFile() const;

  std::string ImportAddress;
  bool ImportAddressTaken = false;

  // Controls.
  PictureBox* picDocument = nullptr;
  QScrollBar* VScroll1 = nullptr;
  QScrollBar* HScroll1 = nullptr;
  PictureBox* picCornerBit = nullptr;
  PictureBox* picBottomBar = nullptr;
  PictureBox* picMixTable = nullptr;
  QScrollBar* VScroll2 = nullptr;
  PictureBox* picBarFinder = nullptr;
  QScrollBar* VScroll3 = nullptr;
  PictureBox* picFretboard = nullptr;
  PictureBox* picPiano = nullptr;
  PictureBox* picVSplit = nullptr;
  PictureBox* picHSplit = nullptr;
  PictureBox* picRightMenu = nullptr;
  std::array<QLabel*, 9> lblMenu{};
  std::array<QLabel*, 3> lblMisc{};
  QComboBox* cmbPianoDisplay = nullptr;
  PictureBox* Picture1 = nullptr;  // the selectors' row at the top of picBarFinder
  QComboBox* cmbScale = nullptr;
  QComboBox* cmbKey = nullptr;
  PictureBox* imgNextFB = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QTimer* tmrImport = nullptr;
  // Panel 1 to 7 of the status bar.
  QLabel* StatusPanel(int number) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class frmMainCommandState;
  void BuildControls();
  void BuildMenus();
  void StartPlayback();
  // The FL4 reader behind the open commands, and the upload window (frmmainforms_legacy.cpp).
  void ConnectLegacyReaderAndUpload();
  frmSplash* MakeSplash();
  void EndProgram();
  std::ostream& Errors() const;
  std::chrono::year_month_day Today() const;
  // DocumentWindow
  void SetUndoEnabled(bool enabled) override;
  void ShowFileProperties() override;
  void SetBusy(bool busy) override;
  void ShowStatusText(const std::string& text) override;
  // The shell's controls and commands: toolbars, selectors, layout, launchers.
  void BuildShellControls();
  void AddShellCommands(MenuCommands& commands);
  void ConnectShellMenus();
  void BuildToolbars();
  void BuildSelectors();
  void BuildLayout();
  std::array<QWidget*, kToolbarButtonCount> ButtonWidgets() const;
  void HookToolbarButton(PictureBox& button, int Index);
  void BuildDropDowns();
  void SetSelectorBackColor(const ColourScheme& scheme);
  void ShowSelector(DropDown panel);
  void HideSelector(DropDown panel);
  void PlaceToolbar(int i);
  void DrawToolbarFrame(int i, bool Redisplay);
  void ApplyToolbarReaction(int i, const ToolbarReaction& r);
  LayoutSizes CurrentLayoutSizes();
  void ApplyLayout();
  void PaintSplitter(PictureBox* splitter, bool dragging);
  void DockChordManager();
  void SelectorChanged();
  void ConnectSelectorsToView();
  void DrawMixTable();
  bool LauncherAvailable(std::string_view control) const;
  void Launch(std::string_view control);
  void RunTextImport(bool clipboard);
  void RunTextExport(std::string_view control);
  void RunExportWindow(int kind);

  frmMainServices services_;
  std::unique_ptr<Prompter> ownPrompter_;
  std::unique_ptr<SettingsStore> ownStore_;
  std::unique_ptr<MidiOut> ownMidi_;
  std::unique_ptr<DataProtector> ownProtector_;
  std::unique_ptr<Shell> ownShell_;
  Prompter* ask_ = nullptr;
  SettingsStore* store_ = nullptr;
  MidiOut* midi_ = nullptr;
  DataProtector* protector_ = nullptr;
  Shell* shell_ = nullptr;

  Settings settings_;
  UndoRing undo_;
  Aesthetic aesthetic_;
  DisplayColours colours_;
  StartupRequest request_;
  FormRegistry forms_;
  std::unique_ptr<MainMenuBar> menus_;
  std::unique_ptr<DocumentCommands> commands_;
  // The engine plays on a thread of its own; what it asks of the view comes through the queue.
  std::unique_ptr<TimerHost> playbackHost_;
  std::unique_ptr<MainPlaybackView> playbackSide_;
  std::unique_ptr<PlaybackViewQueue> playbackQueue_;
  std::unique_ptr<PlaybackEngine> engine_;
  std::unique_ptr<frmMainKeyboard> keyboard_;
  std::unique_ptr<frmMainCommandState> commandState_;
  std::unique_ptr<QtDocumentView> view_;
  QWidget* client_ = nullptr;
  std::array<QLabel*, 7> panels_{};
  QPointer<frmSplash> splash_;
  int mixTableWidth_ = 0;
  bool unloaded_ = false;
  bool shuttingDown_ = false;
  ToolbarDrag toolbarDrag_;
  MainWindowLayout layout_;
  bool inResize_ = false;
  std::array<std::function<void(const std::string&)>, 3> textExporters_;
};

}  // namespace fl
