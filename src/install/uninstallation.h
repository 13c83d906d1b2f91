#pragma once
// The uninstaller's work: it finds the install folder through the per-user setting, reads the
// manifest that setup left there, and removes what the manifest lists and nothing else. Only what
// setup writes is taken, however the manifest was edited: the files below the install folder, and
// elsewhere the launchers, file types and menu files by their own names in their own folders (the
// desktop only inside the home folder); folders only those setup makes, and only when empty. A
// file is judged by its digest on a descriptor that follows no link, and removed by its name in the
// folder that was opened, each folder on the way opened without following a link. A file whose
// content changed since setup wrote it, a link in the place of a file or folder of setup's, and a
// folder that holds other files stay where they are; the report names them, and every entry of
// the manifest that lies elsewhere.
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
// folder above it, nor one of the desktop's folders or a folder above one (links followed too),
// and which is itself no link.
bool IsSafeInstallFolder(const std::filesystem::path& folder, const DesktopFolders& folders, std::string& why);

// The removal. When something of setup's could not be removed, the manifest is kept with just
// that, and the setting with it, so that a second run can finish; otherwise both go.
UninstallReport RunUninstall(SettingsStore& settings, const DesktopFolders& folders, ToolRunner* tools,
                             const CryptoService& crypto);

// The uninstaller's closing message for a report.
std::string UninstallClosingText(const UninstallReport& report);

}  // namespace fl
