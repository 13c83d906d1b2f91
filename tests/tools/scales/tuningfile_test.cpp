// The tunings library: the file layout, the reader's checks, the built-ins and the library
// commands of the tuner (save, delete, restore) with their questions.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/midinotes.h"
#include "scalestest.h"
#include "testprompter.h"
#include "tools/tuner/tunerlibrary.h"
#include "tools/tuner/tuningfile.h"

namespace fl {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

// Runs each tunings test in its own program folder; the two-part messages are set so that a name
// shows between the halves, as in "Replace 'Mine'?".
class Tunings : public test::ProgramFolderTest {
 protected:
  Tunings() {
    texts.str_TuningExists1 = "Replace '";
    texts.str_TuningExists2 = "'?";
    texts.str_ConfirmationRequired = "Confirm";
    texts.str_ErrorSaving = "Cannot save";
    texts.str_Error = "Error";
    texts.str_ConfirmDelete1 = "Delete '";
    texts.str_ConfirmDelete2 = "'?";
    texts.str_ConfirmRestore = "Restore?";
    texts.str_WaitWhileIRestore = "Wait";
    texts.str_TuningReset = "Reset";
    texts.str_RestoredOK = "Restored";
  }
  // Every prompt shown so far, oldest first, as "text | title", so the whole exchange can be
  // compared at once.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& s : ask.shown()) out.push_back(s.text + " | " + s.title);
    return out;
  }
  frmGuitarTunerMessages texts;
  test::TestPrompter ask;
};

TEST(TuningNotes, EachStringListsItsTwentyFiveRelativeNames) {
  // Names run from 12 semitones below the string's standard note to 12 above, with "-" below, "+"
  // above and the bare name at index 12.
  EXPECT_EQ(TuningNoteNames(1),
            (std::vector<std::string>{"-E", "-F", "-F#", "-G", "-G#", "-A", "-A#", "-B", "-C", "-C#", "-D", "-D#", "E",
                                      "+F", "+F#", "+G", "+G#", "+A", "+A#", "+B", "+C", "+C#", "+D", "+D#", "+E"}));
  for (int string = 1; string <= 7; ++string) {
    const std::vector<std::string> names = TuningNoteNames(string);
    ASSERT_EQ(names.size(), 25u);
    for (int k = 0; k < 25; ++k) {
      // Each name maps back to the pitch k - 12 semitones from the string's standard one; for
      // string 1, "-E" is 12 below and "+E" is 12 above.
      EXPECT_EQ(std::stoi(TuningNameToPitch(string, names[k])), StandardPitchOfString(string) + k - 12) << names[k];
    }
  }
  EXPECT_EQ(TuningNoteNames(7).front(), "-B");
  EXPECT_EQ(TuningNoteNames(3)[12], "G");
  // Only strings 1 to 7 have names; 0 and 8 give an empty list.
  EXPECT_TRUE(TuningNoteNames(0).empty());
  EXPECT_TRUE(TuningNoteNames(8).empty());
}

TEST_F(Tunings, AMissingFolderGetsTheBuiltInsAsTheyShip) {
  // The return value is the count of files written, 22 when the folder is missing.
  EXPECT_EQ(CreateAllTunings(), 22);
  const std::filesystem::path shipped = test::SourceDataFolder() / "My Tunings";
  ASSERT_EQ(ListTunings(), ListLibraryFiles(shipped));
  ASSERT_EQ(ListTunings().size(), 22u);
  for (const std::string& name : ListTunings()) {
    EXPECT_EQ(ReadFileBytes(TuningFolder() / name), ReadFileBytes(shipped / name)) << name;
  }
  // Each file holds the string count and then seven note values, one per line, with spaces around
  // each value and CRLF line ends.
  EXPECT_EQ(ReadFileBytes(TuningFolder() / "Dropped D"), " 6 \r\n 12 \r\n 10 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n");
  EXPECT_EQ(LoadTuningFile("Open G"), (TuningRecord{6, {12, 15, 14, 12, 12, 12, 10}}));

  // With the folder there nothing is written: a user's change survives the next opening.
  WriteTuningFile("Open G", 6, 12, 12, 12, 12, 12, 12, 12);
  // Changing one built-in and removing another shows that the folder being there is enough to skip
  // writing: 0 files are written, the change is kept and 21 are left.
  std::filesystem::remove(TuningFolder() / "Nashville");
  EXPECT_EQ(CreateAllTunings(), 0);
  EXPECT_EQ(LoadTuningFile("Open G").Notes[1], 12);
  EXPECT_EQ(ListTunings().size(), 21u);
}

