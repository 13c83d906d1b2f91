/*
 * Writes the installer's launcher and menu-group files through an InstallWriter, which does each
 * write and records each failure. The program's launcher and the uninstaller's launcher share
 * WriteShortcut and differ only in file name, display name and target. The menu group is two
 * files: a directory entry that names the group, and a merge menu that lists the two launchers by
 * their desktop ids. CreateMenuGroup writes what it can and returns false if any part failed.
 */
#include "install/shortcuts.h"

#include <string>
#include <system_error>

#include "install/desktopentry.h"
#include "install/installnames.h"
#include "install/installwriter.h"

namespace fl {
namespace {

bool WriteShortcut(const std::filesystem::path& folder, std::string_view fileName, std::string_view name,
                   const std::filesystem::path& target, const ShortcutTargets& targets, InstallWriter& writer) {
  const std::filesystem::path file = folder / std::string(fileName);
  std::error_code ec;
  // A folder that is missing or cannot be checked is recorded as a failure, and nothing is
  // written.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
    writer.Fail(file, "its folder is missing");
    return false;
  }
  DesktopEntry entry;
  entry.Name = std::string(name);
  // The command is the target's path alone, with no arguments.
  entry.Command.push_back(target.string());
  entry.Icon = targets.Icon.string();
  entry.WorkingFolder = targets.InstallFolder.string();
  entry.Categories = "AudioVideo;Audio;";
  return writer.WriteFile(file, DesktopEntryText(entry), /*executable=*/true);
}

// The desktop's id of a launcher in the menu folder: its path below the applications folder, with
// '-' for '/'.
std::string MenuEntryId(std::string_view fileName) {
  // For example, a fileName of x.desktop gives the menu folder's name, a hyphen, and then
  // x.desktop.
  return std::string(kMenuFolderName) + "-" + std::string(fileName);
}

}  // namespace

std::string MenuGroupDirectoryText(const std::filesystem::path& icon) {
  std::string text = "[Desktop Entry]\nType=Directory\nVersion=1.0\n";
  text += "Name=" + EscapeDesktopString(kMenuGroupName) + "\n";
  // An empty icon path leaves the Icon key out.
  if (!icon.empty()) text += "Icon=" + EscapeDesktopString(icon.string()) + "\n";
  return text;
}

std::string MenuGroupMenuText() {
  return "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
         "<Menu>\n"
         "  <Name>Applications</Name>\n"
         "  <Menu>\n"
         "    <Name>" + EscapeXml(kMenuGroupName) + "</Name>\n"
         "    <Directory>" + EscapeXml(kMenuDirectoryFileName) + "</Directory>\n"
         "    <Include>\n"
         "      <Filename>" + EscapeXml(MenuEntryId(kProgramShortcutFileName)) + "</Filename>\n"
         "      <Filename>" + EscapeXml(MenuEntryId(kUninstallShortcutFileName)) + "</Filename>\n"
         "    </Include>\n"
         "  </Menu>\n"
         "</Menu>\n";
}

bool CreateMenuGroup(const DesktopFolders& folders, const ShortcutTargets& targets, InstallWriter& writer) {
  bool written = true;
  // A missing DataHome is recorded but does not stop the merge file from being tried.
  if (folders.DataHome.empty()) {
    writer.Fail(kMenuDirectoryFileName, "the user's data folder is not known");
    written = false;
  } else {
    const std::filesystem::path directories = folders.DataHome / "desktop-directories";
    written &= writer.MakeFolders(directories) &&
               writer.WriteFile(directories / std::string(kMenuDirectoryFileName), MenuGroupDirectoryText(targets.Icon));
  }
  if (folders.ConfigHome.empty()) {
    writer.Fail(kMenuMergeFileName, "the user's config folder is not known");
    return false;
  }
  const std::filesystem::path merged = folders.ConfigHome / "menus" / "applications-merged";
  // written comes last so that the merge file is still written when the directory file failed; a
  // failed MakeFolders skips its WriteFile.
  return writer.MakeFolders(merged) && writer.WriteFile(merged / std::string(kMenuMergeFileName), MenuGroupMenuText()) &&
         written;
}

bool CreateProgramShortcut(const std::filesystem::path& folder, const ShortcutTargets& targets, InstallWriter& writer) {
  return WriteShortcut(folder, kProgramShortcutFileName, kProgramShortcutName, targets.Program, targets, writer);
}

bool CreateUninstallShortcut(const std::filesystem::path& folder, const ShortcutTargets& targets, InstallWriter& writer) {
  return WriteShortcut(folder, kUninstallShortcutFileName, kUninstallShortcutName, targets.Uninstaller, targets, writer);
}

}  // namespace fl
