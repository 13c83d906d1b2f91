#include "install/uninstallation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "install/associations.h"
#include "install/installation.h"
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

fs::path Canonical(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(path, ec);
  return ec ? fs::path() : resolved;
}

// The names of path below area (both plain), or nothing when it does not lie at or below it.
std::optional<std::vector<std::string>> NamesBelow(const fs::path& path, const fs::path& area) {
  if (!IsAtOrBelow(path, area)) return std::nullopt;
  std::vector<std::string> names;
  for (const fs::path& part : path.lexically_relative(area)) {
    if (part != ".") names.push_back(part.string());
  }
  return names;
}

// Where an entry of the manifest lies, as the uninstaller reaches it: a folder opened by its name
// as the user's environment or setting gives it (links on the way there are the user's own), then
// the folders below it one by one without following a link, and the entry's own name in the last.
struct Place {
  fs::path Root;
  std::vector<std::string> Below;
  std::string Name;
};

// The places setup writes to and makes folders in, for this user's folders and this install folder.
struct SetupPlaces {
  fs::path InstallFolder;
  fs::path Home, DataHome, ConfigHome;
  fs::path Desktop;       // empty when the desktop folder lies outside the home folder
  fs::path FarDesktop;    // the desktop folder then
  // The folders below the data and config folders that setup writes files into, and their names.
  struct FilesIn {
    std::vector<std::string> Folder;
    std::vector<std::string> Names;
  };
  std::vector<FilesIn> DataFiles, ConfigFiles;
};

SetupPlaces PlacesOf(const fs::path& installFolder, const DesktopFolders& folders) {
  SetupPlaces s;
  s.InstallFolder = installFolder;
  s.Home = folders.Home;
  s.DataHome = folders.DataHome;
  s.ConfigHome = folders.ConfigHome;
  // The desktop folder comes from a file the user (or any program of the user's) may edit; only
  // a desktop inside the home folder is one setup's launcher is taken from.
  if (IsAtOrBelow(folders.Desktop, folders.Home)) s.Desktop = folders.Desktop;
  else s.FarDesktop = folders.Desktop;
  SetupPlaces::FilesIn handlers{{"applications"}, {}}, packages{{"mime", "packages"}, {}},
      icons{{"icons", "hicolor", "scalable", "mimetypes"}, {}};
  for (const DocumentType& type : kDocumentTypes) {
    const std::string base = FileBaseOfProgId(type.ProgId);
    std::string icon = MimeTypeOfProgId(type.ProgId);
    std::replace(icon.begin(), icon.end(), '/', '-');
    handlers.Names.push_back(base + ".desktop");
    packages.Names.push_back(base + ".xml");
    icons.Names.push_back(icon + ".svg");
  }
  s.DataFiles = {handlers, packages, icons,
                 {{"applications", std::string(kMenuFolderName)},
                  {std::string(kProgramShortcutFileName), std::string(kUninstallShortcutFileName)}},
                 {{"desktop-directories"}, {std::string(kMenuDirectoryFileName)}}};
  s.ConfigFiles = {{{"menus", "applications-merged"}, {std::string(kMenuMergeFileName)}}};
  return s;
}

Place InInstallFolder(const SetupPlaces& s, std::vector<std::string> below) {
  Place p{s.InstallFolder.parent_path(), {s.InstallFolder.filename().string()}, {}};
  p.Name = below.back();
  below.pop_back();
  p.Below.insert(p.Below.end(), below.begin(), below.end());
  return p;
}

