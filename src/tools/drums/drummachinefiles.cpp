// The drum machine's file, export, print, help and song commands.
#include <filesystem>
#include <stdexcept>

#include "common/folders.h"
#include "document/songchange.h"
#include "tools/drums/drumfiles.h"
#include "tools/drums/drummachine.h"
#include "tools/drums/drummidi.h"
#include "tools/drums/drumprint.h"
#include "tools/drums/drumsong.h"

namespace fl {

bool DrumMachine::QuerySaveFile() {
  const PromptAnswer answer = s_.Ask.message(s_.Texts.str_saveFileQ, s_.Texts.str_ConfirmationRequired,
                                             PromptButtons::YesNoCancel, PromptIcon::Question);
  if (answer == PromptAnswer::Yes) return SaveFile(Beat.IsUntitled);
  return answer == PromptAnswer::No;
}

bool DrumMachine::SaveFile(std::uint8_t AskForName) {
  std::string path = FileName;
  if (AskForName == 1) {
    FileQuestion question;
    question.Filter = kK4DFilter;
    question.FileName = FileName;
    question.DefaultExtension = "k4d";
    question.ConfirmOverwrite = true;
    const std::optional<std::string> chosen = s_.Ask.saveFile(question);
    if (!chosen) return false;
    path = *chosen;
  }
  if (path.empty()) return false;
  if (const std::string error = SaveK4DFile(path, Beat); !error.empty()) {
    // The old file stays as it was (the beat is written beside it and renamed over it).
    FileError(path, error, true);
    return false;
  }
  FileName = path;
  RefreshDocument();
  Beat.IsUntitled = 0;
  return true;
}

void DrumMachine::ForceNewFile() {
  Beat.BeatInterval = 4;
  NewFile();
  ResetWindow();
  FileName.clear();
  RefreshDocument();
  // The interval buttons show the new beat's interval.
  UpdateToolbarState();
  Beat.IsUntitled = 1;
}

std::string DrumMachine::ForceOpenFile(const std::string& s) {
  if (std::string error = LoadK4DFile(s, Beat); !error.empty()) return error;
  controls_.valBox3 = Beat.Tempo;
  FileName = s;
  RefreshDocument();
  SetScrollBars();
  // The file brings its own beat interval: its button is the pressed one.
  UpdateToolbarState();
  Beat.IsUntitled = 0;
  return {};
}

void DrumMachine::mnuFileNew_Click() {
  if (QuerySaveFile()) ForceNewFile();
}

void DrumMachine::mnuFileOpen_Click() {
  if (!QuerySaveFile()) return;
  FileQuestion question;
  question.Filter = kK4DFilter;
  question.FileName = FileName;
  question.MustExist = true;
  const std::optional<std::string> chosen = s_.Ask.openFile(question);
  if (!chosen) return;
  // A file that does not read is named with the reason; the beat stays as it was.
  if (const std::string error = ForceOpenFile(*chosen); !error.empty()) FileError(*chosen, error);
}

void DrumMachine::FileError(const std::string& path, const std::string& error, bool writing) {
  // The language file words only the failure to read; a save or export that fails must not be
  // reported as a file that could not be read.
  const std::string failed = writing ? std::string("' could not be written: ") : s_.Texts.str_FileError;
  s_.Ask.message(s_.Texts.str_TheFile + path + failed + error, s_.Texts.str_Error, PromptButtons::OK,
                 PromptIcon::Critical);
}

void DrumMachine::mnuFileSave_Click() { SaveFile(Beat.IsUntitled); }
void DrumMachine::mnuFileSaveAs_Click() { SaveFile(1); }

void DrumMachine::mnuImport_Click() {
  // The imported beat takes the current one's place, as an opened one does.
  if (!QuerySaveFile()) return;
  FileQuestion question;
  question.Filter = kFQDFilter;
  question.FileName = FileName;
  question.MustExist = true;
  const std::optional<std::string> chosen = s_.Ask.openFile(question);
  if (!chosen) return;
  if (const std::string error = LoadFQDFile(*chosen, Beat); !error.empty()) {
    FileError(*chosen, error);
    // The reader leaves the beat as it was: a file that fails costs the user nothing.
    return;
  }
  controls_.valBox3 = Beat.Tempo;
  // Save proposes the K4D file beside the old one, never the old file itself.
  FileName = ConvertedFileName(*chosen).value_or(std::string());
  RefreshDocument();
  SetScrollBars();
  Beat.IsUntitled = 1;
}

std::string DrumMachine::ConvertFile(const std::string& absFlname) {
  // The conversion works on a beat of its own: the beat in the machine stays as the user left it.
  DrumBeat converted = Beat;
  if (std::string error = LoadFQDFile(absFlname, converted); !error.empty()) return error;
  if (!RemoveRedundantTracks(converted)) ShowError(s_.Texts.str_MustHaveAtLeastOneTrack);
  const std::optional<std::string> target = ConvertedFileName(absFlname);
  if (!target) return "the file name is too short";
  return SaveK4DFile(*target, converted);
}

void DrumMachine::mnuBatchImport_Click() {
  if (s_.Host.FormAvailable("frm_BatchDrumImport")) s_.Host.ShowModalForm("frm_BatchDrumImport");
}

void DrumMachine::mnuFileGenerate_Click() {
  if (!s_.Host.FormAvailable("frmDrumBeatGenerator")) return;
  s_.Host.ShowModalForm("frmDrumBeatGenerator");
  Beat.IsUntitled = 1;
}

void DrumMachine::mnuFileExport2_Click() {
  FileQuestion question;
  question.Filter = kMidiFilter;
  question.DefaultExtension = "mid";
  question.ConfirmOverwrite = true;
  const std::optional<std::string> chosen = s_.Ask.saveFile(question);
  if (!chosen) return;
  s_.Host.SetBusy(true);
  // The file is written beside its place and renamed over it: a failure leaves no part of a file,
  // and an older file of that name as it was.
  const std::string error = ExportDrumMidiFile(*chosen, Beat);
  s_.Host.SetBusy(false);
  if (!error.empty()) FileError(*chosen, error, true);
}

void DrumMachine::mnuFilePrint_Click() {
  if (!s_.Host.PrintPage([this](Canvas& page) { PrintDrumBeat(page, Beat); })) {
    s_.Ask.message("The drum beat was not printed: no printer is set up, or the printer did not take the page.",
                   s_.Texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
  }
}

void DrumMachine::mnuHelp_Click() {
  if (s_.Desktop != nullptr) s_.Desktop->Open((DataFolder() / "Help" / "drummachine.htm").string());
}

bool DrumMachine::WriteIntoSong(const std::function<void()>& write) {
  try {
    ChangeSong(SongChangeTarget{song_.Doc, song_.Edit, song_.StoreUndoStep, song_.DrawDocument, {}},
               [&] {
                 write();
                 return SongChanged::Yes;
               },
               {.MayFail = true});
  } catch (const std::exception& e) {
    // A song that cannot take the beat (it would outgrow its bar limit) stays as it was.
    s_.Ask.message(e.what(), s_.Texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
    return false;
  }
  return true;
}

void DrumMachine::mnuAdd_Click() {
  if (song_.PasswordCorrect && !song_.PasswordCorrect()) return;
  const int used = CountUsedTracks(Beat);
  if (used == 0) {
    ShowInformation(s_.Texts.str_NoNeedToAdd, s_.Texts.str_AddtoMusicFile);
    return;
  }
  if (used > kMaxPercussionLines) {
    ShowInformation(s_.Texts.str_CantAdd1, s_.Texts.str_AddtoMusicFile);
    return;
  }
  WriteIntoSong([this] { AddBeatAsNewTrack(song_.Doc, song_.Edit, Beat); });
}

void DrumMachine::mnuOver_Click() {
  if (song_.PasswordCorrect && !song_.PasswordCorrect()) return;
  const int used = CountUsedTracks(Beat);
  if (used == 0) {
    ShowInformation(s_.Texts.str_NoNeedToAdd, s_.Texts.str_AddtoMusicFile);
    return;
  }
  if (used > kMaxPercussionLines) {
    ShowInformation(s_.Texts.str_CantAdd1, s_.Texts.str_AddtoMusicFile);
    return;
  }
  if (s_.Ask.message(s_.Texts.str_DataWillBeLost, s_.Texts.str_ConfirmationRequired, PromptButtons::YesNo,
                     PromptIcon::Question) != PromptAnswer::Yes) {
    return;
  }
  const std::int16_t t = song_.Edit.CursorTrack;
  const bool percussion = t >= 0 && static_cast<std::size_t>(t) < song_.Doc.Tracks.size() &&
                          IsTrue(song_.Doc.Tracks[static_cast<std::size_t>(t)].IsPercussion);
  if (!percussion) {
    s_.Ask.message(s_.Texts.str_IsNotPercTrack, s_.Texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  WriteIntoSong([this, t] { OverwriteTrackWithBeat(song_.Doc, song_.Edit, Beat, t); });
}

void DrumMachine::mnuLoad_Click() {
  if (song_.PasswordCorrect && !song_.PasswordCorrect()) return;
  // The beat becomes untitled only once it is replaced (ForceNewFile): a refused or cancelled load
  // leaves an opened file's beat tied to its file.
  const std::int16_t t = song_.Edit.CursorTrack;
  const bool percussion = t >= 0 && static_cast<std::size_t>(t) < song_.Doc.Tracks.size() &&
                          IsTrue(song_.Doc.Tracks[static_cast<std::size_t>(t)].IsPercussion);
  if (!percussion) {
    s_.Ask.message(s_.Texts.str_CantLoadTrack, s_.Texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  if (s_.Ask.message(s_.Texts.str_BeatWillBeLost, s_.Texts.str_ConfirmationRequired, PromptButtons::YesNo,
                     PromptIcon::Question) != PromptAnswer::Yes) {
    return;
  }
  ForceNewFile();
  if (!LoadBeatFromTrack(song_.Doc, t, Beat)) ShowError(s_.Texts.str_MustHaveAtLeastOneTrack);
  SetScrollBars();
  RefreshDocument();
  // The grid holds at most its column limit: a longer track comes in cut, and the user is told.
  std::size_t beats = 0;
  for (const Bar& bar : song_.Doc.Tracks[static_cast<std::size_t>(t)].Bars) beats += bar.Beats().size();
  if (beats > static_cast<std::size_t>(kMaxLastColumn) + 1) {
    ShowInformation("The track has " + std::to_string(beats) + " beats, but the drum machine holds " +
                        std::to_string(kMaxLastColumn + 1) + " columns: only the first " +
                        std::to_string(kMaxLastColumn + 1) + " beats were loaded. The song is unchanged.",
                    s_.Texts.str_DrumMachine);
  }
}

}  // namespace fl
