#include "install/installation.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "common/windows1252.h"
#include "install/associations.h"
#include "install/desktopentry.h"
#include "install/installnames.h"
#include "install/shortcuts.h"
#include "install/toolrunner.h"
#include "platform/cryptoservice.h"
#include "platform/settingsstore.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// The folders of the install tree, made one by one below the install folder; each needs the one
// before it, and the install folder needs the chosen folder to exist.
constexpr std::string_view kInstallTree[] = {
    "Data",
    "Data/Help",
    "Data/Languages",
    "Data/My Guitar Lessons",
    "Data/My Guitar Lessons/Novice",
    "Data/My Guitar Lessons/Easy",
    "Data/My Guitar Lessons/Intermediate",
    "Data/My Guitar Lessons/Difficult",
    "Data/My Guitar Lessons/Expert",
    "Sample Music",
    "Sample Drumbeats",
    "Sample Metronome Beats",
};

constexpr std::string_view kSampleFolders[] = {"Sample Music", "Sample Drumbeats", "Sample Metronome Beats"};

std::vector<fs::path> SortedChildren(const fs::path& folder) {
  std::vector<fs::path> children;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) children.push_back(it->path());
  std::sort(children.begin(), children.end());
  return children;
}

// Copies the folders and files below from into to (which must exist). Names in skip, at the top
// level only, are left for a step of their own. A linked folder is followed, unless it leads back to
// a folder being copied, which would never end.
void CopyTree(const fs::path& from, const fs::path& to, InstallWriter& writer, const std::set<std::string>& skip = {},
              std::vector<fs::path> above = {}) {
  std::error_code ec;
  if (!fs::is_directory(from, ec)) {
    writer.Fail(to, "its source " + from.string() + " is missing");
    return;
  }
  const fs::path real = fs::canonical(from, ec);
  if (ec || std::find(above.begin(), above.end(), real) != above.end()) {
    writer.Fail(to, "its source " + from.string() + " leads back to a folder above it");
    return;
  }
  above.push_back(real);
  for (const fs::path& child : SortedChildren(from)) {
    const std::string name = child.filename().string();
    if (skip.count(name) != 0) continue;
    const fs::path target = to / name;
    if (fs::is_directory(child, ec)) {
      if (writer.MakeFolder(target)) CopyTree(child, target, writer, {}, above);
    } else if (fs::is_regular_file(child, ec)) {
      writer.CopyFile(child, target);
    }
  }
}

bool SaveManifest(const fs::path& installFolder, InstallWriter& writer) {
  return writer.WriteUnrecorded(installFolder / std::string(kManifestFileName), writer.Manifest().ToText());
}

}  // namespace

std::string DesktopFolderProblem(std::string_view folder) {
  if (folder.find('%') != std::string_view::npos)
    return "the desktop cannot start a program from a folder whose path holds \"%\": choose another folder";
  if (!IsValidUtf8(folder)) return "the folder's name is not UTF-8 text, which the desktop's files must be: choose another folder";
  if (!FitsDesktopEntry(folder)) return "the folder's name holds a control character: choose another folder";
  return {};
}

std::string InstallFolderOf(std::string_view parent) {
  std::string folder(parent);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder != "/") folder += '/';
  folder += kInstallFolderName;
  return folder;
}