// The place of a file the manifest names, when it is one that setup writes: any file below the
// install folder, and elsewhere only the launchers, file types and menu files by their own names in
// their own folders. Otherwise nothing, and why.
std::optional<Place> FilePlace(const fs::path& path, const SetupPlaces& s, std::string& why) {
  if (auto below = NamesBelow(path, s.InstallFolder); below && !below->empty()) return InInstallFolder(s, *below);
  const fs::path folder = path.parent_path();
  const std::string name = path.filename().string();
  if (!s.Desktop.empty() && folder == s.Desktop && name == kProgramShortcutFileName) return Place{s.Desktop, {}, name};
  const auto among = [&](const fs::path& root, const std::vector<SetupPlaces::FilesIn>& places) -> std::optional<Place> {
    if (root.empty()) return std::nullopt;
    const auto below = NamesBelow(folder, root);
    if (!below) return std::nullopt;
    for (const SetupPlaces::FilesIn& in : places) {
      if (*below == in.Folder && std::find(in.Names.begin(), in.Names.end(), name) != in.Names.end())
        return Place{root, in.Folder, name};
    }
    return std::nullopt;
  };
  if (auto place = among(s.DataHome, s.DataFiles)) return place;
  if (auto place = among(s.ConfigHome, s.ConfigFiles)) return place;
  why = !s.FarDesktop.empty() && folder == s.FarDesktop ? "the desktop folder lies outside the home folder"
                                                         : "setup never writes there";
  return std::nullopt;
}

// The place of a folder the manifest names, when it is one that setup makes: the install folder and
// the folders in it, the folders on the way to the files setup writes elsewhere, and the data and
// config folders themselves with their parents inside the home folder (a new account may have none).
std::optional<Place> FolderPlace(const fs::path& path, const SetupPlaces& s) {
  if (auto below = NamesBelow(path, s.InstallFolder)) {
    if (below->empty()) return Place{s.InstallFolder.parent_path(), {}, s.InstallFolder.filename().string()};
    return InInstallFolder(s, *below);
  }
  const auto among = [&](const fs::path& root, const std::vector<SetupPlaces::FilesIn>& places) -> std::optional<Place> {
    if (root.empty()) return std::nullopt;
    if (auto below = NamesBelow(path, root); below && !below->empty()) {
      for (const SetupPlaces::FilesIn& in : places) {
        if (below->size() <= in.Folder.size() && std::equal(below->begin(), below->end(), in.Folder.begin())) {
          Place p{root, *below, below->back()};
          p.Below.pop_back();
          return p;
        }
      }
      return std::nullopt;
    }
    // The root itself, and the folders between it and the home folder.
    if (!IsAtOrBelow(root, path)) return std::nullopt;
    if (IsAtOrBelow(path, s.Home) && path != s.Home) {
      std::vector<std::string> below = *NamesBelow(path, s.Home);
      Place p{s.Home, below, below.back()};
      p.Below.pop_back();
      return p;
    }
    if (path == root) return Place{root.parent_path(), {}, root.filename().string()};
    return std::nullopt;
  };
  if (auto place = among(s.DataHome, s.DataFiles)) return place;
  return among(s.ConfigHome, s.ConfigFiles);
}

