#pragma once
// The user's folders that the desktop reads: where menu entries, file types, icons and desktop
// launchers live. They follow the XDG base-directory rules, so a test (or a user) can point them
// anywhere through the environment.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace fl {

struct DesktopFolders {
  std::filesystem::path Home;
  std::filesystem::path DataHome;    // $XDG_DATA_HOME, else ~/.local/share
  std::filesystem::path ConfigHome;  // $XDG_CONFIG_HOME, else ~/.config
  std::filesystem::path Desktop;     // XDG_DESKTOP_DIR of user-dirs.dirs, else ~/Desktop
};

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The folders as the environment gives them. A relative or empty XDG variable is invalid by the
// rules and is ignored. The desktop folder comes from $XDG_CONFIG_HOME/user-dirs.dirs, whose lines
// read XDG_DESKTOP_DIR="$HOME/Desktop" or name an absolute path.
DesktopFolders DesktopFoldersFrom(const EnvironmentLookup& environment);
// The same on the running process's environment.
DesktopFolders SystemDesktopFolders();

// The desktop's special folders by the numbers the installer has always used for them.
inline constexpr int kDesktopFolderId = 0;
inline constexpr int kStartMenuFolderId = 11;

// The folder of an id: the desktop folder, or the folder of the user's menu entries (the
// applications folder of DataHome); the empty path for any other id or a folder not known.
std::filesystem::path GetSpecialFolderPath(const DesktopFolders& folders, int folderId);

}  // namespace fl
