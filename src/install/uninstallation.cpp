#include "install/uninstallation.h"

#include <algorithm>
#include <system_error>

#include "install/installnames.h"
#include "install/toolrunner.h"
#include "platform/settingsstore.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// True when path is area or lies below it; both in plain form.
bool IsAtOrBelow(const fs::path& path, const fs::path& area) {
  if (area.empty()) return false;
  const std::string& p = path.native();
  const std::string& a = area.native();
  if (p == a) return true;
  if (a == "/") return p.size() > 1 && p[0] == '/';
  return p.size() > a.size() && p.compare(0, a.size(), a) == 0 && p[a.size()] == '/';
}

// The path with every link of its folders followed (the entry itself is not followed, so that a
// link is judged, and removed, as a link).
fs::path ResolvedParent(const fs::path& path) {
  std::error_code ec;
  const fs::path parent = fs::weakly_canonical(path.parent_path(), ec);
  if (ec) return {};
  return parent / path.filename();
}

fs::path Canonical(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(path, ec);
  return ec ? fs::path() : resolved;
}

// Where entries of each kind may lie: files only where setup writes them, folders also anywhere
// below the home folder (setup makes the desktop's folders when a new account has none; a folder
// is removed only when it is empty).
struct Areas {
  std::vector<fs::path> Files;
  std::vector<fs::path> Folders;
};

bool Within(const fs::path& resolved, const std::vector<fs::path>& areas, const fs::path& home) {
  if (resolved.empty() || resolved == home) return false;
  return std::any_of(areas.begin(), areas.end(), [&](const fs::path& a) { return IsAtOrBelow(resolved, a); });
}

bool IsFolderEntryAllowed(const fs::path& resolved, const Areas& areas, const fs::path& home) {
  if (resolved.empty() || IsAtOrBelow(home, resolved)) return false;
  return Within(resolved, areas.Folders, home);
}

}  // namespace

bool IsSafeInstallFolder(const fs::path& folder, const DesktopFolders& folders, std::string& why) {
  if (!IsPlainAbsolutePath(folder) || folder == "/") {
    why = "not a plain absolute path";
    return false;
  }
  if (folder.filename() != std::string(kInstallFolderName)) {
    why = "setup names its folder \"" + std::string(kInstallFolderName) + "\"";
    return false;
  }
  if (folders.Home.empty()) {
    why = "the home folder is not known";
    return false;
  }
  const fs::path resolved = Canonical(folder);
  for (const fs::path& kept : {folders.Home, folders.DataHome, folders.ConfigHome, folders.Desktop}) {
    if (kept.empty()) continue;
    const fs::path keptResolved = Canonical(kept);
    if (IsAtOrBelow(kept, folder) || IsAtOrBelow(keptResolved, resolved) || IsAtOrBelow(kept, resolved)) {
      why = "it holds " + kept.string();
      return false;
    }
  }
  if (resolved.empty() || resolved == "/") {
    why = "its real place is not known";
    return false;
  }
  return true;
}

