#pragma once
// The program's launchers: a desktop entry for fl404 (on the desktop and in the menu folder) and
// one for the uninstaller (in the menu folder). Both start their program in the install folder
// and show the program's icon.
#include <filesystem>
#include <string>

#include "install/desktopfolders.h"

namespace fl {

class InstallWriter;

struct ShortcutTargets {
  std::filesystem::path InstallFolder;  // the working folder of both
  std::filesystem::path Program;        // fl404
  std::filesystem::path Uninstaller;    // uninstall
  std::filesystem::path Icon;           // the program's icon
};

// Writes folder/fretloom-4.0.4.desktop, replacing one that is there. The folder is not created:
// it must exist. Launchers are made executable, as desktops want of a launcher on the desktop.
bool CreateProgramShortcut(const std::filesystem::path& folder, const ShortcutTargets& targets, InstallWriter& writer);
// Writes folder/uninstall.desktop in the same way.
bool CreateUninstallShortcut(const std::filesystem::path& folder, const ShortcutTargets& targets, InstallWriter& writer);

// The menu group "Fretloom" holding the program's and the uninstaller's launchers of the menu
// folder: DataHome/desktop-directories/fretloom-fretloom.directory names the group and gives its
// icon; ConfigHome/menus/applications-merged/fretloom-fretloom.menu puts the two launchers in it.
// The folders are made as needed; every folder and file made is recorded.
bool CreateMenuGroup(const DesktopFolders& folders, const ShortcutTargets& targets, InstallWriter& writer);

// The two files' texts.
std::string MenuGroupDirectoryText(const std::filesystem::path& icon);
std::string MenuGroupMenuText();

}  // namespace fl
