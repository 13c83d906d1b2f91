// The uninstaller's removal, after a real installation into a temporary home folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "install/installnames.h"
#include "install/uninstallation.h"
#include "installfixture.h"

namespace fl {
namespace {

using installtest::InstallWorld;
using installtest::ReadText;
using installtest::WriteText;
namespace fs = std::filesystem;

class Uninstall : public InstallWorld {
 protected:
  UninstallReport Remove() { return RunUninstall(settings, folders, &tools, SystemCryptoService()); }
  // Every file and folder below the home folder, as paths relative to it.
  std::vector<std::string> Tree() const {
    std::vector<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(folders.Home))
      all.push_back(fs::relative(e.path(), folders.Home).string() + (e.is_directory() ? "/" : ""));
    std::sort(all.begin(), all.end());
    return all;
  }
};

TEST_F(Uninstall, RemovesWhatSetupMadeAndLeavesTheRest) {
  WriteText(folders.Home / "songs/mine.flm", "the user's song\n");
  const std::vector<std::string> before = Tree();
  ASSERT_TRUE(Install().Complete());
  // The MIME tool rebuilds its caches only from a packages folder that is there.
  struct PackagesAtRun : ToolRunner {
    fs::path packages;
    std::vector<bool> present;
    bool Run(const std::string&, const std::vector<std::string>&) override {
      present.push_back(fs::is_directory(packages));
      return true;
    }
  } runner;
  runner.packages = folders.DataHome / "mime/packages";
  const UninstallReport report = RunUninstall(settings, folders, &runner, SystemCryptoService());
  EXPECT_EQ(report.What, UninstallReport::Outcome::Removed);
  EXPECT_TRUE(report.Failures.empty());
  EXPECT_TRUE(report.Changed.empty());
  EXPECT_TRUE(report.KeptFolders.empty());
  EXPECT_EQ(Tree(), before);
  EXPECT_FALSE(settings.contains("FL4", "INSTALLATION", "DIRECTORY"));
  EXPECT_EQ(runner.present, (std::vector<bool>{true, true}));  // the caches are rebuilt without the types
  EXPECT_EQ(UninstallClosingText(report), "Uninstall Complete.");
}

TEST_F(Uninstall, KeepsFilesTheProgramOrTheUserChangedOrAdded) {
  ASSERT_TRUE(Install().Complete());
  const fs::path dir = InstallFolder();
  WriteText(dir / "FL4.ini", "settings the program wrote\n");
  WriteText(dir / "Data/CurrentLanguage.txt", "another language\n");
  WriteText(dir / "Sample Music/mine.flm", "saved by the user\n");
  // A cache the desktop keeps beside the file types keeps the folders setup made for them.
  WriteText(folders.DataHome / "mime/mime.cache", "the desktop's\n");
  const UninstallReport report = Remove();
  EXPECT_EQ(report.What, UninstallReport::Outcome::Removed);
  EXPECT_EQ(report.Changed, std::vector<fs::path>{dir / "Data/CurrentLanguage.txt"});
  EXPECT_EQ(report.KeptFolders, std::vector<fs::path>{dir});
  EXPECT_EQ(ReadText(dir / "FL4.ini"), "settings the program wrote\n");
  EXPECT_EQ(ReadText(dir / "Sample Music/mine.flm"), "saved by the user\n");
  EXPECT_FALSE(fs::exists(dir / "fl404"));
  EXPECT_FALSE(fs::exists(dir / "Data/My Scales"));
  EXPECT_FALSE(fs::exists(dir / "install.manifest"));
  EXPECT_FALSE(fs::exists(folders.Desktop / "fretloom-4.0.4.desktop"));
  EXPECT_FALSE(fs::exists(Applications() / "fretloom"));
  EXPECT_FALSE(fs::exists(folders.DataHome / "mime/packages"));
  EXPECT_TRUE(fs::exists(folders.DataHome / "mime/mime.cache"));
  // What stays is the user's: nothing of setup's is left to do.
  EXPECT_FALSE(settings.contains("FL4", "INSTALLATION", "DIRECTORY"));
  const std::string text = UninstallClosingText(report);
  EXPECT_NE(text.find("Uninstall Complete.\n\nThese were kept"), std::string::npos) << text;
  EXPECT_NE(text.find("\n" + dir.string() + "\n"), std::string::npos) << text;
}

TEST_F(Uninstall, FindsNothingWithoutTheSettingOrTheRecord) {
  const UninstallReport none = Remove();
  EXPECT_EQ(none.What, UninstallReport::Outcome::NothingFound);
  EXPECT_EQ(UninstallClosingText(none), "Fretloom 4.0.4 was not found (no install folder is recorded). Nothing was removed.");

  ASSERT_TRUE(Install().Complete());
  fs::remove(InstallFolder() / "install.manifest");
  const std::vector<std::string> before = Tree();
  EXPECT_EQ(Remove().What, UninstallReport::Outcome::NothingFound);
  EXPECT_EQ(Tree(), before);

  // A second run after a full removal finds nothing either.
  fs::remove_all(folders.Home);
  fs::create_directories(folders.Desktop);
  ASSERT_TRUE(Install().Complete());
  ASSERT_EQ(Remove().What, UninstallReport::Outcome::Removed);
  EXPECT_EQ(Remove().What, UninstallReport::Outcome::NothingFound);
}

TEST_F(Uninstall, RefusesFoldersSetupNeverMakes) {
  ASSERT_TRUE(Install().Complete());
  const std::string manifest = ReadText(InstallFolder() / "install.manifest");
  // A folder named like the install folder that is a link to the home folder.
  fs::create_directories(root_ / "other");
  fs::create_symlink(folders.Home, root_ / "other/Fretloom 4.0.4");
  const std::pair<std::string, std::string> cases[] = {
      {"/", "not a plain absolute path"},
      {folders.Home.string(), "setup names its folder \"Fretloom 4.0.4\""},
      {root_.string(), "setup names its folder \"Fretloom 4.0.4\""},
      {InstallFolder().string() + "/", "not a plain absolute path"},
      {InstallFolder().string() + "/../Fretloom 4.0.4", "not a plain absolute path"},
      {"relative/Fretloom 4.0.4", "not a plain absolute path"},
      {(root_ / "other/Fretloom 4.0.4").string(), "it holds " + folders.Home.string()},
  };
  const std::vector<std::string> before = Tree();
  for (const auto& [setting, why] : cases) {
    settings.set("FL4", "INSTALLATION", "DIRECTORY", setting);
    const UninstallReport report = Remove();
    EXPECT_EQ(report.What, UninstallReport::Outcome::Refused) << setting;
    EXPECT_EQ(report.Reason, why) << setting;
    EXPECT_EQ(Tree(), before) << setting;
  }
  // The home folder itself named like the install folder.
  DesktopFolders inside = folders;
  inside.Home = InstallFolder();
  std::string why;
  EXPECT_FALSE(IsSafeInstallFolder(InstallFolder(), inside, why));
  EXPECT_TRUE(IsSafeInstallFolder(InstallFolder(), folders, why)) << why;
}

TEST_F(Uninstall, ADamagedOrForeignRecordRemovesNothingOutsideSetupsPlaces) {
  ASSERT_TRUE(Install().Complete());
  const fs::path manifestFile = InstallFolder() / "install.manifest";
  const std::string good = ReadText(manifestFile);

  WriteText(manifestFile, good.substr(0, good.size() - 5));
  EXPECT_EQ(Remove().What, UninstallReport::Outcome::Refused);
  EXPECT_TRUE(fs::exists(InstallFolder() / "fl404"));

  // A record that lists a file outside the install folder and the desktop's folders, with the
  // right digest, and a folder above the home folder.
  const fs::path outside = root_ / "precious.txt";
  WriteText(outside, "precious\n");
  const std::string digest = ToLowerHex(SystemCryptoService().Sha256("precious\n"));
  WriteText(manifestFile, good + "file\t" + digest + "\t" + outside.string() + "\nfolder\t" + root_.string() + "\n");
  const UninstallReport report = Remove();
  EXPECT_EQ(report.What, UninstallReport::Outcome::Removed);
  EXPECT_TRUE(fs::exists(outside));
  ASSERT_EQ(report.Failures.size(), 2u);
  EXPECT_EQ(report.Failures[0].Path, outside);
  EXPECT_EQ(report.Failures[0].Reason, "setup never writes there");
  EXPECT_EQ(report.Failures[1].Path, root_);
  EXPECT_FALSE(fs::exists(InstallFolder()));
}

TEST_F(Uninstall, ALinkPutWhereSetupWroteAFileIsKeptAndNotFollowed) {
  ASSERT_TRUE(Install().Complete());
  WriteText(root_ / "target.txt", "kept\n");
  const fs::path launcher = folders.Desktop / "fretloom-4.0.4.desktop";
  fs::remove(launcher);
  fs::create_symlink(root_ / "target.txt", launcher);
  const UninstallReport report = Remove();
  EXPECT_EQ(report.Changed, std::vector<fs::path>{launcher});
  EXPECT_TRUE(fs::is_symlink(launcher));
  EXPECT_EQ(ReadText(root_ / "target.txt"), "kept\n");
}

// A record edited to name other files, each with the digest of what it holds, removes none of
// them: outside the install folder only setup's own launchers, file types and menu files go, by
// their names in their folders; and only folders setup makes, when empty.
TEST_F(Uninstall, AnEditedRecordRemovesOnlySetupsFilesByTheirNamesInTheirFolders) {
  ASSERT_TRUE(Install().Complete());
  const fs::path manifestFile = InstallFolder() / "install.manifest";
  const std::string digest = ToLowerHex(SystemCryptoService().Sha256("precious\n"));
  const fs::path files[] = {
      folders.DataHome / "precious.txt",
      folders.DataHome / "applications/mine.desktop",
      folders.DataHome / "applications/fretloom/notes.txt",
      folders.DataHome / "mime/packages/mine.xml",
      folders.DataHome / "icons/hicolor/scalable/mimetypes/mine.svg",
      folders.ConfigHome / "menus/mine.menu",
      folders.Desktop / "mine.desktop",
      folders.Home / ".profile",
      folders.Home / "Fretloom 4.0.4.notes/fretloom-4.0.4.desktop",  // a name setup uses, elsewhere
  };
  const fs::path emptyFolders[] = {folders.Home / "Music", folders.DataHome / "Trash", folders.ConfigHome / "autostart"};
  std::string added;
  for (const fs::path& f : files) {
    WriteText(f, "precious\n");
    added += "file\t" + digest + "\t" + f.string() + "\n";
  }
  for (const fs::path& d : emptyFolders) {
    fs::create_directories(d);
    added = "folder\t" + d.string() + "\n" + added;  // made first, so removed last
  }
  WriteText(manifestFile, ReadText(manifestFile) + added);

  const UninstallReport report = Remove();
  EXPECT_EQ(report.What, UninstallReport::Outcome::Removed);
  std::vector<InstallFailure> expected;
  for (auto f = std::rbegin(files); f != std::rend(files); ++f) expected.push_back({*f, "setup never writes there"});
  for (const fs::path& d : emptyFolders) expected.push_back({d, "setup never makes a folder there"});
  EXPECT_EQ(report.Failures, expected);
  for (const fs::path& f : files) EXPECT_EQ(ReadText(f), "precious\n") << f;
  for (const fs::path& d : emptyFolders) EXPECT_TRUE(fs::is_directory(d)) << d;
  // What setup made went.
  EXPECT_FALSE(fs::exists(InstallFolder()));
  EXPECT_FALSE(fs::exists(folders.Desktop / "fretloom-4.0.4.desktop"));
  EXPECT_FALSE(fs::exists(Applications() / "fretloom/fretloom-4.0.4.desktop"));  // the folder holds notes.txt
  EXPECT_FALSE(fs::exists(Applications() / "fl4-doc.desktop"));
}

// The desktop folder comes from user-dirs.dirs, which any program of the user's may change: a
// desktop outside the home folder is not one the uninstaller takes a file from, even setup's own
// launcher with its digest.
TEST_F(Uninstall, ADesktopFolderPointedOutsideHomeIsLeftAlone) {
  ASSERT_TRUE(Install().Complete());
  const fs::path launcher = folders.Desktop / "fretloom-4.0.4.desktop";
  const std::string content = ReadText(launcher);
  const fs::path manifestFile = InstallFolder() / "install.manifest";
  const std::string manifest = ReadText(manifestFile);
  const fs::path far = root_ / "elsewhere";
  const std::string lines[] = {"XDG_DESKTOP_DIR=\"" + far.string() + "\"\n", "XDG_DESKTOP_DIR=\"$HOME/../elsewhere\"\n"};
  for (const std::string& line : lines) {
    WriteText(far / "fretloom-4.0.4.desktop", content);
    WriteText(folders.ConfigHome / "user-dirs.dirs", line);
    const DesktopFolders edited = DesktopFoldersFrom([&](const char* name) -> std::optional<std::string> {
      if (std::string_view(name) == "HOME") return folders.Home.string();
      return std::nullopt;
    });
    ASSERT_EQ(edited.Desktop, far) << line;
    settings.set("FL4", "INSTALLATION", "DIRECTORY", InstallFolder().string());
    WriteText(manifestFile, manifest + "file\t" + ToLowerHex(SystemCryptoService().Sha256(content)) + "\t" +
                                (far / "fretloom-4.0.4.desktop").string() + "\n");
    const UninstallReport report = RunUninstall(settings, edited, &tools, SystemCryptoService());
    EXPECT_EQ(ReadText(far / "fretloom-4.0.4.desktop"), content) << line;
    ASSERT_FALSE(report.Failures.empty()) << line;
    EXPECT_EQ(report.Failures[0], (InstallFailure{far / "fretloom-4.0.4.desktop", "the desktop folder lies outside the home folder"}));
    // The launcher on the desktop setup wrote to is reported as not taken either.
    EXPECT_TRUE(fs::exists(launcher)) << line;
    EXPECT_EQ(report.Failures.back(), (InstallFailure{launcher, "setup never writes there"}));
    fs::remove_all(folders.Home);
    fs::create_directories(folders.Desktop);
    fs::create_directories(folders.ConfigHome);
    ASSERT_TRUE(Install().Complete());
  }
}

// A link put where setup made a folder is not followed: what lies where it points stays, though it
// has the names and digests of setup's files. A link in place of the install folder is refused.
TEST_F(Uninstall, ALinkPutWhereSetupMadeAFolderIsNotFollowed) {
  const struct {
    const char* what;
    fs::path folder;
  } rows[] = {
      {"a folder of the install tree", InstallFolder() / "Data/My Scales"},
      {"the menu folder", Applications() / "fretloom"},
      {"the file types' folder", folders.DataHome / "mime/packages"},
  };
  for (const auto& row : rows) {
    fs::remove_all(folders.Home);
    fs::remove_all(root_ / "moved");
    fs::create_directories(folders.Desktop);
    fs::create_directories(folders.ConfigHome);
    ASSERT_TRUE(Install().Complete()) << row.what;
    const fs::path& folder = row.folder;
    fs::rename(folder, root_ / "moved");
    fs::create_directory_symlink(root_ / "moved", folder);
    std::vector<std::string> inside;
    for (const auto& e : fs::directory_iterator(root_ / "moved")) inside.push_back(e.path().filename().string());
    ASSERT_FALSE(inside.empty()) << row.what;
    const UninstallReport report = Remove();
    EXPECT_TRUE(fs::is_symlink(folder)) << row.what;
    for (const std::string& name : inside) {
      EXPECT_TRUE(fs::exists(root_ / "moved" / name)) << row.what << ": " << name;
      EXPECT_NE(std::find(report.Changed.begin(), report.Changed.end(), folder / name), report.Changed.end())
          << row.what << ": " << name;
    }
  }

  fs::remove_all(folders.Home);
  fs::create_directories(folders.Desktop);
  ASSERT_TRUE(Install().Complete());
  fs::rename(InstallFolder(), root_ / "Fretloom 4.0.4");
  fs::create_directory_symlink(root_ / "Fretloom 4.0.4", InstallFolder());
  const UninstallReport report = Remove();
  EXPECT_EQ(report.What, UninstallReport::Outcome::Refused);
  EXPECT_EQ(report.Reason, "it is a link, not the folder setup made");
  EXPECT_TRUE(fs::exists(root_ / "Fretloom 4.0.4/fl404"));
}

// Makes a file that cannot be removed: for an ordinary user its folder loses its write permission;
// for root, who ignores that, the file is made immutable where the file system allows it.
bool LockAgainstRemoval(const fs::path& file, bool lock) {
  if (::geteuid() != 0) {
    fs::permissions(file.parent_path(), fs::perms::owner_write, lock ? fs::perm_options::remove : fs::perm_options::add);
    return true;
  }
  const int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = lock ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

TEST_F(Uninstall, WhatCouldNotBeRemovedStaysRecordedForASecondRun) {
  ASSERT_TRUE(Install().Complete());
  const fs::path locked = InstallFolder() / "Data/My Scales";
  if (!LockAgainstRemoval(locked / "Major", true)) GTEST_SKIP() << "no way here to make a file that cannot be removed";
  const UninstallReport first = Remove();
  LockAgainstRemoval(locked / "Major", false);
  ASSERT_EQ(first.Failures.size(), 1u);
  EXPECT_EQ(first.Failures[0].Path, locked / "Major");
  EXPECT_TRUE(settings.contains("FL4", "INSTALLATION", "DIRECTORY"));
  const auto rest = InstallManifest::FromText(ReadText(InstallFolder() / "install.manifest"));
  ASSERT_TRUE(rest.has_value());
  EXPECT_TRUE(rest->Contains(locked / "Major"));
  EXPECT_NE(UninstallClosingText(first).find("These could not be removed:\n" + (locked / "Major").string()),
            std::string::npos);

  const UninstallReport second = Remove();
  EXPECT_TRUE(second.Failures.empty());
  EXPECT_FALSE(fs::exists(InstallFolder()));
  EXPECT_FALSE(settings.contains("FL4", "INSTALLATION", "DIRECTORY"));
}

TEST_F(Uninstall, LeavesTheSettingToALaterInstallationElsewhere) {
  ASSERT_TRUE(Install().Complete());
  // The removal goes by the setting it read; the setting itself is not removed when, meanwhile,
  // it names another folder. Simulated by a store that changes the setting on the first read.
  class Changing : public MemorySettingsStore {
   public:
    std::string get(std::string_view a, std::string_view s, std::string_view k, std::string_view f) const override {
      std::string v = MemorySettingsStore::get(a, s, k, f);
      if (reads_++ == 0) const_cast<Changing*>(this)->set(a, s, k, "/elsewhere/Fretloom 4.0.4");
      return v;
    }
    mutable int reads_ = 0;
  } store;
  store.set("FL4", "INSTALLATION", "DIRECTORY", InstallFolder().string());
  const UninstallReport report = RunUninstall(store, folders, &tools, SystemCryptoService());
  EXPECT_EQ(report.What, UninstallReport::Outcome::Removed);
  EXPECT_FALSE(fs::exists(InstallFolder()));
  EXPECT_EQ(store.get("FL4", "INSTALLATION", "DIRECTORY", ""), "/elsewhere/Fretloom 4.0.4");
}

}  // namespace
}  // namespace fl
