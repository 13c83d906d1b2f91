/*
 * Tests the main window's file and undo commands in DocumentCommands against a temporary copy of
 * the riff fixture, a scripted prompter and a recording window. The fixture hands its members to
 * the commands object, which reads and changes the song, path, settings, undo ring and password
 * flag in place. Each test sets those members, queues the prompter's answers in the order the
 * questions come, and runs a menu command. It then checks the same members, the prompts shown and
 * the window calls recorded. Any answer the command never asks for is left in pending().
 */
#include "mainwindow/core/filecommands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "docfile/docfile.h"
#include "document/songlists.h"
#include "mainwindowtest.h"
#include "testprompter.h"

namespace fl {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Runs the document writer with default options and returns only the Bytes of its result, which is
// the form the fixture tests compare byte for byte.
std::string SavedBytes(const Document& doc) {
  DocFileOptions options;
  return WriteDocumentFile(doc, options).Bytes;
}

// Returns the inode number of a path. The stat buffer starts zeroed, so a path that cannot be
// stat'ed yields 0. Comparing the numbers before and after a save tells a file replaced by a
// rename (new inode) from one written in place (same inode).
ino_t InodeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_ino;
}

// The riff fixture is what the writer makes of the riff song; the tests of the program's own saving
// compare with it byte for byte. FL_WRITE_RIFF=<file> writes it anew.
TEST(RiffFixture, IsTheWritersOwnOutput) {
  // With FL_WRITE_RIFF set, the fixture is written to that file first; the comparison below still
  // reads the copy in the test data.
  if (const char* out = std::getenv("FL_WRITE_RIFF")) WriteBytes(out, SavedBytes(test::RiffSong()));
  const std::string fixture = ReadBytes(test::TestData("riff.flm"));
  EXPECT_EQ(fixture, SavedBytes(test::RiffSong()));
  Document read;
  EditState state;
  const MemorySettingsStore store;
  // The target first gets a fresh song, so the open replaces a complete new document as it does in
  // the program.
  NewDocument(read, state, store, "Times New Roman", 22);
  ASSERT_TRUE(OpenDocumentFile(test::TestData("riff.flm").string(), read, DocFileOptions{}).Ok());
  EXPECT_EQ(read.Info.Title, "Riff");
  // Indices are zero-based: track 0, bar 1, beat 4, note 5 of the riff hold the fret text "5".
  EXPECT_EQ(read.Tracks[0].Bars[1].Beats()[4].Notes[5].Fret, "5");
}

// Gives DocumentCommands its full set of collaborators: the song, cursor state, path, settings,
// undo ring, password flag, recording window, scripted prompter, settings store and message texts.
// commands is declared after every member it is handed, because members are built in declaration
// order.
class FileCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the texts these tests look for are set; each message asserted below is built from one
    // of them.
    texts.str_WouldYouLikeToSave = "Would you like to save the changes to '";
    texts.str_ConfirmationRequired = "Confirmation Required";
    texts.str_Error = "Error";
    texts.str_InvalidFile = "This is not a valid Fretloom file.";
    texts.str_ErrorOpeningView = "The file could not be read completely. Details?";
    texts.str_RecentFileNotExist1 = "The file '";
    texts.str_RecentFileNotExist2 = "' does not exist any more.";
    texts.str_SavingPleaseWait = "Saving, please wait...";
    texts.str_DecryptingPleaseWait = "Decrypting, please wait...";
    NewDocument(doc, edit, store, "Times New Roman", 22);
    // A title other than Untitled and Riff lets a test see whether the open song was kept or
    // replaced.
    doc.Info.Title = "Open song";
    // The ring starts empty with the settings' depth, so CanUndo() is true only after a test
    // stores a step.
    undo.Reset(options.UndoLevels);
    riff = folder / "riff.flm";
    // Each test works on its own copy of the fixture in the temporary folder, so saves and
    // overwrites leave the test data alone.
    std::filesystem::copy_file(test::TestData("riff.flm"), riff);
  }

  // The question before New, Open and Exit, answered.
  void ExpectSaveQuestion(PromptAnswer answer) { ask.answer(answer); }

  // Stores the open song as an undo step, as the key handler does before an edit.
  void StoreStep() {
    // Each call pushes one snapshot of the whole song with its cursor bar; Undo brings back the
    // newest one first.
    UndoRecord step;
    step.Snapshot = doc;
    step.CursorBar = edit.CursorBar;
    commands.StoreUndoStep(std::move(step));
  }

  test::TempFolder folder;
  Document doc;
  EditState edit;
  std::string path;
  Settings options = DefaultSettings();
  UndoRing undo;
  bool passwordGiven = true;
  test::RecordingWindow window;
  test::TestPrompter ask;
  MemorySettingsStore store;
  frmMainMessages texts;
  DocumentCommands commands{{doc, edit, path, options, undo, passwordGiven, window, ask, store, texts}};
  std::string riff;
};

