#include "mainwindow/core/filecommands.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "common/helpers.h"
#include "docfile/atomicfile.h"
#include "document/current.h"
#include "document/songlists.h"

namespace fl {
namespace {

// Keeps the window disabled while a song is read or written.
class BusyWindow {
 public:
  explicit BusyWindow(DocumentWindow& window) : window_(window) { window_.SetBusy(true); }
  ~BusyWindow() { window_.SetBusy(false); }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

 private:
  DocumentWindow& window_;
};

// The first line of a file, at most a few hundred bytes of it; no value when it cannot be read.
// Read like every file the program opens by its path: anything but a regular file is refused
// without waiting on it, and why is in refusal.
std::optional<std::string> FirstLine(const std::string& path, FileReadResult& refusal) {
  std::string bytes;
  refusal = ReadFileStart(path, 256, bytes);
  if (refusal.Outcome != FileReadResult::Status::Ok) return std::nullopt;
  // A line ends at LF, CR LF or a lone CR, as the old documents' readers take them.
  return bytes.substr(0, bytes.find_first_of("\r\n"));
}

std::string ReplacementNotice(const TextReplacements& r) {
  std::string text = "Some characters of the song's texts cannot be stored in a Fretloom file and were written as others:";
  if (r.AngleBrackets != 0) text += "\n" + std::to_string(r.AngleBrackets) + " angle brackets < > (as \u2039 \u203A)";
  if (r.Separators != 0) text += "\n" + std::to_string(r.Separators) + " separator characters (as \u00A6 or ?)";
  if (r.Unrepresentable != 0) {
    text += "\n" + std::to_string(r.Unrepresentable) + " characters outside the file's character set (as ?)";
  }
  return text;
}

}  // namespace

std::string ShownDocumentName(std::string_view DocumentPath) {
  return DocumentPath.empty() ? std::string("Unsaved.flm") : StripPath(DocumentPath);
}

std::string WindowCaption(std::string_view DocumentPath) {
  return "Fretloom 4 - [" + ShownDocumentName(DocumentPath) + "]";
}

bool IsLegacyHeaderLine(std::string_view line) {
  return line == "Fretloom 3.5" || line == "Fretloom 3.6" || line == "Fretloom 3.7";
}

DocumentCommands::DocumentCommands(DocumentCommandsContext context) : c_(context) {}

DocFileOptions DocumentCommands::Options(EditState* state) {
  DocFileOptions o;
  o.PassPhrase = DocumentPassPhrase(c_.Store);
  o.Messages.str_Error = c_.Texts.str_Error;
  o.Messages.str_SavingPleaseWait = c_.Texts.str_SavingPleaseWait;
  o.Messages.str_DecryptingPleaseWait = c_.Texts.str_DecryptingPleaseWait;
  o.Messages.str_OpeningPleaseWait = c_.Texts.str_OpeningPleaseWait;
  o.Messages.str_ErrorOpeningView = c_.Texts.str_ErrorOpeningView;
  o.Messages.str_InvalidFile = c_.Texts.str_InvalidFile;
  o.Status = [this](const std::string& text) { c_.Window.ShowStatusText(text); };
  o.State = state;
  return o;
}

bool DocumentCommands::QuerySaveChanges() {
  SaveCancelled = 0;
  const PromptAnswer answer =
      c_.Ask.message(c_.Texts.str_WouldYouLikeToSave + ShownDocumentName(c_.DocumentPath) + "' ?",
                     c_.Texts.str_ConfirmationRequired, PromptButtons::YesNoCancel, PromptIcon::Question,
                     PromptAnswer::Yes);
  if (answer == PromptAnswer::Yes) mnuFileSave_Click();
  if (SaveCancelled == 1) {
    SaveCancelled = 0;
    return false;
  }
  return answer != PromptAnswer::Cancel;
}

void DocumentCommands::mnuFileNew_Click() {
  if (!QuerySaveChanges()) return;
  c_.PasswordGiven = false;
  ForceNewFile();
  c_.Window.ShowFileProperties();
}

void DocumentCommands::ForceNewFile() {
  NewDocument(c_.Doc, c_.Edit, c_.Store, DefaultHeaderFontName, DefaultHeaderFontSize);
  c_.Window.TrackChanged();
  c_.Edit.CursorInTab = 1;
  c_.Undo.Reset(c_.Options.UndoLevels);
  c_.Window.SetUndoEnabled(false);  // the history went with the old song
  c_.DocumentPath.clear();
  c_.Edit.RelayoutNeeded = 1;
  c_.Window.DrawDocument();
  c_.Window.UpdateGotoPoints();
}

void DocumentCommands::MakeNewSong(Document& fresh, EditState& freshState) {
  NewDocument(fresh, freshState, c_.Store, DefaultHeaderFontName, DefaultHeaderFontSize);
  freshState.CursorInTab = 1;
}

void DocumentCommands::TakeNewSong(Document&& fresh, const EditState& freshState) {
  ReplaceSong(std::move(fresh), freshState, std::string());
  c_.Window.TrackChanged();
  c_.Window.DrawDocument();
  c_.Window.UpdateGotoPoints();
}

void DocumentCommands::mnuFileOpen_Click() {
  if (!QuerySaveChanges()) return;
  FileQuestion question;
  question.Filter = std::string(kOpenFilter);
  question.FileName = FileDialogFileName;
  question.MustExist = true;
  const std::optional<std::string> chosen = c_.Ask.openFile(question);
  if (!chosen || chosen->empty()) return;
  FileDialogFileName = *chosen;
  ForceOpenFile(*chosen);
}

void DocumentCommands::ReplaceSong(Document&& fresh, const EditState& freshState, const std::string& path) {
  c_.Doc = std::move(fresh);
  c_.Edit = freshState;
  c_.Edit.RelayoutNeeded = 1;
  c_.DocumentPath = path;
  c_.Undo.Reset(c_.Options.UndoLevels);
  c_.Window.SetUndoEnabled(false);  // the history went with the old song
  c_.PasswordGiven = false;
}

bool DocumentCommands::ForceOpenFile(const std::string& FileName, bool Remember) {
  Document fresh;
  EditState freshState;
  NewDocument(fresh, freshState, c_.Store, DefaultHeaderFontName, DefaultHeaderFontSize);
  bool opened = false;
  std::string notice;
  FileReadResult refusal;
  const std::optional<std::string> first = FirstLine(FileName, refusal);
  if (refusal.Outcome == FileReadResult::Status::NotAFile) {
    // A named pipe, a device or a folder: said plainly, and the open song stays.
    c_.Ask.message(FileName + "\n\nThis is " + refusal.Reason + ", so it cannot be opened.", c_.Texts.str_Error,
                   PromptButtons::OK, PromptIcon::Critical);
    return false;
  }
  if (first && IsLegacyHeaderLine(*first)) {
    std::string reason;
    if (ReadLegacyDocument) {
      const BusyWindow busy(c_.Window);
      opened = ReadLegacyDocument(FileName, fresh, freshState, reason);
    }
    if (opened) {
      // A legacy document opens untitled, so that Save asks for a name and writes an FLM file; the
      // recent list does not take it.
      FileDialogFileName.clear();
      ReplaceSong(std::move(fresh), freshState, std::string());
      c_.Window.UpdateGotoPoints();
      notice = std::move(reason);
    } else {
      c_.Ask.message(reason.empty() ? c_.Texts.str_InvalidFile : c_.Texts.str_InvalidFile + "\n\n" + reason,
                     c_.Texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
    }
  } else {
    ReadResult result;
    {
      const BusyWindow busy(c_.Window);
      result = OpenDocumentFile(FileName, fresh, Options(&freshState));
    }
    if (result.Ok()) {
      freshState.CursorInTab = result.CursorInTab;
      ReplaceSong(std::move(fresh), freshState, FileName);
      c_.Window.UpdateGotoPoints();
      if (Remember) AddRecentFile();
      opened = true;
    } else {
      ReportReadError(c_.Ask, result, Options(nullptr).Messages);
    }
  }
  c_.Window.TrackChanged();
  c_.Window.DrawDocument();
  if (!notice.empty()) c_.Ask.message(notice, std::string(), PromptButtons::OK, PromptIcon::Exclamation);
  return opened;
}

void DocumentCommands::mnuFileOpenRecentItem_Click(int Index) {
  if (!QuerySaveChanges()) return;
  if (Index < 0 || Index >= kRecentFileCount) return;
  const std::string path = c_.Options.RecentFiles[static_cast<std::size_t>(Index)];
  if (path.empty()) return;
  FileDialogFileName = path;
  std::error_code ec;
  // Something else in the file's place (a named pipe, a folder) is told as what it is.
  if (FileExists(path) || std::filesystem::exists(path, ec)) {
    ForceOpenFile(path);
  } else {
    c_.Ask.message(c_.Texts.str_RecentFileNotExist1 + path + c_.Texts.str_RecentFileNotExist2, c_.Texts.str_Error,
                   PromptButtons::OK, PromptIcon::Critical);
  }
}

void DocumentCommands::mnuFileSave_Click() {
  std::string target = c_.DocumentPath;
  if (target.empty()) {
    FileQuestion question;
    question.Filter = std::string(kSaveFilter);
    question.FileName = FileDialogFileName;
    question.DefaultExtension = "flm";
    question.ConfirmOverwrite = true;
    const std::optional<std::string> chosen = c_.Ask.saveFile(question);
    if (!chosen || chosen->empty()) {
      SaveCancelled = 1;
      return;
    }
    FileDialogFileName = *chosen;
    target = *chosen;
  }
  if (!ForceSaveFile(target)) {
    SaveCancelled = 1;
    return;
  }
  c_.DocumentPath = target;
}

void DocumentCommands::mnuFileSaveAs_Click() {
  // Without a path the Save command asks for one. A Save As that was cancelled or failed wrote no
  // file, so the song keeps the path (and the caption) it had, and the name the recent list takes
  // at the next save stays the song's, not the one that could not be written.
  const std::string before = c_.DocumentPath;
  const std::string chosenBefore = FileDialogFileName;
  c_.DocumentPath.clear();
  SaveCancelled = 0;
  mnuFileSave_Click();
  if (SaveCancelled == 1) {
    c_.DocumentPath = before;
    FileDialogFileName = chosenBefore;
  }
}

bool DocumentCommands::ForceSaveFile(const std::string& FileName) {
  SaveResult result;
  {
    const BusyWindow busy(c_.Window);
    result = SaveDocumentFile(c_.Doc, FileName, Options(nullptr));
  }
  if (!result.Ok) {
    c_.Ask.message(FileName + "\n\n" + result.Reason, c_.Texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
    return false;
  }
  if (result.Replaced.Any()) {
    c_.Ask.message(ReplacementNotice(result.Replaced), std::string(), PromptButtons::OK, PromptIcon::Information);
  }
  AddRecentFile();
  c_.Window.Form_Resize();
  c_.Window.DrawDocument();
  c_.Window.Form_Resize();
  return true;
}

void DocumentCommands::AddRecentFile() {
  if (fl::AddRecentFile(c_.Options.RecentFiles, FileDialogFileName)) c_.Window.RebuildRecentFileMenu();
}

void DocumentCommands::mnuEditUndo_Click() {
  if (!c_.Window.PasswordCorrect()) return;
  std::optional<UndoRecord> step = c_.Undo.Undo();
  if (!step) return;
  c_.Edit.CursorDrumRow = step->CursorDrumRow;
  c_.Edit.CursorTrack = step->CursorTrack;
  c_.Edit.CursorString = step->CursorString;
  c_.Edit.CursorBar = step->CursorBar;
  c_.Edit.CursorBeat = step->CursorBeat;
  c_.Doc = std::move(step->Snapshot);
  // The restored song's bars carry the layout of when the step was taken; the view must lay it out
  // anew, and the window follow the restored cursor track.
  c_.Edit.RelayoutNeeded = 1;
  c_.Window.TrackChanged();
  c_.Window.UpdateGotoPoints();
  c_.Window.DrawDocument();
  c_.Window.SetUndoEnabled(c_.Undo.CanUndo());
}

void DocumentCommands::StoreUndoStep(UndoRecord step) {
  if (c_.Undo.Store(std::move(step))) c_.Window.SetUndoEnabled(true);
}

}  // namespace fl