InstallReport RunInstallation(std::string& InstallDir, const InstallOptions& options,
                              const InstallEnvironment& environment,
                              const std::function<void(const std::string&)>& status) {
  status("Creating Program Directories...");
  // An empty choice is no folder at all; it must not become the root's "/Fretloom 4.0.4".
  const bool chosenAbsolute = !InstallDir.empty() && InstallDir.front() == '/';
  InstallDir = InstallFolderOf(InstallDir);
  const fs::path folder = InstallDir;
  InstallReport report;
  report.InstallFolder = folder;
  std::error_code ec;
  if (!chosenAbsolute || !IsPlainAbsolutePath(folder)) {
    report.Failures.push_back({folder, "not a folder name the desktop's files can hold"});
    return report;
  }
  if (std::string problem = DesktopFolderProblem(InstallDir); !problem.empty()) {
    report.Failures.push_back({folder, std::move(problem)});
    return report;
  }
  if (!fs::is_directory(environment.Medium, ec)) {
    report.Failures.push_back({environment.Medium, "the installation files are missing"});
    return report;
  }

  // An earlier installation into the same folder keeps its record, so that the uninstaller also
  // removes what only that one made.
  InstallManifest manifest(folder);
  {
    std::string text, reason;
    if (ReadInstallFile(folder / std::string(kManifestFileName), text, reason)) {
      if (auto earlier = InstallManifest::FromText(text); earlier && earlier->InstallFolder() == folder)
        manifest = std::move(*earlier);
    }
  }
  InstallWriter writer(manifest, environment.Crypto != nullptr ? *environment.Crypto : SystemCryptoService());

  const fs::path medium = environment.Medium;
  const fs::path data = folder / "Data";
  const DesktopFolders& desktop = environment.Folders;

  // A failure that came back at every step (the manifest that cannot be saved) is told once.
  auto told = [&] {
    for (const InstallFailure& failure : writer.Failures()) {
      if (std::find(report.Failures.begin(), report.Failures.end(), failure) == report.Failures.end())
        report.Failures.push_back(failure);
    }
    return report;
  };

  const bool made = writer.MakeFolder(folder);
  if (made) {
    for (std::string_view sub : kInstallTree) writer.MakeFolder(folder / std::string(sub));
  }
  // Everything setup writes, also the launchers and file types outside the install folder, must be
  // on the record that the uninstaller works from: without the folder or its record nothing more
  // is written anywhere, nor the setting that would point the uninstaller at it.
  if (!SaveManifest(folder, writer) || !made) return told();

  // Two files of the Data folder are the user's once the program runs: the rhythm library the
  // user adds patterns to, and the language the user chose. Setup writes them only where they are
  // not there yet, so that installing again keeps them.
  const auto present = [](const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
  };
  status("Installing Resource Files...");
  std::set<std::string> ownSteps = {"Languages", "Help", "CurrentLanguage.txt"};
  if (present(data / "Rhythms.txt")) ownSteps.insert("Rhythms.txt");
  CopyTree(medium / "Data", data, writer, ownSteps);
  SaveManifest(folder, writer);

  status("Installing Language...");
  CopyTree(medium / "Data" / "Languages", data / "Languages", writer);
  if (!present(data / "CurrentLanguage.txt"))
    writer.CopyFile(medium / "Data" / "Languages" / "English.txt", data / "CurrentLanguage.txt");
  SaveManifest(folder, writer);

  status("Installing Program File...");
  const fs::path program = folder / std::string(kProgramFileName);
  writer.CopyFile(medium / std::string(kProgramFileName), program, /*executable=*/true);
  SaveManifest(folder, writer);

  status("Installing Sample Files...");
  for (std::string_view sample : kSampleFolders) {
    if (fs::is_directory(medium / std::string(sample), ec)) CopyTree(medium / std::string(sample), folder / std::string(sample), writer);
  }
  SaveManifest(folder, writer);

  status("Installing Help...");
  if (fs::is_directory(medium / "Data" / "Help", ec)) CopyTree(medium / "Data" / "Help", data / "Help", writer);
  SaveManifest(folder, writer);

  status("Creating File Association...");
  const fs::path icon = data / std::string(kIconFileName);
  writer.CopyFile(medium / std::string(kIconFileName), icon);
  for (std::size_t i = 0; i < std::size(kDocumentTypes); ++i) {
    if (i == 0 && !options.AssociateFlm) continue;
    if (i == 1 && !options.AssociateFl4) continue;
    AssociationRequest request;
    request.Extension = std::string(kDocumentTypes[i].Extension);
    request.ProgId = std::string(kDocumentTypes[i].ProgId);
    request.Description = std::string(kDocumentTypes[i].Description);
    request.AppPath = program.string();
    request.WriteIcon = true;
    request.IconPath = icon.string();
    request.ShowErrors = false;
    if (!AssociateFileType(request, desktop, writer, nullptr))
      writer.Fail(desktop.DataHome / "mime" / "packages", "the " + request.Description + " type was not made");
  }
  // The desktop reads file types and their handlers from caches; where their tools are missing it
  // rebuilds them itself later.
  if (environment.Tools != nullptr && !desktop.DataHome.empty()) {
    environment.Tools->Run("update-mime-database", {(desktop.DataHome / "mime").string()});
    environment.Tools->Run("update-desktop-database", {(desktop.DataHome / "applications").string()});
  }
  SaveManifest(folder, writer);

  status("Creating Shortcut(s)...");
  ShortcutTargets targets{folder, program, folder / std::string(kUninstallerFileName), icon};
  if (options.DesktopShortcut) CreateProgramShortcut(GetSpecialFolderPath(desktop, kDesktopFolderId), targets, writer);
  const fs::path startMenu = GetSpecialFolderPath(desktop, kStartMenuFolderId);
  const fs::path menuFolder = startMenu.empty() ? fs::path() : startMenu / std::string(kMenuFolderName);
  if (menuFolder.empty()) {
    writer.Fail(kMenuFolderName, "the user's menu folder is not known");
  } else if (writer.MakeFolders(menuFolder)) {
    CreateProgramShortcut(menuFolder, targets, writer);
    CreateUninstallShortcut(menuFolder, targets, writer);
    CreateMenuGroup(desktop, targets, writer);
  }
  SaveManifest(folder, writer);

  if (environment.Settings != nullptr)
    environment.Settings->set(kInstallSettingApplication, kInstallSettingSection, kInstallSettingKey, InstallDir);
  writer.CopyFile(medium / std::string(kUninstallerFileName), folder / std::string(kUninstallerFileName),
                  /*executable=*/true);
  SaveManifest(folder, writer);
  return told();
}

}  // namespace fl