TEST_F(Tunings, ReadsRoundedValuesAndRefusesFilesNoListCanShow) {
  std::filesystem::create_directories(TuningFolder());
  WriteFileBytes(TuningFolder() / "Loose", "6.7\r\n12\n 10.5 \r\n9.5\r\n 12\r\n12 \r\n0\r\n24\r\n");
  // Notes are rounded half to even (10.5 → 10, 9.5 → 10), and spaces and a bare LF line end are
  // accepted; 0 and 24 pass here, while -1 and 25 below are refused.
  EXPECT_EQ(LoadTuningFile("Loose"), (TuningRecord{6, {12, 10, 10, 12, 12, 0, 24}}));

  const std::string good = " 6 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n";
  // Each entry breaks one rule: fewer than eight lines, a note that is not a number, a string
  // count of 3 or 8, or a note of 25 or -1.
  const std::pair<const char*, std::string> bad[] = {
      {"short", " 6 \r\n 12 \r\n 12 \r\n"},
      {"text", " 6 \r\n E \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n"},
      {"three strings", " 3 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n"},
      {"eight strings", " 8 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n"},
      {"note above", " 6 \r\n 12 \r\n 25 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n"},
      {"note below", " 6 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n-1 \r\n"},
  };
  for (const auto& [name, text] : bad) {
    WriteFileBytes(TuningFolder() / name, text);
    EXPECT_THROW(LoadTuningFile(name), TuningFileError) << name;
  }
  WriteFileBytes(root() / "Data" / "Outside", good);
  // Names that are missing, empty or "..", that reach outside the folder or that name a subfolder
  // all throw instead of reading.
  for (const char* name : {"Missing", "", "..", "../Outside", "a/b"}) EXPECT_THROW(LoadTuningFile(name), TuningFileError) << name;
  // Writing through a name outside the folder throws too, and the file there keeps its bytes.
  EXPECT_THROW(WriteTuningFile("../Outside", 6, 12, 12, 12, 12, 12, 12, 12), TuningFileError);
  EXPECT_EQ(ReadFileBytes(root() / "Data" / "Outside"), good);
}

TEST_F(Tunings, SavingWritesTheSeventhStringsListFirstAndAsksBeforeReplacing) {
  std::filesystem::create_directories(TuningFolder());
  // StringsIndex 0 means four strings; the lists are stored reversed, so {13, ..., 7} in the
  // editor becomes {7, ..., 13} in the file.
  TuningEditorState editor{"Mine", 0, {13, 12, 11, 10, 9, 8, 7}};
  EXPECT_TRUE(SaveTuning(ask, texts, editor));
  EXPECT_EQ(LoadTuningFile("Mine"), (TuningRecord{4, {7, 8, 9, 10, 11, 12, 13}}));
  // A new name is saved without any prompt.
  EXPECT_TRUE(ask.shown().empty());

  // Replacing asks; any answer but Yes keeps the file as it was.
  const std::string before = ReadFileBytes(TuningFolder() / "Mine");
  // StringsIndex 3 is seven strings, as the count checked after the Yes shows.
  editor.StringsIndex = 3;
  ask.answer(PromptAnswer::No);
  EXPECT_FALSE(SaveTuning(ask, texts, editor));
  EXPECT_EQ(ReadFileBytes(TuningFolder() / "Mine"), before);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Replace 'Mine'? | Confirm"}));
  ask.answer(PromptAnswer::Yes);
  EXPECT_TRUE(SaveTuning(ask, texts, editor));
  EXPECT_EQ(LoadTuningFile("Mine").StringCount, 7);

  // Lists without a selection take the standard note and six strings.
  TuningEditorState blank{"Blank", -1, {-1, 14, -1, -1, -1, -1, -1}};
  EXPECT_TRUE(SaveTuning(ask, texts, blank));
  // SaveTuning writes the defaults into the editor state itself: index 2 for six strings and note
  // 12 in each blank list. The 14 of the second list lands sixth in the file.
  EXPECT_EQ(blank, (TuningEditorState{"Blank", 2, {12, 14, 12, 12, 12, 12, 12}}));
  EXPECT_EQ(LoadTuningFile("Blank"), (TuningRecord{6, {12, 12, 12, 12, 12, 14, 12}}));
}

TEST_F(Tunings, ANameThatCannotBeAFileIsReportedAndNothingIsWritten) {
  std::filesystem::create_directories(TuningFolder());
  // Each bad name shows one error, answered with OK, and returns false.
  for (const char* name : {"", "a/b", ".."}) {
    TuningEditorState editor{name, 2, {12, 12, 12, 12, 12, 12, 12}};
    ask.answer(PromptAnswer::OK);
    EXPECT_FALSE(SaveTuning(ask, texts, editor)) << name;
  }
  EXPECT_EQ(Shown(), std::vector<std::string>(3, "Cannot save | Error"));
  EXPECT_TRUE(ListTunings().empty());
}

