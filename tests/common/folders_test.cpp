/*
 * Checks where the program folder is: by default the folder of the running test executable, read
 * through /proc/self/exe, until SetProgramFolder replaces it, with DataFolder following as its
 * Data subfolder.
 */
#include "common/folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace fl {
namespace {

TEST(Folders, ProgramFolderIsTheExecutablesFolderUntilSet) {
  // Before any SetProgramFolder in this process: the folder of this test program.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(ProgramFolder(), exe.parent_path());
  EXPECT_EQ(DataFolder(), exe.parent_path() / "Data");
}

TEST(Folders, SetProgramFolderMovesTheDataFolder) {
  const std::filesystem::path before = ProgramFolder();
  SetProgramFolder("/tmp/some program");
  EXPECT_EQ(ProgramFolder(), std::filesystem::path("/tmp/some program"));
  EXPECT_EQ(DataFolder(), std::filesystem::path("/tmp/some program/Data"));
  // The folder is process-wide state, so the old one is put back for later tests.
  SetProgramFolder(before);
  EXPECT_EQ(ProgramFolder(), before);
}

}  // namespace
}  // namespace fl