TEST_F(FileCommands, TheSaveQuestionNamesTheSong) {
  // Each row sets the song's path, scripts one answer and expects QuerySaveChanges to say whether
  // the caller may go on: No lets it go on, Cancel stops it.
  const struct {
    std::string path;
    PromptAnswer answer;
    bool goOn;
    std::string text;
  } rows[] = {
      {"", PromptAnswer::No, true, "Would you like to save the changes to 'Unsaved.flm' ?"},
      {"/home/jo/Songs/Riff.flm", PromptAnswer::Cancel, false, "Would you like to save the changes to 'Riff.flm' ?"},
  };
  for (const auto& r : rows) {
    path = r.path;
    ask.answer(r.answer);
    EXPECT_EQ(commands.QuerySaveChanges(), r.goOn);
    // back() is the question just asked. An empty path is named Unsaved.flm, and a full path only
    // by its last component, between the prefix text and "' ?".
    const ScriptedPrompter::Shown& shown = ask.shown().back();
    EXPECT_EQ(shown.text, r.text);
    EXPECT_EQ(shown.title, "Confirmation Required");
    EXPECT_EQ(shown.buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(shown.icon, PromptIcon::Question);
    EXPECT_EQ(shown.defaultButton, PromptAnswer::Yes);
  }
}

TEST_F(FileCommands, YesThenACancelledSaveDialogStopsTheCommandThatAsked) {
  // Slot 0 names the riff copy, so the recent-item command has an existing file behind its save
  // question.
  options.RecentFiles[0] = riff;
  const Document before = doc;
  const std::function<void()> commandsThatAsk[] = {
      [&] { commands.mnuFileNew_Click(); },
      [&] { commands.mnuFileOpen_Click(); },
      [&] { commands.mnuFileOpenRecentItem_Click(0); },
      [&] { EXPECT_FALSE(commands.QuerySaveChanges()); },  // as the shutdown asks it
  };
  // Every command gets the same script: Yes to the save question, then the save dialog cancelled.
  // The song must stay as it was, and SaveCancelled must be back at 0 afterwards.
  for (const auto& command : commandsThatAsk) {
    ask.answer(PromptAnswer::Yes).answerSaveFile(std::nullopt);
    command();
    EXPECT_EQ(doc, before);
    EXPECT_EQ(commands.SaveCancelled, 0) << "read and cleared by the question";
  }
  // pending() counts answers never asked for; 0 means the four commands used all eight answers
  // that were queued.
  EXPECT_EQ(ask.pending(), 0u);
  // The save dialog's filter lists only FLM files, while the open dialog also offers the .fl4
  // type.
  EXPECT_EQ(ask.shown().back().file.Filter, "Fretloom Music|*.flm");
}

TEST_F(FileCommands, OpenReplacesSongPathUndoAndRecentList) {
  // A stored step gives the ring a history that the open must discard.
  StoreStep();
  ask.answer(PromptAnswer::No).answerOpenFile(riff);
  commands.mnuFileOpen_Click();
  // shown()[0] is the save question answered No and [1] is the open dialog, whose filter ends with
  // a bar and which requires an existing file.
  EXPECT_EQ(ask.shown()[1].file.Filter, "Fretloom Music|*.flm|Old Fretloom Music|*.fl4|");
  EXPECT_TRUE(ask.shown()[1].file.MustExist);
  EXPECT_EQ(doc.Info.Title, "Riff");
  EXPECT_EQ(path, riff);
  EXPECT_EQ(options.RecentFiles[0], riff);
  // Opening clears passwordGiven, puts the cursor in the tab and asks for one relayout.
  EXPECT_FALSE(passwordGiven);
  EXPECT_EQ(edit.CursorInTab, 1);
  EXPECT_EQ(edit.RelayoutNeeded, 1);
  EXPECT_FALSE(undo.CanUndo()) << "the history of the previous song goes with it";
  EXPECT_FALSE(window.undoEnabled) << "and Undo offers nothing";
  EXPECT_EQ(window.calls, (std::vector<std::string>{"Busy", "Ready", "UpdateGotoPoints", "RebuildRecentFileMenu",
                                                    "TrackChanged", "DrawDocument"}));
  ASSERT_FALSE(window.status.empty());
  // The first status text is the decrypting message, shown before any other status text.
  EXPECT_EQ(window.status.front(), "Decrypting, please wait...");

  // The same file again leaves the list as it is; an open without the dialog (the command line)
  // adds nothing either.
  ask.answer(PromptAnswer::No);
  // Reopening the same file from slot 0 leaves the list with its one entry, not a duplicate.
  commands.mnuFileOpenRecentItem_Click(0);
  const std::string other = folder / "other.flm";
  std::filesystem::copy_file(riff, other);
  // With the dialog's name cleared, ForceOpenFile still opens the file and sets the path, but the
  // list gets no entry: the list takes FileDialogFileName, not the opened path.
  commands.FileDialogFileName.clear();
  EXPECT_TRUE(commands.ForceOpenFile(other));
  EXPECT_EQ(path, other);
  EXPECT_EQ(options.RecentFiles, (RecentFileList{riff}));

  // A temporary file (a downloaded document) opens without the recent list, whatever the last
  // dialog chose.
  commands.FileDialogFileName = other;
  // A false second argument keeps the file off the list even when FileDialogFileName names it.
  EXPECT_TRUE(commands.ForceOpenFile(other, false));
  EXPECT_EQ(options.RecentFiles, (RecentFileList{riff}));
}

TEST_F(FileCommands, AFileThatDoesNotOpenKeepsSongPathUndoAndRecentList) {
  // The open song has a path, a list entry, a dialog name, an undo step and a given password; each
  // bad file below must leave all of them as they are.
  path = "/home/jo/open.flm";
  options.RecentFiles = {"/home/jo/open.flm"};
  commands.FileDialogFileName = "/home/jo/open.flm";
  StoreStep();
  passwordGiven = true;
  const Document before = doc;
  const std::string riffBytes = ReadBytes(riff);
  const struct {
    const char* what;
    std::string bytes;
    std::string message;
    PromptAnswer answer;
  } rows[] = {
      {"legacy, no reader yet", "Fretloom 3.6\r\nTitle\r\n", texts.str_InvalidFile, PromptAnswer::OK},
      {"no document header", "Fretloom 3.6 \r\nTitle\r\n", texts.str_InvalidFile, PromptAnswer::OK},
      {"damaged", riffBytes.substr(0, riffBytes.size() - 10), texts.str_ErrorOpeningView, PromptAnswer::No},
      {"empty", "", texts.str_ErrorOpeningView, PromptAnswer::No},
  };
  // The rows in order: a legacy header with no reader hook set, a header line with a trailing
  // space (which is not a legacy header), the fixture cut short by its last 10 bytes, and an empty
  // file. The first two get the invalid-file box. The last two get the read-error box, whose
  // Details question is answered No.
  for (const auto& r : rows) {
    const std::string file = folder / "bad.flm";
    WriteBytes(file, r.bytes);
    // The script for each row is No to the save question, the bad file in the open dialog, then
    // the row's answer to the message.
    ask.answer(PromptAnswer::No).answerOpenFile(file).answer(r.answer);
    commands.mnuFileOpen_Click();
    EXPECT_EQ(ask.shown().back().text, r.message) << r.what;
    EXPECT_EQ(doc, before) << r.what;
    EXPECT_EQ(path, "/home/jo/open.flm") << r.what;
    EXPECT_EQ(options.RecentFiles, (RecentFileList{"/home/jo/open.flm"})) << r.what;
    EXPECT_TRUE(undo.CanUndo()) << r.what;
    EXPECT_TRUE(passwordGiven) << r.what;
    // Even a refused open ends with a redraw.
    EXPECT_EQ(window.calls.back(), "DrawDocument");
  }
  ask.answer(PromptAnswer::No);
  // ForceOpenFile on a path that does not exist returns false without changing the song's path.
  EXPECT_FALSE(commands.ForceOpenFile(folder / "missing.flm"));
  EXPECT_EQ(path, "/home/jo/open.flm");
}

// A named pipe (the command line, a file association or the recent list can name one) would hold
// the program for ever if it were opened for reading; it is refused at once, as are a folder and a
// device, each said plainly, and the open song stays with its path and history.
TEST_F(FileCommands, WhatIsNoFileIsRefusedWithoutWaitingAndTheSongStays) {
  path = "/home/jo/open.flm";
  StoreStep();
  const Document before = doc;
  const std::string pipe = folder / "pipe.flm";
  // mkfifo with mode 0600 creates a real named pipe in the temporary folder; a nonzero return
  // stops the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A folder with a .flm name shows that the check goes by file type, not by extension.
  const std::string sub = folder / "songs.flm";
  std::filesystem::create_directory(sub);
  const std::pair<std::string, std::string> rows[] = {
      {pipe, "a named pipe"}, {sub, "a folder"}, {"/dev/null", "a device"}};
  // /dev/null is a character device. Each path gets one OK-only message made of the path, a blank
  // line and the kind of thing it is.
  for (const auto& [file, kind] : rows) {
    ask.answer(PromptAnswer::OK);
    EXPECT_FALSE(commands.ForceOpenFile(file)) << file;
    EXPECT_EQ(ask.shown().back().text, file + "\n\nThis is " + kind + ", not a file, so it cannot be opened.");
    EXPECT_EQ(ask.shown().back().title, "Error");
    EXPECT_EQ(ask.shown().back().icon, PromptIcon::Critical);
    EXPECT_EQ(doc, before) << file;
    EXPECT_EQ(path, "/home/jo/open.flm") << file;
    EXPECT_TRUE(undo.CanUndo()) << file;
  }
  // The same from the recent list, which names the pipe as a file that exists.
  options.RecentFiles[0] = pipe;
  // No answers the save question and OK the refusal; rfind(x, 0) == 0 tests that the text starts
  // with x.
  ask.answer(PromptAnswer::No).answer(PromptAnswer::OK);
  commands.mnuFileOpenRecentItem_Click(0);
  EXPECT_EQ(ask.shown().back().text.rfind(pipe + "\n\nThis is a named pipe", 0), 0u) << ask.shown().back().text;
  EXPECT_EQ(doc, before);
}

TEST_F(FileCommands, ALegacyDocumentGoesToItsReaderAndOpensUntitled) {
  // Old documents come with any of the three line ends.
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::vector<std::string> read;
    // The hook stands in for the legacy reader: it records the file it was given, names the fresh
    // song and reports success, so the test sees only what the command does with the result.
    commands.ReadLegacyDocument = [&](const std::string& file, Document& fresh, EditState&, std::string&) {
      read.push_back(file);
      fresh.Info.Title = "Old song";
      return true;
    };
    const std::string legacy = folder / "old.fl4";
    // The version line is followed by each line-end style in turn, and all three must be taken as
    // a legacy header.
    WriteBytes(legacy, std::string("Fretloom 3.7") + end + "rest of the file" + end);
    path = "/home/jo/open.flm";
    doc.Info.Title = "Open song";
    ask.answer(PromptAnswer::No).answerOpenFile(legacy);
    commands.mnuFileOpen_Click();
    EXPECT_EQ(read, std::vector<std::string>{legacy}) << testing::PrintToString(end);
    EXPECT_EQ(doc.Info.Title, "Old song");
    EXPECT_EQ(path, "") << "Save asks for a name and writes an FLM file";
    EXPECT_EQ(options.RecentFiles, RecentFileList{});
    // The dialog's name is cleared too, so a later Save has no dialog name to enter on the recent
    // list.
    EXPECT_EQ(commands.FileDialogFileName, "");
  }
}