// An open folder, closed when it goes.
class OpenFolder {
 public:
  explicit OpenFolder(int fd) : fd_(fd) {}
  ~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opens the folder that holds a place's entry; -1 with errno set when it cannot (ENOENT: gone;
// ELOOP or ENOTDIR: a link or a file stands where setup made a folder).
int OpenHolder(const Place& place) {
  int fd = ::open(place.Root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (const std::string& name : place.Below) {
    if (fd < 0) return -1;
    const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int error = errno;
    ::close(fd);
    fd = next;
    errno = error;
  }
  return fd;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The whole content of an open regular file, at most max bytes.
bool ReadOpenFile(int fd, std::size_t max, std::string& bytes) {
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    if (bytes.size() + static_cast<std::size_t>(n) > max) return false;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

constexpr std::size_t kLargestSetupFile = std::size_t{256} << 20;

enum class Fate { Gone, Removed, Kept, Failed };

// Removes the file at a place when it is still the regular file setup wrote there, judged by its
// digest on a descriptor opened without following a link, and removed by its name in the very
// folder that was opened. Kept: a link, something else, or other content stands there now.
Fate RemoveSetupFile(const Place& place, const std::string& digest, const CryptoService& crypto, std::string& why) {
  const OpenFolder holder(OpenHolder(place));
  if (holder.get() < 0) {
    if (errno == ENOENT) return Fate::Gone;
    if (errno == ELOOP || errno == ENOTDIR) return Fate::Kept;
    why = std::strerror(errno);
    return Fate::Failed;
  }
  const int fd = ::openat(holder.get(), place.Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Fate::Gone : Fate::Kept;
  const OpenFolder file(fd);
  struct stat opened {}, named {};
  std::string bytes;
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
      static_cast<std::uintmax_t>(opened.st_size) > kLargestSetupFile || !ReadOpenFile(fd, kLargestSetupFile, bytes) ||
      ContentDigest(crypto, bytes) != digest)
    return Fate::Kept;
  // The name must still be that file: what stands there now is removed, so it is looked at last.
  if (::fstatat(holder.get(), place.Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(opened, named))
    return Fate::Kept;
  if (::unlinkat(holder.get(), place.Name.c_str(), 0) != 0) {
    why = std::strerror(errno);
    return Fate::Failed;
  }
  return Fate::Removed;
}

// Removes the folder at a place when it is a folder (not a link to one) and empty.
Fate RemoveSetupFolder(const Place& place) {
  const OpenFolder holder(OpenHolder(place));
  if (holder.get() < 0) return errno == ENOENT ? Fate::Gone : Fate::Kept;
  struct stat st {};
  if (::fstatat(holder.get(), place.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
    return Fate::Gone;  // gone already, or not the folder setup made
  return ::unlinkat(holder.get(), place.Name.c_str(), AT_REMOVEDIR) == 0 ? Fate::Removed : Fate::Kept;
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
  struct stat st {};
  if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    why = "it is a link, not the folder setup made";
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
  const SetupPlaces places = PlacesOf(folder, folders);

  std::vector<ManifestEntry> remaining;
  bool caches = false;
  const std::vector<ManifestEntry>& entries = manifest->Entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->What != ManifestEntry::Kind::File) continue;
    std::optional<Place> place = FilePlace(it->Path, places, why);
    if (!place) {
      report.Failures.push_back({it->Path, why});
      continue;
    }
    switch (RemoveSetupFile(*place, it->Digest, crypto, why)) {
      case Fate::Gone: break;
      case Fate::Kept: report.Changed.push_back(it->Path); break;
      case Fate::Failed:
        report.Failures.push_back({it->Path, why});
        remaining.push_back(*it);
        break;
      case Fate::Removed:
        if (place->Root == places.DataHome && !place->Below.empty() &&
            (place->Below[0] == "mime" || place->Below[0] == "applications"))
          caches = true;
        break;
    }
  }

  // The caches are rebuilt while the (now empty) packages folder is still there: the MIME tool
  // rebuilds nothing for a folder without one, and the removed types would stay in its caches.
  if (caches && tools != nullptr) {
    tools->Run("update-mime-database", {(folders.DataHome / "mime").string()});
    tools->Run("update-desktop-database", {(folders.DataHome / "applications").string()});
  }

  const bool finished = remaining.empty();
  if (finished) {
    const Place record = InInstallFolder(places, {std::string(kManifestFileName)});
    const OpenFolder holder(OpenHolder(record));
    if (holder.get() >= 0) ::unlinkat(holder.get(), record.Name.c_str(), 0);
  }
  std::vector<fs::path> kept;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->What != ManifestEntry::Kind::Folder) continue;
    const std::optional<Place> place = FolderPlace(it->Path, places);
    if (!place) {
      report.Failures.push_back({it->Path, "setup never makes a folder there"});
      continue;
    }
    if (RemoveSetupFolder(*place) != Fate::Kept) continue;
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
