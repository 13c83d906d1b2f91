#pragma once
// The names that setup writes and uninstall looks for. Both programs take them from here, so that
// the uninstaller finds exactly what the installer made.
#include <string_view>

namespace fl {

// The folder made inside the folder the user picks; it holds the program, its Data folder and the
// sample folders.
inline constexpr std::string_view kInstallFolderName = "Fretloom 4.0.4";

// The per-user setting that records the install folder; uninstall finds the installation by it.
inline constexpr std::string_view kInstallSettingApplication = "FL4";
inline constexpr std::string_view kInstallSettingSection = "INSTALLATION";
inline constexpr std::string_view kInstallSettingKey = "DIRECTORY";

// The installation medium: the folder beside setup that holds every file to be installed.
inline constexpr std::string_view kMediumFolderName = "Include";

// Files of the install folder.
inline constexpr std::string_view kProgramFileName = "fl404";
inline constexpr std::string_view kUninstallerFileName = "uninstall";
inline constexpr std::string_view kIconFileName = "fl4.svg";  // in the medium's root and in Data
// The record of every file and folder setup made, which the uninstaller works from.
inline constexpr std::string_view kManifestFileName = "install.manifest";

// Desktop entries. The program's shortcut has one file name wherever it is made (the desktop and
// the menu folder); the menu folder lies in the applications folder, so the menu sees its entries
// as "fretloom-fretloom-4.0.4.desktop" and "fretloom-uninstall.desktop".
inline constexpr std::string_view kProgramShortcutFileName = "fretloom-4.0.4.desktop";
inline constexpr std::string_view kUninstallShortcutFileName = "uninstall.desktop";
inline constexpr std::string_view kMenuFolderName = "fretloom";
inline constexpr std::string_view kProgramShortcutName = "Fretloom 4.0.4";
inline constexpr std::string_view kUninstallShortcutName = "Uninstall Fretloom 4.0.4";

// The menu group that holds the two launchers of the menu folder: its directory entry (in the data
// folder's desktop-directories) and the menu file that the desktop merges into its applications
// menu (in the config folder's menus/applications-merged).
inline constexpr std::string_view kMenuGroupName = "Fretloom";
inline constexpr std::string_view kMenuDirectoryFileName = "fretloom-fretloom.directory";
inline constexpr std::string_view kMenuMergeFileName = "fretloom-fretloom.menu";

}  // namespace fl