TEST_F(FileCommands, ALegacyDocumentThatEndsEarlyOpensWithTheReadersNotice) {
  const std::string notice = "The document ends early: 25 lines are missing.";
  // A reader that succeeds but fills reason has that text shown as it stands, in an OK box with
  // the exclamation icon, after the song has been replaced.
  commands.ReadLegacyDocument = [&](const std::string&, Document& fresh, EditState&, std::string& reason) {
    fresh.Info.Title = "Half read";
    reason = notice;
    return true;
  };
  const std::string legacy = folder / "cut.fl4";
  // Only the version line decides that the file goes to the hook; this hook never reads the rest.
  WriteBytes(legacy, "Fretloom 3.5\r\nnotes\r\n");
  path = "/home/jo/open.flm";
  ask.answer(PromptAnswer::No).answerOpenFile(legacy).answer(PromptAnswer::OK);
  commands.mnuFileOpen_Click();
  EXPECT_EQ(doc.Info.Title, "Half read");
  EXPECT_EQ(path, "") << "untitled: Save asks for a name";
  ASSERT_FALSE(ask.shown().empty());
  EXPECT_EQ(ask.shown().back().text, notice);
  EXPECT_EQ(ask.shown().back().icon, PromptIcon::Exclamation);
  EXPECT_EQ(ask.shown().back().buttons, PromptButtons::OK);
}

