// The install routine, run into temporary home folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "install/installnames.h"
#include "install/wizard.h"
#include "installfixture.h"

namespace fl {
namespace {

using installtest::InstallWorld;
using installtest::ReadText;
using installtest::WriteText;
namespace fs = std::filesystem;

using Installation = InstallWorld;

// Only the owner's execute bit counts, so mode 0744 passes. fs::status follows symlinks, so a link
// is judged by its target.
bool IsExecutable(const fs::path& p) {
  return (fs::status(p).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// A trailing separator on the parent does not double the separator, and the root gives "/Fretloom
// 4.0.4", not "//Fretloom 4.0.4".
TEST(InstallFolderOf, AppendsTheFolderNameOnce) {
  EXPECT_EQ(InstallFolderOf("/home/u"), "/home/u/Fretloom 4.0.4");
  EXPECT_EQ(InstallFolderOf("/home/u/"), "/home/u/Fretloom 4.0.4");
  EXPECT_EQ(InstallFolderOf("/"), "/Fretloom 4.0.4");
}

TEST_F(Installation, InstallsTheProgramItsDataAndItsLaunchers) {
  const InstallReport report = Install();
  // gtest builds the streamed message only when the expectation fails, so Failures.front() is read
  // only in that case.
  EXPECT_TRUE(report.Complete()) << report.Failures.front().Path << ": " << report.Failures.front().Reason;
  const fs::path dir = InstallFolder();
  EXPECT_EQ(report.InstallFolder, dir);

  // statuses is filled by the fixture's callback in call order, so this pins both the wording and
  // the sequence of the eight steps.
  EXPECT_EQ(statuses, (std::vector<std::string>{"Creating Program Directories...", "Installing Resource Files...",
                                                "Installing Language...", "Installing Program File...",
                                                "Installing Sample Files...", "Installing Help...",
                                                "Creating File Association...", "Creating Shortcut(s)..."}));
  // The medium holds no files for most of these folders, so setup must create them itself.
  for (const char* sub : {"Data/Help", "Data/My Guitar Lessons/Novice", "Data/My Guitar Lessons/Expert",
                          "Sample Drumbeats", "Sample Metronome Beats"})
    EXPECT_TRUE(fs::is_directory(dir / sub)) << sub;
  // The fixture writes these scripts with std::ofstream, which never sets an execute bit, so that
  // bit must come from setup.
  EXPECT_TRUE(IsExecutable(dir / "fl404"));
  EXPECT_TRUE(IsExecutable(dir / "uninstall"));
  // Medium files arrive unchanged under the same relative path.
  EXPECT_EQ(ReadText(dir / "Data/My Scales/Major"), "0 2 4 5 7 9 11\n");
  EXPECT_EQ(ReadText(dir / "Data/Languages/English.txt"), "English words\n");
  // The current language is the English file, whatever the medium's copy said.
  EXPECT_EQ(ReadText(dir / "Data/CurrentLanguage.txt"), "English words\n");
  EXPECT_EQ(ReadText(dir / "Sample Music/demo1.flm"), "song\n");
  // The icon sits at the top of the medium but is installed under Data.
  EXPECT_TRUE(fs::exists(dir / "Data/fl4.svg"));

  EXPECT_EQ(settings.get("FL4", "INSTALLATION", "DIRECTORY", "-"), dir.string());

  // Each key is searched with a newline on both sides, so it cannot match inside another value.
  // Exec is double-quoted, while Path and Icon are not.
  const std::string launcher = ReadText(folders.Desktop / "fretloom-4.0.4.desktop");
  EXPECT_NE(launcher.find("\nName=Fretloom 4.0.4\n"), std::string::npos);
  EXPECT_NE(launcher.find("\nExec=\"" + dir.string() + "/fl404\"\n"), std::string::npos) << launcher;
  EXPECT_NE(launcher.find("\nPath=" + dir.string() + "\n"), std::string::npos);
  EXPECT_NE(launcher.find("\nIcon=" + dir.string() + "/Data/fl4.svg\n"), std::string::npos);
  EXPECT_TRUE(IsExecutable(folders.Desktop / "fretloom-4.0.4.desktop"));
  // The menu copy must match the Desktop launcher byte for byte.
  EXPECT_EQ(ReadText(Applications() / "fretloom/fretloom-4.0.4.desktop"), launcher);
  const std::string uninstaller = ReadText(Applications() / "fretloom/uninstall.desktop");
  EXPECT_NE(uninstaller.find("\nExec=\"" + dir.string() + "/uninstall\"\n"), std::string::npos) << uninstaller;

  // The handler passes the opened file as %f, and NoDisplay keeps it out of the menus.
  const std::string handler = ReadText(Applications() / "fl4-doc.desktop");
  EXPECT_NE(handler.find("\nExec=\"" + dir.string() + "/fl404\" %f\n"), std::string::npos) << handler;
  EXPECT_NE(handler.find("\nMimeType=application/x-fl4-doc;\n"), std::string::npos);
  EXPECT_NE(handler.find("\nNoDisplay=true\n"), std::string::npos);
  // The package binds the *.flm glob to the type, and the type's icon must be a copy of the
  // program icon.
  const std::string package = ReadText(folders.DataHome / "mime/packages/fl4-doc.xml");
  EXPECT_NE(package.find("<mime-type type=\"application/x-fl4-doc\">"), std::string::npos) << package;
  EXPECT_NE(package.find("<comment>Fretloom 4.0 Music</comment>"), std::string::npos);
  EXPECT_NE(package.find("<glob pattern=\"*.flm\"/>"), std::string::npos);
  EXPECT_EQ(ReadText(folders.DataHome / "icons/hicolor/scalable/mimetypes/application-x-fl4-doc.svg"),
            ReadText(dir / "Data/fl4.svg"));

  // The desktop's caches are refreshed once the types and their handlers are written.
  EXPECT_EQ(tools.calls, (std::vector<RecordingToolRunner::Call>{
                             {"update-mime-database", {(folders.DataHome / "mime").string()}},
                             {"update-desktop-database", {Applications().string()}}}));
}

TEST_F(Installation, TheMenuGroupHoldsTheProgramAndTheUninstaller) {
  ASSERT_TRUE(Install().Complete());
  // The directory entry goes under the data home and the merge file under the config home.
  const fs::path directory = folders.DataHome / "desktop-directories/fretloom-fretloom.directory";
  const fs::path menu = folders.ConfigHome / "menus/applications-merged/fretloom-fretloom.menu";
  // A whole-text comparison, so any extra key would fail.
  EXPECT_EQ(ReadText(directory), "[Desktop Entry]\nType=Directory\nVersion=1.0\nName=Fretloom\nIcon=" +
                                     (InstallFolder() / "Data/fl4.svg").string() + "\n");
  const std::string merged = ReadText(menu);
  // The group names the directory entry and the menu folder's two launchers by their desktop ids.
  for (const char* part : {"<Name>Applications</Name>", "<Name>Fretloom</Name>",
                           "<Directory>fretloom-fretloom.directory</Directory>",
                           "<Filename>fretloom-fretloom-4.0.4.desktop</Filename>",
                           "<Filename>fretloom-uninstall.desktop</Filename>"}) {
    EXPECT_NE(merged.find(part), std::string::npos) << part << "\n" << merged;
  }
  EXPECT_TRUE(fs::exists(Applications() / "fretloom/fretloom-4.0.4.desktop"));
  EXPECT_TRUE(fs::exists(Applications() / "fretloom/uninstall.desktop"));

  // Both files and the folders setup made for them are on the record.
  const auto manifest = InstallManifest::FromText(ReadText(InstallFolder() / "install.manifest"));
  ASSERT_TRUE(manifest.has_value());
  // These are both files, their two parent folders and the menus folder above applications-merged.
  // SetUp created only ConfigHome, so setup made all of them.
  for (const fs::path& p : {directory, menu, directory.parent_path(), menu.parent_path(), menu.parent_path().parent_path()})
    EXPECT_TRUE(manifest->Contains(p)) << p;
  EXPECT_FALSE(manifest->Contains(folders.ConfigHome)) << "it was there before";
}

TEST_F(Installation, TheManifestRecordsEverythingWrittenWithItsDigest) {
  // A user file is placed in the install folder before setup runs, which also means that folder
  // already exists.
  WriteText(InstallFolder() / "notes.txt", "the user's own\n");
  // Created in advance so that setup does not count as its maker.
  fs::create_directories(Applications());
  ASSERT_TRUE(Install().Complete());
  const auto manifest = InstallManifest::FromText(ReadText(InstallFolder() / "install.manifest"));
  ASSERT_TRUE(manifest.has_value());
  EXPECT_EQ(manifest->InstallFolder(), InstallFolder());

  std::vector<fs::path> written;
  // Every regular file under home except the manifest. The manifest is not one of its own entries,
  // so including it would break the equality below.
  for (const auto& entry : fs::recursive_directory_iterator(folders.Home)) {
    if (entry.is_regular_file() && entry.path().filename() != "install.manifest") written.push_back(entry.path());
  }
  std::vector<fs::path> files;
  for (const ManifestEntry& e : manifest->Entries()) {
    if (e.What != ManifestEntry::Kind::File) continue;
    files.push_back(e.Path);
    // A file's digest is the lower-case hex SHA-256 of the file as it is now on disk.
    EXPECT_EQ(e.Digest, ToLowerHex(SystemCryptoService().Sha256(ReadText(e.Path)))) << e.Path;
  }
  // The user's file and the folders that were there before are not setup's.
  std::erase(written, InstallFolder() / "notes.txt");
  std::sort(written.begin(), written.end());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, written);
  EXPECT_FALSE(manifest->Contains(InstallFolder()));
  EXPECT_FALSE(manifest->Contains(Applications()));
  EXPECT_FALSE(manifest->Contains(folders.Desktop));
  EXPECT_TRUE(manifest->Contains(Applications() / "fretloom"));
  EXPECT_TRUE(manifest->Contains(folders.DataHome / "mime"));
  EXPECT_TRUE(manifest->Contains(InstallFolder() / "Data/My Guitar Lessons/Easy"));
}

// The first two flags are equal in every case, so the table ties the desktop launcher and fl4-doc
// to them together and fl4-olddoc to the third. fl4-drums and fl4-metronome appear in every case.
TEST_F(Installation, OptionsDecideTheDesktopLauncherAndTwoOfTheFourTypes) {
  struct Case {
    InstallOptions options;
    bool desktop;
    std::vector<std::string> types;
  };
  const Case cases[] = {
      {{true, true, true}, true, {"fl4-doc", "fl4-olddoc", "fl4-drums", "fl4-metronome"}},
      {{false, false, true}, false, {"fl4-olddoc", "fl4-drums", "fl4-metronome"}},
      {{true, true, false}, true, {"fl4-doc", "fl4-drums", "fl4-metronome"}},
      {{false, false, false}, false, {"fl4-drums", "fl4-metronome"}},
  };
  for (const Case& c : cases) {
    fs::remove_all(folders.Home);
    fs::create_directories(folders.Desktop);
    ASSERT_TRUE(Install(c.options).Complete());
    std::vector<std::string> types;
    // Type names are the stems of the files in mime/packages.
    for (const auto& entry : fs::directory_iterator(folders.DataHome / "mime/packages"))
      types.push_back(entry.path().stem().string());
    std::vector<std::string> expected = c.types;
    std::sort(types.begin(), types.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(types, expected);
    EXPECT_EQ(fs::exists(folders.Desktop / "fretloom-4.0.4.desktop"), c.desktop);
    // The menu holds both launchers in every installation.
    EXPECT_TRUE(fs::exists(Applications() / "fretloom/fretloom-4.0.4.desktop"));
    EXPECT_TRUE(fs::exists(Applications() / "fretloom/uninstall.desktop"));
  }
}

TEST_F(Installation, AgainIntoTheSameFolderReplacesFilesAndKeepsTheEarlierRecord) {
  // This file exists only on the first run's medium.
  WriteText(medium / "Data/Old Only.txt", "first\n");
  ASSERT_TRUE(Install().Complete());
  fs::remove(medium / "Data/Old Only.txt");
  WriteText(medium / "Data/BuiltInChords.txt", "chords, second edition\n");
  // A user edit to a shipped file, which the second run is expected to overwrite.
  WriteText(InstallFolder() / "Data/BuiltInChords.txt", "edited by the user\n");
  ASSERT_TRUE(Install().Complete());
  EXPECT_EQ(ReadText(InstallFolder() / "Data/BuiltInChords.txt"), "chords, second edition\n");
  const auto manifest = InstallManifest::FromText(ReadText(InstallFolder() / "install.manifest"));
  ASSERT_TRUE(manifest.has_value());
  // The second run never wrote this file, yet its entry from the first record is kept.
  EXPECT_TRUE(manifest->Contains(InstallFolder() / "Data/Old Only.txt"));
  // Recorded because the first run created the install folder.
  EXPECT_TRUE(manifest->Contains(InstallFolder()));
  EXPECT_EQ(settings.get("FL4", "INSTALLATION", "DIRECTORY", ""), InstallFolder().string());
}

// The rhythm library and the chosen language are the user's once the program runs: installing
// again keeps them as they are, while the program's own files are replaced.
TEST_F(Installation, AgainKeepsTheUsersRhythmsAndLanguage) {
  // Rhythms.txt is on the medium, so the first run copies it.
  WriteText(medium / "Data/Rhythms.txt", "shipped rhythms\n");
  ASSERT_TRUE(Install().Complete());
  const fs::path data = InstallFolder() / "Data";
  EXPECT_EQ(ReadText(data / "Rhythms.txt"), "shipped rhythms\n");
  EXPECT_EQ(ReadText(data / "CurrentLanguage.txt"), "English words\n");
  WriteText(data / "Rhythms.txt", "shipped rhythms\nmy own groove\n");
  WriteText(data / "CurrentLanguage.txt", "Deutsche Worte\n");
  // The medium changes as well, so the check below shows that the user's copy wins for Rhythms.txt
  // while BuiltInChords.txt is replaced.
  WriteText(medium / "Data/Rhythms.txt", "shipped rhythms, second edition\n");
  WriteText(medium / "Data/BuiltInChords.txt", "chords, second edition\n");
  ASSERT_TRUE(Install().Complete());
  EXPECT_EQ(ReadText(data / "Rhythms.txt"), "shipped rhythms\nmy own groove\n");
  EXPECT_EQ(ReadText(data / "CurrentLanguage.txt"), "Deutsche Worte\n");
  EXPECT_EQ(ReadText(data / "BuiltInChords.txt"), "chords, second edition\n");
}

// Without the user's data and config folders there is no menu folder: that step fails and says so,
// and nothing is made in their place (an empty folder name would put the menu folder where setup
// was started).
TEST_F(Installation, UnknownDesktopFoldersAreToldAndNothingTakesTheirPlace) {
  const fs::path started = fs::current_path();
  fs::create_directories(root_ / "cwd");
  fs::current_path(root_ / "cwd");
  folders.DataHome.clear();
  folders.ConfigHome.clear();
  const InstallReport report = Install();
  fs::current_path(started);
  // The program itself is still installed despite the menu failure.
  EXPECT_TRUE(fs::exists(InstallFolder() / "fl404"));
  EXPECT_TRUE(fs::is_empty(root_ / "cwd"));
  // Matches the exact reason text, in any position in the list.
  const auto told = [&](const std::string& reason) {
    return std::any_of(report.Failures.begin(), report.Failures.end(),
                       [&](const InstallFailure& f) { return f.Reason == reason; });
  };
  EXPECT_TRUE(told("the user's menu folder is not known"));
}

TEST_F(Installation, FailuresAreToldAndTheRestIsStillInstalled) {
  fs::remove(medium / "Data/Languages/English.txt");
  // With no Desktop folder the launcher cannot be written.
  fs::remove_all(folders.Desktop);
  const InstallReport report = Install();
  // Exactly two failures, ordered as the steps run: language first, launcher second.
  ASSERT_EQ(report.Failures.size(), 2u);
  EXPECT_EQ(report.Failures[0].Path, InstallFolder() / "Data/CurrentLanguage.txt");
  EXPECT_NE(report.Failures[0].Reason.find("English.txt is missing"), std::string::npos);
  EXPECT_EQ(report.Failures[1].Path, folders.Desktop / "fretloom-4.0.4.desktop");
  EXPECT_TRUE(fs::exists(InstallFolder() / "fl404"));
  EXPECT_TRUE(fs::exists(InstallFolder() / "uninstall"));
  EXPECT_FALSE(fs::exists(folders.Desktop));  // setup makes no desktop folder of its own
  // The completion text reports the number of failed items.
  EXPECT_NE(CompletionText(report).find("could not be installed completely: 2 items"), std::string::npos);
}

TEST_F(Installation, AMissingParentFolderMakesNothingButIsTold) {
  // The parent folder does not exist.
  std::string dir = (folders.Home / "gone").string();
  const InstallReport report = RunInstallation(dir, {}, Environment(), [](const std::string&) {});
  EXPECT_EQ(dir, (folders.Home / "gone/Fretloom 4.0.4").string());
  ASSERT_FALSE(report.Complete());
  EXPECT_EQ(report.Failures.front().Path, folders.Home / "gone/Fretloom 4.0.4");
  EXPECT_FALSE(fs::exists(folders.Home / "gone"));
  // Without the install folder there is no record for the uninstaller, so nothing goes elsewhere.
  EXPECT_FALSE(fs::exists(folders.DataHome)) << report.Failures.size();
  EXPECT_FALSE(fs::exists(folders.Desktop / "fretloom-4.0.4.desktop"));
  // Nothing is written to settings either.
  EXPECT_EQ(settings.size(), 0u);
}

TEST_F(Installation, RefusesAFolderTheDesktopFilesCannotHoldOrAMissingMedium) {
  struct Case {
    std::string dir;
    bool removeMedium;
  };
  // The desktop will not start a program from a path with '%' (quoted or doubled alike), and its
  // files must be UTF-8.
  for (const char* name : {"/50% off", "/bad\xff name"}) fs::create_directories(folders.Home.string() + name);
  // The cases are a relative path, an empty path, a newline, a '%', a byte that is not UTF-8, and
  // a good folder with the medium gone. The '%' and bad-byte folders were created above, so their
  // refusal cannot come from a missing parent.
  const Case cases[] = {{"relative/place", false},
                        {"", false},
                        {folders.Home.string() + "/line\nbreak", false},
                        {folders.Home.string() + "/50% off", false},
                        {folders.Home.string() + "/bad\xff name", false},
                        {folders.Home.string(), true}};
  for (const Case& c : cases) {
    // The medium case comes last because the removal is never undone.
    if (c.removeMedium) fs::remove_all(medium);
    std::string dir = c.dir;
    const InstallReport report = RunInstallation(dir, {}, Environment(), [](const std::string&) {});
    EXPECT_EQ(report.Failures.size(), 1u) << c.dir;
    EXPECT_FALSE(fs::exists(folders.DataHome)) << c.dir;
    EXPECT_FALSE(fs::exists(folders.Home / "Fretloom 4.0.4")) << c.dir;
    EXPECT_FALSE(fs::exists(fs::path(c.dir) / "Fretloom 4.0.4")) << c.dir;
    EXPECT_FALSE(fs::exists("/Fretloom 4.0.4")) << c.dir;
    EXPECT_EQ(settings.size(), 0u) << c.dir;
  }
}

// An empty string means the folder is acceptable. Otherwise the text names the problem: shell
// characters pass because the files quote them, while '%', bytes that are not UTF-8 and a tab are
// refused.
TEST(DesktopFolderProblem, NamesWhatTheDesktopRejects) {
  EXPECT_EQ(DesktopFolderProblem("/home/u/Fretloom 4.0.4"), "");
  EXPECT_EQ(DesktopFolderProblem("/home/u/it's \"$x\" & `y` \\ (z)/Fretloom 4.0.4"), "") << "quoted in the files";
  EXPECT_EQ(DesktopFolderProblem("/home/u/Gitarre \xc3\xbc/Fretloom 4.0.4"), "");
  EXPECT_NE(DesktopFolderProblem("/home/u/100%/Fretloom 4.0.4").find("\"%\""), std::string::npos);
  EXPECT_NE(DesktopFolderProblem("/home/u/\xfc/Fretloom 4.0.4").find("UTF-8"), std::string::npos);
  EXPECT_NE(DesktopFolderProblem("/home/u/a\tb/Fretloom 4.0.4"), "");
}

TEST_F(Installation, AFileInTheWayIsReplacedButALinkThereNeverWritesThrough) {
  WriteText(root_ / "elsewhere.txt", "not setup's\n");
  fs::create_directories(Applications() / "fretloom");
  // A symlink pointing outside home is planted at the uninstall launcher's path.
  fs::create_symlink(root_ / "elsewhere.txt", Applications() / "fretloom/uninstall.desktop");
  ASSERT_TRUE(Install().Complete());
  EXPECT_EQ(ReadText(root_ / "elsewhere.txt"), "not setup's\n");
  EXPECT_FALSE(fs::is_symlink(Applications() / "fretloom/uninstall.desktop"));
}

TEST_F(Installation, ALinkedFolderThatLoopsInTheMediumEndsTheCopy) {
  // The link points back at Data, so following it would recurse without end.
  fs::create_directory_symlink(medium / "Data", medium / "Data/My Scales/loop");
  const InstallReport report = Install();
  // Only the looping link fails, and the copy of the rest still completes.
  ASSERT_EQ(report.Failures.size(), 1u);
  EXPECT_EQ(report.Failures[0].Path, InstallFolder() / "Data/My Scales/loop");
  EXPECT_NE(report.Failures[0].Reason.find("leads back to a folder above it"), std::string::npos);
  EXPECT_TRUE(fs::exists(InstallFolder() / "fl404"));
}

}  // namespace
}  // namespace fl