TEST_F(Tunings, AFileThatCannotBeWrittenOrRemovedIsSaidWithTheReason) {
  // A folder of the user's stands where the tuning's file would be: it can be neither written nor
  // removed, whoever runs the test.
  std::filesystem::create_directories(TuningFolder() / "Blocked");
  WriteFileBytes(TuningFolder() / "Blocked" / "keep.txt", "mine");
  // Saving reports the failure; deleting then asks, takes Yes and reports again. Both reports
  // start with the tuning's name and carry the reason but not the folder's path.
  TuningEditorState editor{"Blocked", 2, {12, 12, 12, 12, 12, 12, 12}};
  ask.answer(PromptAnswer::OK);
  EXPECT_FALSE(SaveTuning(ask, texts, editor));
  ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  EXPECT_FALSE(DeleteTuning(ask, texts, "Blocked")) << "the list is not redrawn as if it had gone";
  const std::vector<std::string> shown = Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].rfind("The tuning \"Blocked\" could not be saved: ", 0), 0u) << shown[0];
  EXPECT_EQ(shown[0].find(TuningFolder().string()), std::string::npos) << "the reason, not the path again";
  EXPECT_EQ(shown[1], "Delete 'Blocked'? | Confirm");
  EXPECT_EQ(shown[2].rfind("The tuning \"Blocked\" could not be deleted: ", 0), 0u) << shown[2];
  for (std::size_t i : {0u, 2u}) EXPECT_EQ(ask.shown()[i].icon, PromptIcon::Critical);
  // Deleting does not remove the folder's contents.
  EXPECT_EQ(ReadFileBytes(TuningFolder() / "Blocked" / "keep.txt"), "mine");
}

TEST_F(Tunings, DeletingAsksFirst) {
  ASSERT_EQ(CreateAllTunings(), 22);
  // Two answers are queued, No for the first delete and Yes for the second; each call asks once.
  ask.answer(PromptAnswer::No).answer(PromptAnswer::Yes);
  EXPECT_FALSE(DeleteTuning(ask, texts, "Open A"));
  EXPECT_TRUE(std::filesystem::exists(TuningFolder() / "Open A"));
  EXPECT_TRUE(DeleteTuning(ask, texts, "Open A"));
  EXPECT_FALSE(std::filesystem::exists(TuningFolder() / "Open A"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Delete 'Open A'? | Confirm", "Delete 'Open A'? | Confirm"}));
}

TEST_F(Tunings, RestoringLeavesOnlyTheBuiltIns) {
  ASSERT_EQ(CreateAllTunings(), 22);
  // The folder now has an extra tuning, a changed built-in and a missing one, so the restore has
  // each kind to undo.
  WriteTuningFile("Mine", 6, 12, 12, 12, 12, 12, 12, 12);
  WriteTuningFile("Open G", 6, 12, 12, 12, 12, 12, 12, 12);
  std::filesystem::remove(TuningFolder() / "Open A");

  ask.answer(PromptAnswer::No);
  // After No nothing changes: the 22 built-ins, less Open A and plus Mine, still number 22.
  EXPECT_FALSE(RestoreTunings(ask, texts, {}));
  EXPECT_EQ(ListTunings().size(), 22u);

  std::vector<bool> enabled;
  ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  // The callback gets false before the work and true after. The Yes is followed by OK for the wait
  // message and OK for the done message.
  EXPECT_TRUE(RestoreTunings(ask, texts, [&enabled](bool on) { enabled.push_back(on); }));
  EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Restore? | Confirm", "Restore? | Confirm", "Wait | Reset", "Restored | Reset"}));
  // The library then matches the shipped one exactly: Mine is gone, Open A is back and Open G's
  // second note is 15 again.
  EXPECT_EQ(ListTunings(), ListLibraryFiles(test::SourceDataFolder() / "My Tunings"));
  EXPECT_EQ(LoadTuningFile("Open G").Notes[1], 15);

  // A folder that holds a folder of its own gets every built-in back, and keeps that folder.
  std::filesystem::create_directories(TuningFolder() / "Sub");
  std::filesystem::remove(TuningFolder() / "Open A");
  ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  EXPECT_TRUE(RestoreTunings(ask, texts, {}));
  // ListTunings counts files only, so the kept Sub folder does not add to the 22; the last message
  // names it.
  EXPECT_EQ(ListTunings().size(), 22u);
  EXPECT_TRUE(std::filesystem::is_directory(TuningFolder() / "Sub"));
  EXPECT_NE(Shown().back().find("\"Sub\""), std::string::npos) << Shown().back();
}

TEST(TuningSelection, ListsShowTheFileInReverseOrder) {
  // StringsIndex is the string count less 4, and TuningIndex is Notes reversed: Notes[1] = 10
  // lands in TuningIndex[5].
  const TuningSelection dropped = SelectionOf({6, {12, 10, 12, 12, 12, 12, 12}});
  EXPECT_EQ(dropped.StringsIndex, 2);
  EXPECT_EQ(dropped.TuningIndex, (std::array<int, 7>{12, 12, 12, 12, 12, 10, 12}));  // cmbTuning(5): the 6th string
  EXPECT_EQ(SelectionOf({4, {12, 12, 12, 1, 2, 3, 4}}).StringsIndex, 0);
  // With four strings, TuningIndex[0] takes Notes[6], which is 4.
  EXPECT_EQ(SelectionOf({4, {12, 12, 12, 1, 2, 3, 4}}).TuningIndex[0], 4);
}

}  // namespace
}  // namespace fl