UninstallReport RunUninstall(SettingsStore& settings, const DesktopFolders& folders, ToolRunner* tools,
                             const CryptoService& crypto) {
  UninstallReport report;
  const std::string recorded =
      settings.get(kInstallSettingApplication, kInstallSettingSection, kInstallSettingKey, "");
  if (recorded.empty()) {
    report.Reason = "no install folder is recorded";
    return report;
  }
  const fs::path folder = recorded;
  report.InstallFolder = folder;
  std::string why;
  if (!IsSafeInstallFolder(folder, folders, why)) {
    report.What = UninstallReport::Outcome::Refused;
    report.Reason = why;
    return report;
  }
  const fs::path manifestFile = folder / std::string(kManifestFileName);
  std::string text, reason;
  if (!ReadInstallFile(manifestFile, text, reason)) {
    report.Reason = "the install folder holds no record of what setup installed";
    return report;
  }
  std::optional<InstallManifest> manifest = InstallManifest::FromText(text);
  if (!manifest || manifest->InstallFolder() != folder) {
    report.What = UninstallReport::Outcome::Refused;
    report.Reason = "the record of what setup installed is damaged";
    return report;
  }
  report.What = UninstallReport::Outcome::Removed;

  const fs::path home = Canonical(folders.Home);
  Areas areas;
  for (const fs::path& area : {folder, folders.DataHome, folders.Desktop}) {
    if (!area.empty()) areas.Files.push_back(Canonical(area));
  }
  // The menu group's merge file is the one file setup writes among the user's settings.
  if (!folders.ConfigHome.empty()) areas.Files.push_back(Canonical(folders.ConfigHome / "menus" / "applications-merged"));
  areas.Folders = areas.Files;
  areas.Folders.push_back(home);

  std::vector<ManifestEntry> remaining;
  bool caches = false;
  const std::vector<ManifestEntry>& entries = manifest->Entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->What != ManifestEntry::Kind::File) continue;
    const fs::path resolved = ResolvedParent(it->Path);
    if (!Within(resolved, areas.Files, home)) {
      report.Failures.push_back({it->Path, "setup never writes there"});
      continue;
    }
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(it->Path, ec);
    if (ec || !fs::exists(st)) continue;  // gone already
    std::string bytes, readReason;
    if (!fs::is_regular_file(st) || !ReadInstallFile(it->Path, bytes, readReason) ||
        ContentDigest(crypto, bytes) != it->Digest) {
      report.Changed.push_back(it->Path);
      continue;
    }
    if (!fs::remove(it->Path, ec) || ec) {
      report.Failures.push_back({it->Path, ec ? ec.message() : "it could not be removed"});
      remaining.push_back(*it);
      continue;
    }
    const fs::path& p = it->Path;
    if (IsAtOrBelow(p, folders.DataHome / "mime") || IsAtOrBelow(p, folders.DataHome / "applications")) caches = true;
  }

  // The caches are rebuilt while the (now empty) packages folder is still there: the MIME tool
  // rebuilds nothing for a folder without one, and the removed types would stay in its caches.
  if (caches && tools != nullptr) {
    tools->Run("update-mime-database", {(folders.DataHome / "mime").string()});
    tools->Run("update-desktop-database", {(folders.DataHome / "applications").string()});
  }

  const bool finished = remaining.empty();
  if (finished) {
    std::error_code ec;
    fs::remove(manifestFile, ec);
  }
  std::vector<fs::path> kept;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->What != ManifestEntry::Kind::Folder) continue;
    if (!IsFolderEntryAllowed(ResolvedParent(it->Path), areas, home)) {
      report.Failures.push_back({it->Path, "setup never makes a folder there"});
      continue;
    }
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(it->Path, ec);
    if (ec || !fs::is_directory(st)) continue;  // gone already, or not the folder setup made
    if (fs::remove(it->Path, ec) && !ec) continue;
    kept.push_back(it->Path);
    if (!finished) remaining.push_back(*it);
  }
  // Only the topmost of the install tree's folders that stay is named: the others lie inside it.
  // The desktop's own folders that setup made on a new account stay for the desktop's caches and
  // other programs' files, which is no news to the user.
  for (const fs::path& k : kept) {
    const bool inner = std::any_of(kept.begin(), kept.end(), [&](const fs::path& o) { return o != k && IsAtOrBelow(k, o); });
    if (!inner && IsAtOrBelow(k, folder)) report.KeptFolders.push_back(k);
  }
  std::sort(report.KeptFolders.begin(), report.KeptFolders.end());

  if (finished) {
    // A later installation elsewhere owns the setting once it names another folder.
    if (settings.get(kInstallSettingApplication, kInstallSettingSection, kInstallSettingKey, "") == recorded)
      settings.remove(kInstallSettingApplication, kInstallSettingSection, kInstallSettingKey);
  } else {
    std::reverse(remaining.begin(), remaining.end());
    InstallManifest rest(folder);
    rest.Keep(std::move(remaining));
    InstallManifest scratch;
    InstallWriter writer(scratch, crypto);
    if (!writer.WriteUnrecorded(manifestFile, rest.ToText()))
      report.Failures.push_back({manifestFile, "the record of what is left could not be saved"});
  }
  return report;
}

std::string UninstallClosingText(const UninstallReport& report) {
  constexpr std::size_t kListed = 8;
  auto list = [&](std::string& text, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size() && i < kListed; ++i) text += "\n" + lines[i];
    if (lines.size() > kListed) text += "\n(and " + std::to_string(lines.size() - kListed) + " more)";
  };
  switch (report.What) {
    case UninstallReport::Outcome::NothingFound:
      return "Fretloom 4.0.4 was not found (" + report.Reason + "). Nothing was removed.";
    case UninstallReport::Outcome::Refused:
      return "The recorded install folder " + report.InstallFolder.string() + " was left alone (" + report.Reason +
             "). Nothing was removed.";
    case UninstallReport::Outcome::Removed: break;
  }
  std::string text = "Uninstall Complete.";
  std::vector<std::string> keptLines;
  for (const fs::path& p : report.KeptFolders) keptLines.push_back(p.string());
  for (const fs::path& p : report.Changed) keptLines.push_back(p.string());
  if (!keptLines.empty()) {
    text += "\n\nThese were kept, because they hold files that setup did not install or were changed since:";
    list(text, keptLines);
  }
  if (!report.Failures.empty()) {
    std::vector<std::string> failed;
    for (const InstallFailure& f : report.Failures) failed.push_back(f.Path.string() + ": " + f.Reason);
    text += "\n\nThese could not be removed:";
    list(text, failed);
  }
  return text;
}

}  // namespace fl
