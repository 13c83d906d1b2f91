// The new file of a save: it never outlives the save, and what a killed save left is gone once the
// next save in that folder has finished, while the file of a save still running stays.
#include "docfile/atomicfile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tempfolder.h"

namespace fl {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Both ways of making the new file: unnamed where the file system offers it, and named from the
// start as where it does not.
class NewFiles : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { atomicfile_detail::UseNamedNewFiles(GetParam()); }
  void TearDown() override { atomicfile_detail::UseNamedNewFiles(false); }
  bool Named() const { return GetParam(); }
};

// A save that is killed after it has written part of the new file, in a process of its own.
void KilledSave(const std::string& path) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicFile file;
    if (file.Open(path).empty() && file.Write(std::string(100000, 'n')).empty()) ::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save did not get as far as its writing";
}

TEST_P(NewFiles, AKilledSaveLeavesTheOldSongAndTheNextSaveLeavesNothingElse) {
  TempFolder folder;
  const std::string song = folder.Path("song.flm");
  WriteBytes(song, "old");
  for (int k = 0; k < 3; ++k) KilledSave(song);
  EXPECT_EQ(ReadBytes(song), "old");
  const std::vector<std::string> left = folder.Names();
  // An unnamed new file goes with the process; a named one stays until the next save, which
  // takes it away when it starts (so of the three killed saves one file is left).
  EXPECT_EQ(left.size(), Named() ? 2u : 1u);
  for (const std::string& name : left) {
    if (name != "song.flm") EXPECT_TRUE(IsSaveTempName(name)) << name;
  }
  // A save of another file in the folder cleans it too.
  ASSERT_EQ(WriteFileAtomically(folder.Path("other.k4d"), "beat"), "");
  EXPECT_EQ(Sorted(folder.Names()), (std::vector<std::string>{"other.k4d", "song.flm"}));
  EXPECT_EQ(ReadBytes(song), "old");
}

TEST_P(NewFiles, WhileASaveRunsItsFileIsNamedOnlyWhenNamedFilesAreAllThereIsAndNoOtherSaveTakesIt) {
  TempFolder folder;
  const std::string song = folder.Path("song.flm");
  WriteBytes(song, "old");
  AtomicFile running;
  ASSERT_EQ(running.Open(song), "");
  ASSERT_EQ(running.Write("new song"), "");
  EXPECT_EQ(folder.Names().size(), Named() ? 2u : 1u);
  // Another save in the folder, of this song too, finishes meanwhile; the running one stays whole.
  ASSERT_EQ(WriteFileAtomically(folder.Path("other.flm"), "other"), "");
  ASSERT_EQ(WriteFileAtomically(song, "in between"), "");
  EXPECT_EQ(folder.Names().size(), Named() ? 3u : 2u);
  ASSERT_EQ(running.Commit(), "");
  EXPECT_EQ(ReadBytes(song), "new song");
  EXPECT_EQ(Sorted(folder.Names()), (std::vector<std::string>{"other.flm", "song.flm"}));
}

INSTANTIATE_TEST_SUITE_P(AtomicFile, NewFiles, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Named" : "Unnamed"; });

// Only files of the pattern, regular, of this user and held by no save are taken for ones left over.
TEST(AtomicFile, TheCleaningTakesOnlyTheSavesOwnLeftOvers) {
  TempFolder folder;
  const std::string leftOver = ".song.flm.fl-save-Ab12Cd";
  const std::vector<std::string> kept = {
      ".song.flm.Ab12Cd",           // another program's pattern, or an older one
      "song.flm.fl-save-Ab12Cd",    // not hidden
      ".song.flm.fl-save-Ab12C",    // five characters
      ".song.flm.fl-save-Ab1-Cd",   // not a letter or digit
      ".folder.fl-save-Ab12Cd",     // a folder
      ".link.fl-save-Ab12Cd",       // a link
  };
  WriteBytes(folder.Path(leftOver), "half a song");
  for (std::size_t i = 0; i < 4; ++i) WriteBytes(folder.Path(kept[i]), "someone's");
  ::mkdir(folder.Path(kept[4]).c_str(), 0700);
  ::symlink(folder.Path(leftOver).c_str(), folder.Path(kept[5]).c_str());
  std::vector<std::string> expected = kept;
  // A file of another user in a shared folder is not this user's to clean.
  if (::geteuid() == 0) {
    const std::string foreign = ".theirs.flm.fl-save-Zz99Yy";
    WriteBytes(folder.Path(foreign), "theirs");
    ASSERT_EQ(::chown(folder.Path(foreign).c_str(), 4321, 4321), 0);
    expected.push_back(foreign);
  }
  ASSERT_EQ(WriteFileAtomically(folder.Path("song.flm"), "whole"), "");
  expected.push_back("song.flm");
  EXPECT_EQ(Sorted(folder.Names()), Sorted(expected));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(IsSaveTempName(kept[i])) << kept[i];
  EXPECT_TRUE(IsSaveTempName(leftOver));
  EXPECT_TRUE(IsSaveTempName(".x.fl-save-000000"));
}

// Anything but a regular file is refused without waiting: a named pipe with no writer would
// otherwise hold the reader for ever.
TEST(ReadWholeFile, RefusesWhatIsNoFileWithoutWaiting) {
  TempFolder folder;
  const std::string pipe = folder.Path("pipe.flm");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* reason;
  } rows[] = {{pipe, "a named pipe, not a file"}, {folder.Folder(), "a folder, not a file"}, {"/dev/zero", "a device, not a file"}};
  for (const auto& row : rows) {
    std::string bytes = "stale";
    FileReadResult read = ReadWholeFile(row.path, 1 << 20, bytes);
    EXPECT_EQ(read.Outcome, FileReadResult::Status::NotAFile) << row.path;
    EXPECT_EQ(read.Reason, row.reason);
    EXPECT_EQ(bytes, "");
    read = ReadFileStart(row.path, 16, bytes);
    EXPECT_EQ(read.Outcome, FileReadResult::Status::NotAFile) << row.path;
  }
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(folder.Path("missing"), 16, bytes).Outcome, FileReadResult::Status::Missing);
  WriteBytes(folder.Path("long"), "0123456789");
  EXPECT_EQ(ReadFileStart(folder.Path("long"), 4, bytes).Outcome, FileReadResult::Status::Ok);
  EXPECT_EQ(bytes, "0123");
  EXPECT_EQ(ReadWholeFile(folder.Path("long"), 4, bytes).Outcome, FileReadResult::Status::TooLarge);
}

}  // namespace
}  // namespace fl