TEST_F(FileCommands, ALegacyDocumentThatDoesNotOpenSaysWhyAndKeepsTheSong) {
  // A failing reader's reason is added to the invalid-file text after a blank line. The fresh song
  // it had filled is dropped, so the open song stays.
  commands.ReadLegacyDocument = [&](const std::string&, Document& fresh, EditState&, std::string& reason) {
    fresh.Info.Title = "Half read";
    reason = "The document ends after line 5, before its first track has a name.";
    return false;
  };
  const std::string legacy = folder / "cut.fl4";
  WriteBytes(legacy, "Fretloom 3.5\r\nnotes\r\n");
  path = "/home/jo/open.flm";
  const Document before = doc;
  ask.answer(PromptAnswer::No).answerOpenFile(legacy).answer(PromptAnswer::OK);
  commands.mnuFileOpen_Click();
  EXPECT_EQ(ask.shown().back().text,
            texts.str_InvalidFile + "\n\nThe document ends after line 5, before its first track has a name.");
  EXPECT_EQ(ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_EQ(doc, before);
  EXPECT_EQ(path, "/home/jo/open.flm");
}

TEST_F(FileCommands, AMissingRecentFileIsNamedAndStaysInTheList) {
  const std::string gone = folder / "gone.flm";
  // Slot 0 names a file that was never created; slot 1 names the riff copy.
  options.RecentFiles = {gone, riff};
  // No answers the save question and OK the missing-file box.
  ask.answer(PromptAnswer::No).answer(PromptAnswer::OK);
  commands.mnuFileOpenRecentItem_Click(0);
  const ScriptedPrompter::Shown& shown = ask.shown().back();
  EXPECT_EQ(shown.text, "The file '" + gone + "' does not exist any more.");
  EXPECT_EQ(shown.title, "Error");
  EXPECT_EQ(shown.icon, PromptIcon::Critical);
  // The missing entry keeps its place in the list.
  EXPECT_EQ(options.RecentFiles, (RecentFileList{gone, riff}));
  EXPECT_EQ(doc.Info.Title, "Open song");
}

TEST_F(FileCommands, SaveWritesThroughANewFileAndSaveAsCancelledKeepsTheSongsPath) {
  // RiffSong is the song the fixture was written from, so a Save to the copy must reproduce the
  // fixture bytes.
  doc = test::RiffSong();
  path = riff;
  const ino_t before = InodeOf(riff);
  commands.mnuFileSave_Click();
  EXPECT_EQ(commands.SaveCancelled, 0);
  EXPECT_EQ(ReadBytes(riff), ReadBytes(test::TestData("riff.flm")));
  EXPECT_NE(InodeOf(riff), before) << "replaced by a rename, not written over";
  EXPECT_EQ(options.RecentFiles, RecentFileList{}) << "the dialog's name is empty: nothing enters the list";

  // A cancelled Save As dialog sets SaveCancelled to 1 and leaves the path as it was.
  ask.answerSaveFile(std::nullopt);
  commands.mnuFileSaveAs_Click();
  EXPECT_EQ(path, riff) << "no file was written: the song is still the file it was";
  EXPECT_EQ(commands.SaveCancelled, 1);
  // A Save As that fails keeps the path too, and says why; the next Save writes the song's file
  // and puts that name, not the one that failed, on the recent list.
  commands.FileDialogFileName = riff;
  // The chosen name lies in a folder that does not exist, so the write fails; OK dismisses the
  // critical error box.
  ask.answerSaveFile((folder.path() / "no such folder" / "x.flm").string()).answer(PromptAnswer::OK);
  commands.mnuFileSaveAs_Click();
  EXPECT_EQ(path, riff);
  EXPECT_EQ(ask.shown().back().icon, PromptIcon::Critical);
  commands.mnuFileSave_Click();
  // The list gets the song's own path, taken from the FileDialogFileName set above.
  EXPECT_EQ(options.RecentFiles, RecentFileList{riff});
  // Cleared so that the next check sees only the Save As entry.
  options.RecentFiles = {};

  const std::string copy = folder / "copy.flm";
  ask.answerSaveFile(copy);
  commands.mnuFileSaveAs_Click();
  // The Save As dialog adds the flm extension and asks before overwriting a file.
  EXPECT_EQ(ask.shown().back().file.DefaultExtension, "flm");
  EXPECT_TRUE(ask.shown().back().file.ConfirmOverwrite);
  EXPECT_EQ(path, copy);
  EXPECT_EQ(ReadBytes(copy), ReadBytes(test::TestData("riff.flm")));
  EXPECT_EQ(options.RecentFiles[0], copy);
  EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "Form_Resize"), 6);
}

