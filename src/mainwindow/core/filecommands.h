#pragma once
// The document commands of the File and Edit menus: the save question, New, Open, Open Recent,
// Save, Save As and Undo, with ForceNewFile, ForceOpenFile and ForceSaveFile that other windows
// call.
//
// The open song, its path, its undo history and the recent list change only when a song was made
// or read in full: a file that does not open is reported and leaves all of them as they were, so a
// later Save can never overwrite the file that could not be read. A save goes to a temporary file
// in the target folder and is renamed over the target, so a failed save leaves the old file.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "docfile/docfile.h"
#include "document/document.h"
#include "document/editstate.h"
#include "language/generated/messages.h"
#include "mainwindow/core/recentfiles.h"
#include "mainwindow/core/settings.h"
#include "mainwindow/core/undoring.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"

namespace fl {

// What the commands need of the main window.
class DocumentWindow {
 public:
  virtual ~DocumentWindow() = default;
  virtual void DrawDocument() = 0;
  virtual void TrackChanged() = 0;
  virtual void UpdateGotoPoints() = 0;
  virtual void RebuildRecentFileMenu() = 0;
  virtual void Form_Resize() = 0;
  virtual void SetUndoEnabled(bool enabled) = 0;
  // The song-details dialog that New shows for the new song.
  virtual void ShowFileProperties() = 0;
  // The document edit lock.
  virtual bool PasswordCorrect() = 0;
  // While a song is read or written the window takes no input; panel 1 of the status bar shows
  // the progress texts.
  virtual void SetBusy(bool busy) = 0;
  virtual void ShowStatusText(const std::string& text) = 0;
};

// The state the commands work on.
struct DocumentCommandsContext {
  Document& Doc;
  EditState& Edit;
  std::string& DocumentPath;
  Settings& Options;  // UndoLevels and RecentFiles
  UndoRing& Undo;
  bool& PasswordGiven;
  DocumentWindow& Window;
  Prompter& Ask;
  SettingsStore& Store;  // the new-song defaults and the document pass phrase
  const frmMainMessages& Texts;
};

// "Unsaved.flm" for a song without a path, else the path's own file name.
std::string ShownDocumentName(std::string_view DocumentPath);
// The main window's caption: "Fretloom 4 - [" the shown name "]".
std::string WindowCaption(std::string_view DocumentPath);

// The first line of a document of versions 3.5 to 3.7 (the whole line, exactly).
bool IsLegacyHeaderLine(std::string_view line);

class DocumentCommands {
 public:
  explicit DocumentCommands(DocumentCommandsContext context);

  // Asks whether to save the song (always: the song keeps no changed flag); false when the caller
  // must stop: Cancel, or Yes followed by a save that was cancelled or failed.
  bool QuerySaveChanges();

  void mnuFileNew_Click();
  // Replaces the song by a new empty one, without asking.
  void ForceNewFile();
  // A new empty song, as File > New makes it, into fresh; the open song stays as it is.
  void MakeNewSong(Document& fresh, EditState& freshState);
  // Replaces the song by one made elsewhere from a new song (an import): untitled, Undo cleared,
  // drawn anew.
  void TakeNewSong(Document&& fresh, const EditState& freshState);
  void mnuFileOpen_Click();
  // Opens a document without asking; true when the song was replaced by it.
  // Remember: the file joins the recent list when it opens (false for a temporary file).
  bool ForceOpenFile(const std::string& FileName, bool Remember = true);
  void mnuFileOpenRecentItem_Click(int Index);
  void mnuFileSave_Click();
  void mnuFileSaveAs_Click();
  // Writes the song to the file without asking; true when it was written. The song and its path
  // stay as they are either way.
  bool ForceSaveFile(const std::string& FileName);
  void mnuEditUndo_Click();
  // Keeps a step for Undo (the key handler's copy of the song and cursor taken before an edit).
  void StoreUndoStep(UndoRecord step);

  // The file name of the document file dialog as it was last chosen: the name the recent list
  // takes after an open or a save. An open from the command line leaves it, so the list does not
  // grow by it.
  std::string FileDialogFileName;
  // Set by a Save that was cancelled or failed; the save question reads and clears it.
  std::uint8_t SaveCancelled = 0;
  // Reads a document of versions 3.5 to 3.7 into a new song; false, with the reason when there is
  // one, for a file that does not open. A document that opens may leave a notice in reason (it
  // ended early), shown once the song is drawn. Until a reader is given such a file is reported as
  // not valid.
  std::function<bool(const std::string& FileName, Document& fresh, EditState& freshState, std::string& reason)>
      ReadLegacyDocument;

  static constexpr std::string_view kOpenFilter = "Fretloom Music|*.flm|Old Fretloom Music|*.fl4|";
  static constexpr std::string_view kSaveFilter = "Fretloom Music|*.flm";

 private:
  DocFileOptions Options(EditState* state);
  void AddRecentFile();
  void ReplaceSong(Document&& fresh, const EditState& freshState, const std::string& path);
  DocumentCommandsContext c_;
};

}  // namespace fl
