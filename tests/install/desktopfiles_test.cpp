// The desktop's folders and the desktop entry files that setup writes.
#include <gtest/gtest.h>

#include <map>

#include "install/desktopentry.h"
#include "install/desktopfolders.h"
#include "installfixture.h"

namespace fl {
namespace {

using installtest::WriteText;

struct FolderCase {
  const char* name;
  std::map<std::string, std::string> environment;
  std::string userDirs;  // the content of $XDG_CONFIG_HOME/user-dirs.dirs, when not empty
  DesktopFolders expected;
};

TEST(DesktopFolders, FollowTheEnvironmentAndUserDirs) {
  // cfg is an absolute path under a per-process folder, so the user-dirs file can be placed there.
  const auto base = std::filesystem::temp_directory_path() / ("fl-folders-" + std::to_string(::getpid()));
  const std::string cfg = (base / "cfg").string();
  const FolderCase cases[] = {
      {"defaults below home", {{"HOME", "/home/u"}}, "", {"/home/u", "/home/u/.local/share", "/home/u/.config", "/home/u/Desktop"}},
      {"XDG variables", {{"HOME", "/home/u/"}, {"XDG_DATA_HOME", "/d/"}, {"XDG_CONFIG_HOME", cfg}}, "",
       {"/home/u", "/d", cfg, "/home/u/Desktop"}},
      {"relative XDG variables are ignored", {{"HOME", "/home/u"}, {"XDG_DATA_HOME", "d"}, {"XDG_CONFIG_HOME", "c"}}, "",
       {"/home/u", "/home/u/.local/share", "/home/u/.config", "/home/u/Desktop"}},
      {"desktop below home", {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", cfg}},
       "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
       {"/home/u", "/home/u/.local/share", cfg, "/home/u/Schreibtisch"}},
      {"absolute desktop", {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", cfg}}, "XDG_DESKTOP_DIR=\"/srv/desk/\"\n",
       {"/home/u", "/home/u/.local/share", cfg, "/srv/desk"}},
      {"desktop is home", {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", cfg}}, "XDG_DESKTOP_DIR=\"$HOME/\"\n",
       {"/home/u", "/home/u/.local/share", cfg, "/home/u"}},
      {"a line of another form is ignored", {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", cfg}},
       "XDG_DESKTOP_DIR=\"relative/desk\"\nXDG_DESKTOP_DIR=$HOME/unquoted\n",
       {"/home/u", "/home/u/.local/share", cfg, "/home/u/Desktop"}},
  };
  for (const FolderCase& c : cases) {
    // The folder is cleared on every round, so one case's user-dirs file cannot reach the next
    // case.
    std::filesystem::remove_all(base);
    if (!c.userDirs.empty()) WriteText(base / "cfg" / "user-dirs.dirs", c.userDirs);
    // The environment comes from the case's map instead of the process. Unlisted names read as
    // unset.
    const DesktopFolders got = DesktopFoldersFrom([&](const char* name) -> std::optional<std::string> {
      auto it = c.environment.find(name);
      if (it == c.environment.end()) return std::nullopt;
      return it->second;
    });
    EXPECT_EQ(got.Home, c.expected.Home) << c.name;
    EXPECT_EQ(got.DataHome, c.expected.DataHome) << c.name;
    EXPECT_EQ(got.ConfigHome, c.expected.ConfigHome) << c.name;
    EXPECT_EQ(got.Desktop, c.expected.Desktop) << c.name;
  }
  std::filesystem::remove_all(base);
}

TEST(DesktopFolders, SpecialFoldersByTheirIds) {
  DesktopFolders folders{"/home/u", "/home/u/.local/share", "/home/u/.config", "/home/u/Desktop"};
  EXPECT_EQ(GetSpecialFolderPath(folders, kDesktopFolderId), "/home/u/Desktop");
  EXPECT_EQ(GetSpecialFolderPath(folders, kStartMenuFolderId), "/home/u/.local/share/applications");
  // An unknown id, and folders left empty, both give an empty path.
  EXPECT_EQ(GetSpecialFolderPath(folders, 5), "");
  EXPECT_EQ(GetSpecialFolderPath(DesktopFolders{}, kStartMenuFolderId), "");
}

TEST(DesktopEntry, ExecArgumentsReachTheProgramUnchanged) {
  const std::pair<std::string, std::string> cases[] = {
      {"/usr/bin/fl404", "/usr/bin/fl404"},
      {"/home/u/Fretloom 4.0.4/fl404", "\"/home/u/Fretloom 4.0.4/fl404\""},
      {"/a\"b", "\"/a\\\"b\""},
      {"/a$HOME`x`", "\"/a\\$HOME\\`x\\`\""},
      {"/a\\b", "\"/a\\\\b\""},
      {"/100%/x", "/100%%/x"},
      {"/50 %", "\"/50 %%\""},
      {"", "\"\""},
  };
  for (const auto& [argument, quoted] : cases) EXPECT_EQ(QuoteExecArgument(argument), quoted) << argument;
}

TEST(DesktopEntry, StringValuesAreEscaped) {
  EXPECT_EQ(EscapeDesktopString("plain text"), "plain text");
  // A leading space becomes \s. Backslash, tab, newline and CR get backslash escapes.
  EXPECT_EQ(EscapeDesktopString(" lead"), "\\slead");
  EXPECT_EQ(EscapeDesktopString("a\\b\tc\nd\re"), "a\\\\b\\tc\\nd\\re");
  // Non-ASCII UTF-8 fits. A newline, a NUL or a DEL does not.
  EXPECT_TRUE(FitsDesktopEntry("Fretloom 4.0.4 – Ünïcode"));
  EXPECT_FALSE(FitsDesktopEntry("two\nlines"));
  // The length 4 is given so the NUL is part of the string.
  EXPECT_FALSE(FitsDesktopEntry(std::string("nul\0", 4)));
  EXPECT_FALSE(FitsDesktopEntry("del\x7F"));
}

TEST(DesktopEntry, WholeFileOfAHandler) {
  DesktopEntry entry;
  entry.Name = "Fretloom 4.0 Music";
  entry.Command = {"/home/u/my \\ folder/fl404", "-x"};
  entry.TakesFile = true;
  entry.Icon = "/home/u/my \\ folder/Data/fl4.svg";
  entry.MimeTypes = {"application/x-fl4-doc", "application/x-fl4-drums"};
  entry.NoDisplay = true;
  // The backslash of the path is escaped once inside the quotes and once more as a string value.
  EXPECT_EQ(DesktopEntryText(entry),
            "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Fretloom 4.0 Music\n"
            "Exec=\"/home/u/my \\\\\\\\ folder/fl404\" -x %f\n"
            "Icon=/home/u/my \\\\ folder/Data/fl4.svg\nTerminal=false\n"
            "MimeType=application/x-fl4-doc;application/x-fl4-drums;\nNoDisplay=true\n");
}

}  // namespace
}  // namespace fl
