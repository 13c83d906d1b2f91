// frmMain: the launchers of the File, Edit, View, Tools, Websites and Help menus. Each opens its
// window through the form registry (core/launchers.h says which, modal or not, and whether the
// song's edit lock is asked first). A launcher whose window is not built yet is disabled, and comes
// alive when that window registers.
#include <QMenu>

#include <filesystem>
#include <ostream>

#include "common/folders.h"
#include "document/current.h"
#include "language/qt/languageloader.h"
#include "mainwindow/core/launchers.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmoptions.h"
#include "mainwindow/keyboard.h"
#include "mainwindow/launcherwindows.h"
#include "mainwindow/playbacksettingsof.h"
#include "playback/engine.h"

namespace fl {

namespace {

// A linear search of kTextExports by control name. It gives the row's index, or -1 for a control
// that is not a text export. Because it is constexpr, it can be evaluated at compile time for a
// constant argument.
constexpr int TextExportIndex(std::string_view control) {
  for (std::size_t k = 0; k < kTextExports.size(); ++k) {
    if (kTextExports[k].Control == control) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace

// Fills the control-to-handler map. Every handler takes an int index; run wraps a member-function
// pointer into a handler that ignores it.
void frmMain::AddShellCommands(MenuCommands& commands) {
  const auto run = [this](void (frmMain::*command)()) { return [this, command](int) { (this->*command)(); }; };
  commands["mnuViewToolbarsAll"] = run(&frmMain::mnuViewToolbarsAll_Click);
  commands["mnuViewToolbarsNone"] = run(&frmMain::mnuViewToolbarsNone_Click);
  commands["mnuToolbarsDockAll"] = run(&frmMain::mnuToolbarsDockAll_Click);
  // The websites list is the only entry here that uses the index, to pick the chosen site.
  commands["mnuWebsitesSites"] = [this](int index) { mnuWebsitesSites_Click(index); };
  // Controls whose click does more than open a window get their own member function.
  const std::pair<const char*, void (frmMain::*)()> own[] = {
      {"mnuFileChords", &frmMain::mnuFileChords_Click},
      {"mnuFileProperties", &frmMain::mnuFileProperties_Click},
      {"mnuFileImportTab", &frmMain::mnuFileImportTab_Click},
      {"mnuFileImportClipboard", &frmMain::mnuFileImportClipboard_Click},
      {"mnuFileImportMIDI", &frmMain::mnuFileImportMIDI_Click},
      {"mnuFileExportASCII", &frmMain::mnuFileExportASCII_Click},
      {"mnuFileExportMIDI", &frmMain::mnuFileExportMIDI_Click},
      {"mnuFileExportBitmap", &frmMain::mnuFileExportBitmap_Click},
      {"mnuFileExportWaveFile", &frmMain::mnuFileExportWaveFile_Click},
      {"mnuFileExportHTML", &frmMain::mnuFileExportHTML_Click},
      {"mnuFileExportPDF", &frmMain::mnuFileExportPDF_Click},
      {"mnuViewPiano", &frmMain::mnuViewPiano_Click},
      {"mnuViewPercAss", &frmMain::mnuViewPercAss_Click},
      {"mnuToolsMusicGenerator", &frmMain::mnuToolsMusicGenerator_Click},
      {"mnuOptions", &frmMain::mnuOptions_Click},
      {"mnuWebsitesAdd", &frmMain::mnuWebsitesAdd_Click},
      {"mnuHelpContents", &frmMain::mnuHelpContents_Click},
      {"mnuHelpWeb", &frmMain::mnuHelpWeb_Click},
      {"mnuHelpTechSupport", &frmMain::mnuHelpTechSupport_Click},
  };
  // Plain assignment, so these replace any handler already in the map under the same name.
  for (const auto& [control, command] : own) commands[control] = run(command);
  // The rest open their window and nothing more.
  for (const LauncherRow& row : LauncherRows()) {
    if (commands.find(row.Control) == commands.end()) {
      commands[std::string(row.Control)] = [this, control = row.Control](int) { Launch(control); };
    }
  }
}

void frmMain::ConnectShellMenus() {
  // The options dialog gets the live settings, MIDI, prompter, store and the current song. Its
  // callbacks reset defaults, apply settings, redraw, check the password, store undo steps and,
  // last, close the main window.
  forms_.Register("frmOptions", [this](QWidget& owner) {
    frmOptionsContext context{settings_,
                              *midi_,
                              *ask_,
                              *store_,
                              CurrentDocument,
                              CurrentEdit,
                              [this] { SetDefaultVars(); },
                              // Apply and Default end here; the engine takes the playback
                              // settings at once, effects already running at their next step.
                              [this] {
                                ResetUndoBuffer();
                                engine_->SetSettings(PlaybackSettingsOf(settings_));
                              },
                              [this] { DrawDocument(); },
                              [this] { return PasswordCorrect(); },
                              [this](UndoRecord step) { commands_->StoreUndoStep(std::move(step)); },
                              [this] { close(); }};
    auto form = std::make_unique<frmOptions>(&owner, std::move(context));
    form->Form_Load();
    return form;
  });
  // Every later registration refreshes the menus, which is how a disabled launcher comes alive
  // once its window registers.
  forms_.SetRegistrationObserver([this](std::string_view) { RefreshLaunchers(); });
  // The links are settings that may change while the program runs.
  connect(menus_->Menu("mnuHelp"), &QMenu::aboutToShow, this, [this] { RefreshLaunchers(); });
  // Covers the forms registered before the observer was installed.
  RefreshLaunchers();
}

// Checks run in order. An unknown control is unavailable. A text export depends only on its writer
// having been set. An export-window item also needs its panel built. The two Help links need their
// setting to be non-empty. Any other row is available when it has no form or its form is
// registered.
bool frmMain::LauncherAvailable(std::string_view control) const {
  const LauncherRow* row = FindLauncher(control);
  if (row == nullptr) return false;
  if (const int k = TextExportIndex(control); k >= 0) return static_cast<bool>(textExporters_[static_cast<std::size_t>(k)]);
  if (row->Form == "kvex_frmExport") {
    // Bitmap maps to 0, wave file to 1, and every other control of kvex_frmExport, such as
    // mnuFileExportMIDI, to 2.
    const int kind = control == "mnuFileExportBitmap" ? 0 : control == "mnuFileExportWaveFile" ? 1 : 2;
    if (!kExportPanelBuilt[static_cast<std::size_t>(kind)]) return false;
  }
  if (control == "mnuHelpWeb") return !HomePage(*store_).empty();
  if (control == "mnuHelpTechSupport") return !SupportMail(*store_).empty();
  return row->Form.empty() || forms_.IsRegistered(row->Form);
}

// Does nothing before the menus exist, and it skips rows that have no action in the menus.
void frmMain::RefreshLaunchers() {
  if (!menus_) return;
  for (const LauncherRow& row : LauncherRows()) {
    if (QAction* action = menus_->Action(row.Control)) action->setEnabled(LauncherAvailable(row.Control));
  }
  // The Bar, Go, Operations, Track and Import items that open a window.
  if (keyboard_) keyboard_->RefreshEditDialogItems();
}

// An unknown control is ignored. Setting an empty function disables the item again, and the
// refresh updates its menu state at once.
void frmMain::SetTextExporter(std::string_view control, std::function<void(const std::string& FileName)> writer) {
  const int k = TextExportIndex(control);
  if (k < 0) return;
  textExporters_[static_cast<std::size_t>(k)] = std::move(writer);
  RefreshLaunchers();
}

// Returns silently for an unknown row, an unavailable one or one with no form. A guarded row asks
// for the password first, and the row's mode picks a modal or a modeless showing.
void frmMain::Launch(std::string_view control) {
  const LauncherRow* row = FindLauncher(control);
  if (row == nullptr || !LauncherAvailable(control) || row->Form.empty()) return;
  if (row->Guarded && !PasswordCorrect()) return;
  if (row->Mode == LaunchMode::Modal) {
    forms_.ShowModal(row->Form);
  } else {
    forms_.ShowModeless(row->Form);
  }
}

// After showing the chord manager, it starts the search in the current file, but only if the shown
// window is a ChordManagerWindow.
void frmMain::mnuFileChords_Click() {
  if (!LauncherAvailable("mnuFileChords")) return;
  QWidget* manager = forms_.ShowModeless("frmChordManager");
  if (auto* search = dynamic_cast<ChordManagerWindow*>(manager)) search->mnuSearchChordsInCurrentFile_Click();
}

void frmMain::mnuFileProperties_Click() { Launch("mnuFileProperties"); }

// Load, rather than Show, lets the window be translated and started on the chosen source before it
// runs modally. The Tab and Clipboard imports share this path and differ only in the call below.
void frmMain::RunTextImport(bool clipboard) {
  if (!LauncherAvailable("mnuFileImportTab") || !PasswordCorrect()) return;
  QWidget* window = forms_.Load("kvex_frmASCIIImport");
  if (window == nullptr) return;
  LoadLanguage(*window);
  if (auto* import = dynamic_cast<TextImportWindow*>(window)) {
    clipboard ? import->ImportCLIPBOARD() : import->ImportASCII();
  }
  // The track the import replaces comes back with Undo.
  keyboard_->Commands().RunWithUndoStep([this, window] { forms_.RunModal(*window); });
}

void frmMain::mnuFileImportTab_Click() { RunTextImport(false); }
void frmMain::mnuFileImportClipboard_Click() { RunTextImport(true); }

void frmMain::mnuFileImportMIDI_Click() {
  if (!LauncherAvailable("mnuFileImportMIDI") || !PasswordCorrect()) return;
  // Only No stops the import; a Yes goes on.
  if (ask_->message(str_MIDIWillLoseCurrentFile, str_ConfirmationRequired, PromptButtons::YesNo, PromptIcon::Question) ==
      PromptAnswer::No) {
    return;
  }
  // The window replaces the song only once the file is chosen, read and converted.
  try {
    QWidget* window = forms_.Load("kvex_frmMIDIImport");
    if (window == nullptr) return;
    if (auto* import = dynamic_cast<MidiImportWindow*>(window)) import->SetImportFlags(false, true);
    forms_.RunModal(*window);
  } catch (const std::exception& e) {
    Errors() << "fl404: the MIDI import stopped: " << e.what() << "\n";
  }
}

// Returns when the control is not a text export or no writer has been set for it. The save
// question proposes a name derived from the song's path and the export's extension.
void frmMain::RunTextExport(std::string_view control) {
  const int k = TextExportIndex(control);
  if (k < 0 || !textExporters_[static_cast<std::size_t>(k)]) return;
  const ExportKind& kind = kTextExports[static_cast<std::size_t>(k)];
  FileQuestion question;
  question.Filter = std::string(kind.Filter);
  question.FileName = ProposedExportName(DocumentPath, kind.Extension);
  // substr(1) drops the extension's first character, the dot, so ".x" becomes "x".
  question.DefaultExtension = std::string(kind.Extension.substr(1));
  question.MustExist = false;
  question.ConfirmOverwrite = true;
  // A cancelled question gives nullopt, and nothing is written.
  const std::optional<std::string> chosen = ask_->saveFile(question);
  if (!chosen) return;
  // Unlike the MIDI paths, a failing writer is both logged and reported to the user, with the
  // chosen file's name.
  try {
    textExporters_[static_cast<std::size_t>(k)](*chosen);
  } catch (const std::exception& e) {
    Errors() << "fl404: " << *chosen << ": the export stopped: " << e.what() << "\n";
    ask_->message("The song could not be exported to " + *chosen + ":\n" + e.what(), "Export", PromptButtons::OK,
                  PromptIcon::Critical);
  }
}

void frmMain::mnuFileExportASCII_Click() { RunTextExport("mnuFileExportASCII"); }
void frmMain::mnuFileExportHTML_Click() { RunTextExport("mnuFileExportHTML"); }
void frmMain::mnuFileExportPDF_Click() { RunTextExport("mnuFileExportPDF"); }

// The MIDI export is prepared as kind 2 and run directly, without showing the export window
// modally. A proposed file name is set only when the song has a path, and failures are logged
// only.
void frmMain::mnuFileExportMIDI_Click() {
  if (!LauncherAvailable("mnuFileExportMIDI")) return;
  auto* window = dynamic_cast<ExportWindow*>(forms_.Load("kvex_frmExport"));
  if (window == nullptr) return;
  window->Prepare4Export(2);
  try {
    if (!DocumentPath.empty()) window->SetMidiFileName(ProposedExportName(DocumentPath, ".mid"));
    window->MIDIExport();
  } catch (const std::exception& e) {
    Errors() << "fl404: the MIDI export stopped: " << e.what() << "\n";
  }
}

// Kind 0 is the picture export and 1 the wave export, by the two callers below. Prepare4Export
// runs before the modal run, so the window opens on the right panel.
void frmMain::RunExportWindow(int kind) {
  if (!LauncherAvailable("mnuFileExportBitmap")) return;
  QWidget* window = forms_.Load("kvex_frmExport");
  if (window == nullptr) return;
  if (auto* exporter = dynamic_cast<ExportWindow*>(window)) exporter->Prepare4Export(kind);
  forms_.RunModal(*window);
}

void frmMain::mnuFileExportBitmap_Click() { RunExportWindow(0); }
void frmMain::mnuFileExportWaveFile_Click() { RunExportWindow(1); }

// Shows the piano in place of the fretboard and redraws the song.
void frmMain::mnuViewPiano_Click() {
  if (!PasswordCorrect()) return;
  picPiano->setVisible(true);
  picFretboard->setVisible(false);
  DrawDocument();
}

void frmMain::mnuViewPercAss_Click() {
  if (!LauncherAvailable("mnuViewPercAss")) return;
  // CursorTrack is cast to an unsigned size, so a negative value such as -1 wraps to the largest
  // size_t. That fails the bound check and gives the no-assist message, like a track that is not
  // percussion.
  const std::size_t track = static_cast<std::size_t>(CurrentEdit.CursorTrack);
  const bool percussion = track < CurrentDocument.Tracks.size() && IsTrue(CurrentDocument.Tracks[track].IsPercussion);
  if (!percussion) {
    ask_->message(str_NoAssist, str_Error, PromptButtons::OK, PromptIcon::Exclamation);
    return;
  }
  QWidget* window = forms_.ShowModeless("kvex_frmPercAssTAB");
  if (auto* assistant = dynamic_cast<PercussionAssistantWindow*>(window)) {
    // The assistant is refilled from the cursor's track and string at every opening.
    assistant->SetStrings(PercussionAssistantNotes(CurrentDocument, CurrentEdit.CursorTrack, CurrentEdit.CursorString));
  }
  // Typing goes on in the song.
  activateWindow();
  picDocument->setFocus();
}

void frmMain::mnuToolsMusicGenerator_Click() {
  if (!LauncherAvailable("mnuToolsMusicGenerator") || !PasswordCorrect()) return;
  // The generator needs at least one chord file in the data folder's My Chords folder.
  if (CountChordFiles(DataFolder() / "My Chords") == 0) {
    ask_->message(str_NeedChordsFirst, str_Error, PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  forms_.ShowModal("kvex_frmRandomBacking");
}

// Only a hidden leftover instance is unloaded. A visible one stays, and Launch shows that same
// window.
void frmMain::mnuOptions_Click() {
  // Each opening starts from the settings as they are: a dialog closed before is made anew.
  if (QWidget* closed = forms_.Find("frmOptions"); closed != nullptr && !closed->isVisible()) forms_.Unload("frmOptions");
  Launch("mnuOptions");
}

void frmMain::mnuHelpContents_Click() {
  const std::filesystem::path index = HelpContentsFile(ProgramFolder());
  std::error_code ec;
  // The error_code overload does not throw, so a file that cannot be checked is reported as
  // missing.
  if (!std::filesystem::is_regular_file(index, ec)) {
    ask_->message("The help pages are not installed: " + index.string() + " is missing.", str_Error,
                  PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  // The existence check and the open failure each get their own message, both naming the index
  // file.
  if (!shell_->Open(index.string())) {
    ask_->message("The help could not be shown. It starts at " + index.string() + ".", str_Error, PromptButtons::OK,
                  PromptIcon::Critical);
  }
}

// With no home page set, nothing happens; the menu item is also disabled then.
void frmMain::mnuHelpWeb_Click() {
  const std::string page = HomePage(*store_);
  if (!page.empty()) shell_->Open(page);
}

void frmMain::mnuHelpTechSupport_Click() {
  const std::string address = SupportMail(*store_);
  // The stored address is turned into a mail link before the desktop opens it.
  if (!address.empty()) shell_->Open(SupportMailLink(address));
}

// These four menu items only open their window through Launch.
void frmMain::mnuToolsDrumMachine_Click() { Launch("mnuToolsDrumMachine"); }
void frmMain::mnuToolsMetronome_Click() { Launch("mnuToolsMetronome"); }
void frmMain::mnuToolsChordManager_Click() { Launch("mnuToolsChordManager"); }
void frmMain::mnuToolsBandManager_Click() { Launch("mnuToolsBandManager"); }

}  // namespace fl
