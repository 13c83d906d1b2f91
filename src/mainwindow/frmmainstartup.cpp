// frmMain: start-up, the import hand-off, the diary reminder and the shutdown.
#include <QCoreApplication>

#include <filesystem>
#include <ostream>
#include <system_error>

#include "common/drawing.h"
#include "common/folders.h"
#include "common/helpers.h"
#include "common/toolbar.h"
#include "document/current.h"
#include "document/songlists.h"
#include "language/qt/languageloader.h"
#include "mainwindow/core/diary.h"
#include "mainwindow/core/inifile.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/documentview.h"
#include "mainwindow/frmmainforms_drums.h"
#include "mainwindow/frmmainforms_rhythm.h"
#include "mainwindow/frmsplash.h"
#include "mainwindow/playbacksettingsof.h"
#include "playback/engine.h"
#include "playback/midicommands.h"
#include "render/qt/qtcanvas.h"

namespace fl {

// Names of the start-up steps in the order they run; entry i names the method at kSteps[i] in
// Form_Load, so both arrays must keep the same 26 entries in the same order, or a step would be
// logged under another step's name.
const std::array<const char*, 26> frmMain::kStartupSteps = {
    "ApplyLanguage",         "CreateDataFolder",   "TakeStartupAddress",    "EnableDrawing",
    "SetToolbarCaptions",    "LoadINISettings",    "SetDisplayDefaults",    "NewSong",
    "LoadAestheticSettings", "ShowFretboardPicture", "ShowWindow",          "ShowSplash",
    "OpenCommandLineFile",   "WriteFirstSettings", "DrawDocument",          "DrawToolbarFrames",
    "RebuildRecentFileMenu", "UpdateGotoPoints",   "ResetUndoBuffer",       "PlaceSplitter",
    "UpdateWebsiteList",     "LoadMIDI",           "PopulateScaleList",     "StartImportTimer",
    "Form_Resize",           "FocusDocument"};

// Pairs each name with its member and hands the whole list to a StartupSequence, which is run with
// the error stream and services_.BeforeStep. The order carries data: TakeStartupAddress fills
// request_ before ShowSplash and OpenCommandLineFile read it, and LoadINISettings fills settings_
// before ResetUndoBuffer, LoadMIDI and RebuildRecentFileMenu use it.
void frmMain::Form_Load() {
  using Step = void (frmMain::*)();
  static constexpr Step kSteps[26] = {
      &frmMain::ApplyLanguage,         &frmMain::CreateDataFolder,     &frmMain::TakeStartupAddress,
      &frmMain::EnableDrawing,         &frmMain::SetToolbarCaptions,   &frmMain::LoadINISettings,
      &frmMain::SetDisplayDefaults,    &frmMain::NewSong,              &frmMain::LoadAestheticSettings,
      &frmMain::ShowFretboardPicture,  &frmMain::ShowWindow,           &frmMain::ShowSplash,
      &frmMain::OpenCommandLineFile,   &frmMain::WriteFirstSettings,   &frmMain::DrawDocument,
      &frmMain::DrawToolbarFrames,     &frmMain::RebuildRecentFileMenu, &frmMain::UpdateGotoPoints,
      &frmMain::ResetUndoBuffer,       &frmMain::PlaceSplitter,        &frmMain::UpdateWebsiteList,
      &frmMain::LoadMIDI,              &frmMain::PopulateScaleList,    &frmMain::StartImportTimer,
      &frmMain::Form_Resize,           &frmMain::FocusDocument};
  StartupSequence sequence;
  for (std::size_t i = 0; i < kStartupSteps.size(); ++i) {
    // The member pointer is captured by value, so each queued lambda calls its own step on this
    // window.
    const Step step = kSteps[i];
    sequence.Add(kStartupSteps[i], [this, step] { (this->*step)(); });
  }
  sequence.Run(Errors(), services_.BeforeStep);
}

void frmMain::ApplyLanguage() { LoadLanguage(*this); }

void frmMain::CreateDataFolder() {
  std::error_code ignored;
  std::filesystem::create_directories(DataFolder(), ignored);
}

void frmMain::TakeStartupAddress() {
  // A web address on the command line goes to the text-tab import; nothing is taken from the
  // clipboard and no keys are sent to other windows.
  request_ = ReadCommandLine(services_.Arguments);
  // Only a web address is kept here; a document named on the command line waits in request_ for
  // OpenCommandLineFile.
  if (request_.What == StartupRequest::Kind::WebAddress) {
    ImportAddress = request_.Text;
    ImportAddressTaken = true;
  }
}

void frmMain::EnableDrawing() { DrawingEnabled = true; }

void frmMain::SetToolbarCaptions() {
  // One caption per toolbar, indexed like the toolbars; all 18 entries must be present for
  // kToolbarCount, and several toolbars share the Misc caption.
  const std::string* captions[kToolbarCount] = {
      &str_WT_File, &str_WT_Input, &str_WT_Misc, &str_WT_Sound, &str_WT_Misc, &str_WT_Beat,
      &str_WT_Edit, &str_WT_Track, &str_WT_FX1,  &str_WT_FX2,   &str_WT_FX3,  &str_WT_FX4,
      &str_WT_FX5,  &str_WT_FX6,   &str_WT_FX7,  &str_WT_Bar,   &str_WT_Misc, &str_WT_Navigation};
  for (int i = 0; i < kToolbarCount; ++i) ToolbarCaptions[static_cast<std::size_t>(i)] = *captions[i];
}

// The toolbars' docked states are published and the window laid out at once, so the places read
// from the file take effect before the first drawing.
void frmMain::LoadINISettings() {
  fl::LoadINISettings(SettingsFile(), settings_, *protector_);
  PublishToolbarDocked(settings_.Toolbars);
  Form_Resize();
}

void frmMain::SetDisplayDefaults() {
  SetPageDefaults();
  DocumentPath.clear();
  DefaultHeaderFontName = "Times New Roman";
  DefaultHeaderFontSize = 22;
  // -1 matches no button index, since buttons are numbered from 0, so no button starts out
  // hovered.
  if (commandState_) commandState_->Faces().HoverButton = -1;
  const ColourScheme scheme = PaletteColourScheme(palette());
  SetButtonHoverColours(scheme);
  SetSelectorBackColor(scheme);
  colours_ = ComputeDisplayColours(scheme);
}

void frmMain::NewSong() {
  NewDocument(CurrentDocument, CurrentEdit, *store_, DefaultHeaderFontName, DefaultHeaderFontSize);
}

void frmMain::LoadAestheticSettings() { aesthetic_ = LoadAesthetic(*store_); }

void frmMain::ShowFretboardPicture() { view_->ShowFretboardPicture(); }

void frmMain::ShowWindow() { show(); }

void frmMain::ShowSplash() {
  // The splash shows only on a plain start: nothing asked for on the command line and no address
  // to import.
  if (request_.What != StartupRequest::Kind::None || ImportAddressTaken) return;
  MakeSplash()->Form_Load();
}

frmSplash* frmMain::MakeSplash() {
  // Made once and reused. Its callback runs the diary check only when the settings ask for it on
  // start-up.
  if (!splash_) {
    splash_ = new frmSplash(this, [this] {
      if (settings_.CheckDiaryOnStartup) CheckDiaryForEntries();
    });
  }
  return splash_.data();
}

void frmMain::OpenCommandLineFile() {
  if (request_.What != StartupRequest::Kind::Document) return;
  const std::string path = GetLongFilename(request_.Text);
  // An empty long name means the file was not found; the error is logged and start-up goes on.
  if (path.empty()) {
    Errors() << "fl404: " << request_.Text << ": no such file\n";
    return;
  }
  // The ending picks the reader. Drum-beat and metronome files report failure as a non-empty
  // message, which is logged rather than shown.
  switch (EndingOf(path)) {
    case DocumentEnding::FLM:
    case DocumentEnding::FL4:
      // The file's first line decides how it is read, whatever its name says.
      commands_->ForceOpenFile(path);
      break;
    case DocumentEnding::K4D:
      if (const std::string error = OpenDrumBeatFile(*this, path); !error.empty()) {
        Errors() << "fl404: " << path << ": " << error << "\n";
      }
      break;
    case DocumentEnding::K4M:
      if (const std::string error = OpenMetronomeFile(*this, path); !error.empty()) {
        Errors() << "fl404: " << path << ": " << error << "\n";
      }
      break;
    case DocumentEnding::Other:
      Errors() << "fl404: " << path << ": not a file this program opens\n";
      break;
  }
}

void frmMain::WriteFirstSettings() {
  // Runs only on a first start, when no settings file exists: defaults are set and written so that
  // the next start finds a file.
  if (FileExists(SettingsFile().string())) return;
  SetDefaultVars();
  SaveINISettings();
}

void frmMain::SetDefaultVars() {
  fl::SetDefaultVars(settings_, *store_);
  PublishToolbarDocked(settings_.Toolbars);
  // Every toolbar shown and docked, placed in its row, so that the settings file has their places.
  mnuViewToolbarsAll_Click();
  mnuToolbarsDockAll_Click();
}

void frmMain::SaveINISettings() { fl::SaveINISettings(SettingsFile(), settings_, *protector_, Errors()); }

void frmMain::RebuildRecentFileMenu() {
  MenuItemArray* items = menus_->Array("mnuFileOpenRecentItem");
  items->RemoveAllButFirst();
  const std::vector<std::string> captions = RecentFileCaptions(settings_.RecentFiles);
  QAction* first = items->Item(0);
  if (captions.empty()) {
    first->setText(QString::fromStdString(str_NoFiles));
    first->setEnabled(false);
    return;
  }
  first->setEnabled(true);
  for (std::size_t i = 0; i < captions.size(); ++i) {
    QAction* item = items->Ensure(static_cast<int>(i));
    item->setText(QString::fromStdString(captions[i]));
    item->setEnabled(true);
    item->setVisible(true);
  }
}

void frmMain::ResetUndoBuffer() { undo_.Reset(settings_.UndoLevels); }

void frmMain::LoadMIDI() {
  midi_->CloseMidiOut();
  std::vector<MidiDeviceEntry> devices;
  midi_->FillMidiDeviceList(devices);
  if (!devices.empty()) {
    // A device removed since the settings were written: the first entry, the built-in synthesizer.
    const int wanted = settings_.OutputDeviceId;
    // An out-of-range id falls back to entry 0. For example, an id of 3 with two devices, or an id
    // of -1, both open devices[0].
    const std::size_t at = wanted >= 0 && static_cast<std::size_t>(wanted) < devices.size() ? static_cast<std::size_t>(wanted) : 0;
    // A failed open is logged with the driver's error; start-up carries on without output.
    if (!midi_->OpenMidiOut(devices[at].ItemData)) {
      Errors() << "fl404: the MIDI output \"" << devices[at].Name << "\" did not open: " << midi_->LastError() << "\n";
    }
  }
  SetInstrument(*midi_, 0, settings_.OutputProgram, 24);
  // Auditions before the first playback use the settings read from the settings file too.
  engine_->SetSettings(PlaybackSettingsOf(settings_));
}

void frmMain::StartImportTimer() {
  tmrImport->setInterval(100);
  tmrImport->start();
}

void frmMain::FocusDocument() { picDocument->setFocus(); }

void frmMain::tmrImport_Timer() {
  // One-shot: the timer stops on its first tick, 100 ms after StartImportTimer, so the import is
  // offered at most once per start.
  tmrImport->stop();
  if (!ImportAddressTaken) return;
  // The import replaces a track of the song in the window: the edit lock is asked as by the menu.
  if (!PasswordCorrect()) return;
  QWidget* window = forms_.Load("kvex_frmASCIIImport");
  auto* import = dynamic_cast<AddressImportWindow*>(window);
  // Either no form is registered under that name or it lacks the address-import interface; both
  // cases end here.
  if (import == nullptr) {
    Errors() << "fl404: the address is not imported: this version has no text-tab import\n";
    return;
  }
  // The language is applied to the loaded form before it is switched to web import and given the
  // address, and only then is it run modally.
  LoadLanguage(*window);
  import->ImportHTTP();
  import->SetImportAddress(ImportAddress);
  forms_.RunModal(*window);
}

void frmMain::CheckDiaryForEntries() {
  // The reminder opens the band manager's diary; without the band manager there is nothing to
  // offer.
  if (shuttingDown_ || !forms_.IsRegistered("frmBandManager")) return;
  forms_.Load("frmBandManager");
  // Asks about each due entry in turn. The first Yes opens the diary and returns with the band
  // manager still loaded; if every answer is No, or nothing is due, the manager is unloaded.
  for (const std::string& name : DiaryEntriesDue(DataFolder() / "My Diary Entries", Today())) {
    if (ask_->message(str_Appt1 + name + str_Appt2, str_Appointment, PromptButtons::YesNo, PromptIcon::Question) !=
        PromptAnswer::Yes) {
      continue;
    }
    try {
      // The splash is closed first so that it does not stay over the band manager's diary page.
      if (splash_ && splash_->isVisible()) splash_->close();
      QWidget* manager = forms_.ShowModeless("frmBandManager");
      if (auto* diary = dynamic_cast<DiaryPageWindow*>(manager)) diary->ShowDiaryPage();
    } catch (const std::exception& e) {
      Errors() << "fl404: the diary did not open: " << e.what() << "\n";
    }
    return;
  }
  forms_.Unload("frmBandManager");
}

// Returns false to keep the program running, either when the save query is declined or when
// another window refuses to close.
bool frmMain::Form_Unload() {
  if (!commands_->QuerySaveChanges()) return false;
  // Set before the other windows close so that a diary check started meanwhile does nothing.
  shuttingDown_ = true;
  if (splash_) splash_->close();
  // Every other window closes through its own handler; one that refuses keeps the program running
  // and nothing has been written yet.
  if (!forms_.CloseAll()) {
    // Cleared again because the shutdown was abandoned; diary checks and normal work resume.
    shuttingDown_ = false;
    return false;
  }
  // The looks are written only after every window has agreed to close.
  SaveAesthetic(*store_, aesthetic_);
  EndProgram();
  return true;
}

void frmMain::EndProgram() {
  // Playback is stopped before the MIDI output it plays through is closed; only then are the
  // settings written.
  if (engine_->IsPlaying()) engine_->StopTab();
  midi_->CloseMidiOut();
  SaveINISettings();
  tmrImport->stop();
  // Quitting the application is left to services_, so a host that sets QuitOnUnload to false keeps
  // its event loop running after the window unloads.
  if (services_.QuitOnUnload) QCoreApplication::quit();
}

}  // namespace fl
