#include "install/desktopfolders.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "docfile/atomicfile.h"

namespace fl {
namespace {

// Plain form without a trailing separator, so that names joined to it stay plain.
std::filesystem::path PlainFolder(const std::filesystem::path& path) {
  std::string text = path.lexically_normal().native();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::filesystem::path AbsoluteVariable(const EnvironmentLookup& environment, const char* name) {
  const std::optional<std::string> value = environment(name);
  if (!value || value->empty() || (*value)[0] != '/') return {};
  return PlainFolder(*value);
}

// The value of XDG_DESKTOP_DIR in a user-dirs.dirs file, or nothing. The file is written for a
// shell to read, but only two forms are allowed in it: "$HOME/..." and an absolute path.
std::optional<std::filesystem::path> DesktopDirOfUserDirs(const std::filesystem::path& file,
                                                          const std::filesystem::path& home) {
  // Read like every file opened by its path: a named pipe or a device in its place gives nothing,
  // without waiting on it.
  std::string bytes;
  if (ReadFileStart(file.string(), 64 * 1024, bytes).Outcome != FileReadResult::Status::Ok) bytes.clear();
  std::optional<std::filesystem::path> found;
  constexpr std::string_view kKey = "XDG_DESKTOP_DIR=";
  std::string_view rest(bytes);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view text = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (!text.starts_with(kKey)) continue;
    text.remove_prefix(kKey.size());
    if (text.size() < 2 || text.front() != '"') continue;
    const std::size_t close = text.find('"', 1);
    if (close == std::string_view::npos) continue;
    std::string_view value = text.substr(1, close - 1);
    if (value.find('\\') != std::string_view::npos) continue;
    if (value == "$HOME" || value == "$HOME/") {
      found = home;
    } else if (value.starts_with("$HOME/")) {
      found = PlainFolder(home / std::string(value.substr(6)));
    } else if (value.starts_with('/')) {
      found = PlainFolder(std::string(value));
    }
  }
  return found;
}

}  // namespace

DesktopFolders DesktopFoldersFrom(const EnvironmentLookup& environment) {
  DesktopFolders folders;
  folders.Home = AbsoluteVariable(environment, "HOME");
  folders.DataHome = AbsoluteVariable(environment, "XDG_DATA_HOME");
  if (folders.DataHome.empty() && !folders.Home.empty()) folders.DataHome = folders.Home / ".local" / "share";
  folders.ConfigHome = AbsoluteVariable(environment, "XDG_CONFIG_HOME");
  if (folders.ConfigHome.empty() && !folders.Home.empty()) folders.ConfigHome = folders.Home / ".config";
  if (!folders.ConfigHome.empty()) {
    if (auto desktop = DesktopDirOfUserDirs(folders.ConfigHome / "user-dirs.dirs", folders.Home))
      folders.Desktop = *desktop;
  }
  if (folders.Desktop.empty() && !folders.Home.empty()) folders.Desktop = folders.Home / "Desktop";
  return folders;
}

DesktopFolders SystemDesktopFolders() {
  return DesktopFoldersFrom([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
}

std::filesystem::path GetSpecialFolderPath(const DesktopFolders& folders, int folderId) {
  switch (folderId) {
    case kDesktopFolderId: return folders.Desktop;
    case kStartMenuFolderId: return folders.DataHome.empty() ? std::filesystem::path() : folders.DataHome / "applications";
    default: return {};
  }
}

}  // namespace fl
