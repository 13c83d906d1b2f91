#pragma once
// The uninstaller's work: it finds the install folder through the per-user setting, reads the
// manifest that setup left there, and removes what the manifest lists and nothing else. A file
// whose content changed since setup wrote it, and a folder that holds other files, stay where
// they are; the report names them.
#include <filesystem>
#include <string>
#include <vector>

#include "install/desktopfolders.h"
#include "install/installwriter.h"

namespace fl {

class CryptoService;
class SettingsStore;
class ToolRunner;

struct UninstallReport {
  enum class Outcome {
    Removed,       // the manifest was worked through (see the lists for what stayed)
    NothingFound,  // no setting, or no manifest in the folder it names
    Refused,       // the setting names a folder that setup never makes
  };
  Outcome What = Outcome::NothingFound;
  std::filesystem::path InstallFolder;
  std::string Reason;                          // NothingFound, Refused: why
  std::vector<std::filesystem::path> Changed;  // files of setup's that were changed since: kept
  std::vector<std::filesystem::path> KeptFolders;  // the topmost folders of the install tree that stay
  std::vector<InstallFailure> Failures;        // what could not be removed, and why
};

// Whether the folder that the setting names may be worked on: an absolute path in plain form whose
// last name is the install folder's own, which is neither the root nor the home folder nor any
// folder above it, nor one of the desktop's folders or a folder above one (links followed too).
bool IsSafeInstallFolder(const std::filesystem::path& folder, const DesktopFolders& folders, std::string& why);

// The removal. When something of setup's could not be removed, the manifest is kept with just
// that, and the setting with it, so that a second run can finish; otherwise both go.
UninstallReport RunUninstall(SettingsStore& settings, const DesktopFolders& folders, ToolRunner* tools,
                             const CryptoService& crypto);

// The uninstaller's closing message for a report.
std::string UninstallClosingText(const UninstallReport& report);

}  // namespace fl