TEST_F(FileCommands, AFailedSaveIsShownKeepsThePathAndStopsTheCaller) {
  // The target lies inside a missing folder, so a save started from the question cannot write it.
  const std::string target = (folder.path() / "no such folder" / "song.flm").string();
  ask.answer(PromptAnswer::Yes).answerSaveFile(target).answer(PromptAnswer::OK);
  // The script is Yes to the question, the failing name to the dialog, then OK to the error.
  // QuerySaveChanges returns false, so the caller stops.
  EXPECT_FALSE(commands.QuerySaveChanges());
  const ScriptedPrompter::Shown& shown = ask.shown().back();
  EXPECT_EQ(shown.title, "Error");
  EXPECT_EQ(shown.icon, PromptIcon::Critical);
  // The error text starts with the target path and carries more than two further characters of
  // reason.
  EXPECT_EQ(shown.text.rfind(target, 0), 0u) << shown.text;
  EXPECT_GT(shown.text.size(), target.size() + 2) << "and the reason";
  EXPECT_EQ(path, "");
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(options.RecentFiles, RecentFileList{});
}

TEST_F(FileCommands, CharactersTheFileCannotHoldAreNamedOnce) {
  // The title holds two angle brackets and one character written as a Unicode escape. Save reports
  // both counts in a single information box and still writes the file.
  doc.Info.Title = "<Riff> \u4E2D";
  path = folder / "odd.flm";
  ask.answer(PromptAnswer::OK);
  commands.mnuFileSave_Click();
  ASSERT_EQ(ask.shown().size(), 1u);
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Information);
  EXPECT_NE(ask.shown()[0].text.find("2 angle brackets"), std::string::npos) << ask.shown()[0].text;
  EXPECT_NE(ask.shown()[0].text.find("1 characters outside"), std::string::npos) << ask.shown()[0].text;
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(FileCommands, UndoRestoresTheNewestStepsAndLaysTheViewOutAnew) {
  // Two steps are stored: the title first with cursor bar 0, then the title second with cursor bar
  // 1. The song then becomes third without a step.
  doc.Info.Title = "first";
  edit.CursorBar = 0;
  StoreStep();
  EXPECT_TRUE(window.undoEnabled);
  doc.Info.Title = "second";
  edit.CursorBar = 1;
  StoreStep();
  doc.Info.Title = "third";
  edit.RelayoutNeeded = 0;
  window.calls.clear();
  // Undo brings back the newest step (second, bar 1), marks the layout stale and redraws; Undo
  // stays enabled while the older step remains.
  commands.mnuEditUndo_Click();
  EXPECT_EQ(doc.Info.Title, "second");
  EXPECT_EQ(edit.CursorBar, 1);
  EXPECT_EQ(edit.RelayoutNeeded, 1);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"TrackChanged", "UpdateGotoPoints", "DrawDocument"}));
  EXPECT_TRUE(window.undoEnabled);
  // Once the last step is gone, Undo is disabled, and a further Undo leaves the song as it is.
  commands.mnuEditUndo_Click();
  EXPECT_EQ(doc.Info.Title, "first");
  EXPECT_FALSE(window.undoEnabled);
  commands.mnuEditUndo_Click();
  EXPECT_EQ(doc.Info.Title, "first");

  // The edit lock refuses: nothing moves.
  StoreStep();
  // While the window's password check fails, Undo changes nothing even though a step is stored.
  window.passwordCorrect = false;
  doc.Info.Title = "locked";
  commands.mnuEditUndo_Click();
  EXPECT_EQ(doc.Info.Title, "locked");
  window.passwordCorrect = true;

  // A new song takes the history with the old one.
  ask.answer(PromptAnswer::No);
  // After New, Undo finds no step, and the song stays the new Untitled one.
  commands.mnuFileNew_Click();
  commands.mnuEditUndo_Click();
  EXPECT_EQ(doc.Info.Title, "Untitled");
}

