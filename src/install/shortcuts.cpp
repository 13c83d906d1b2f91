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
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
    writer.Fail(file, "its folder is missing");
    return false;
  }
  DesktopEntry entry;
  entry.Name = std::string(name);
  entry.Command.push_back(target.string());
  entry.Icon = targets.Icon.string();
  entry.WorkingFolder = targets.InstallFolder.string();
  entry.Categories = "AudioVideo;Audio;";
  return writer.WriteFile(file, DesktopEntryText(entry), /*executable=*/true);
}

}  // namespace

bool CreateProgramShortcut(const std::filesystem::path& folder, const ShortcutTargets& targets, InstallWriter& writer) {
  return WriteShortcut(folder, kProgramShortcutFileName, kProgramShortcutName, targets.Program, targets, writer);
}

bool CreateUninstallShortcut(const std::filesystem::path& folder, const ShortcutTargets& targets, InstallWriter& writer) {
  return WriteShortcut(folder, kUninstallShortcutFileName, kUninstallShortcutName, targets.Uninstaller, targets, writer);
}

}  // namespace fl