TEST_F(FileCommands, NewMakesAnEmptyUntitledSongAndShowsItsDetails) {
  // The song has a path, a step and a title, so New visibly resets each of them.
  path = riff;
  edit.CursorInTab = 0;
  doc.Info.Title = "old";
  StoreStep();
  ask.answer(PromptAnswer::No);
  // New ends by showing the file properties, after the redraw and the goto points.
  commands.mnuFileNew_Click();
  EXPECT_EQ(doc.Info.Title, "Untitled");
  EXPECT_FALSE(undo.CanUndo());
  EXPECT_FALSE(window.undoEnabled) << "the old song's history is gone: Undo offers nothing";
  EXPECT_EQ(path, "");
  EXPECT_FALSE(passwordGiven);
  EXPECT_EQ(edit.CursorInTab, 1);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"TrackChanged", "DrawDocument", "UpdateGotoPoints",
                                                    "ShowFileProperties"}));
}

TEST(FileCommandNames, CaptionsAndLegacyHeaders) {
  // Only the last path component goes into the caption, with either slash kind; an empty path
  // shows as Unsaved.flm.
  EXPECT_EQ(WindowCaption(""), "Fretloom 4 - [Unsaved.flm]");
  EXPECT_EQ(WindowCaption("/home/jo/Songs/Riff.flm"), "Fretloom 4 - [Riff.flm]");
  EXPECT_EQ(WindowCaption("C:\\Songs\\Riff.flm"), "Fretloom 4 - [Riff.flm]");
  // Only these three exact version lines are legacy headers; a trailing space, lower case or
  // another version number is not.
  for (const char* line : {"Fretloom 3.5", "Fretloom 3.6", "Fretloom 3.7"}) EXPECT_TRUE(IsLegacyHeaderLine(line));
  for (const char* line : {"Fretloom 3.6 ", "fretloom 3.6", "Fretloom 3.8", "Fretloom 4"}) {
    EXPECT_FALSE(IsLegacyHeaderLine(line)) << line;
  }
}

}  // namespace
}  // namespace fl
