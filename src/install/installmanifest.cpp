/*
 * Turns the install record into text and back, and checks that each path in it is an absolute path
 * in plain form. Entries keep the order they were added in: a folder is kept once, and a file that
 * is written again moves to the end with its new digest. FromText accepts only text laid out line
 * for line as ToText writes it, and gives nothing on any deviation, so the uninstaller never works
 * from a partial or altered record.
 */
#include "install/installmanifest.h"

#include <algorithm>

#include "install/desktopentry.h"

namespace fl {
namespace {

constexpr std::string_view kManifestHeader = "Fretloom setup manifest 1";
constexpr std::string_view kInstallFolderTag = "install-folder\t";
constexpr std::string_view kFolderTag = "folder\t";
constexpr std::string_view kFileTag = "file\t";

// A digest is exactly 64 lower-case hex digits, the length of a SHA-256 digest in hex; upper-case
// digits are refused.
bool IsDigest(std::string_view text) {
  return text.size() == 64 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

bool IsPlainAbsolutePath(const std::filesystem::path& path) {
  const std::string& text = path.native();
  if (text.empty() || text[0] != '/') return false;
  if (text == "/") return true;
  if (text.back() == '/' || !FitsDesktopEntry(text)) return false;
  std::size_t start = 1;
  // Walks the parts between separators. In "/a//b" the part after "/a/" is empty, so the path is
  // refused. In "/a/b" (size 4), start goes 1, 3, then 5, which is past the size, and the loop
  // ends.
  while (start <= text.size()) {
    std::size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view part(text.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

void InstallManifest::AddFolder(const std::filesystem::path& path) {
  // Contains matches entries of either kind, so a path already recorded as a file is not added
  // again as a folder.
  if (!Contains(path)) entries_.push_back({ManifestEntry::Kind::Folder, path, {}});
}

void InstallManifest::AddFile(const std::filesystem::path& path, std::string digest) {
  std::erase_if(entries_, [&](const ManifestEntry& e) { return e.What == ManifestEntry::Kind::File && e.Path == path; });
  entries_.push_back({ManifestEntry::Kind::File, path, std::move(digest)});
}

bool InstallManifest::Contains(const std::filesystem::path& path) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const ManifestEntry& e) { return e.Path == path; });
}

std::string InstallManifest::ToText() const {
  std::string text(kManifestHeader);
  text += "\n";
  text += kInstallFolderTag;
  text += installFolder_.native() + "\n";
  for (const ManifestEntry& e : entries_) {
    if (e.What == ManifestEntry::Kind::Folder) {
      text += std::string(kFolderTag) + e.Path.native() + "\n";
    } else {
      text += std::string(kFileTag) + e.Digest + "\t" + e.Path.native() + "\n";
    }
  }
  return text;
}

std::optional<InstallManifest> InstallManifest::FromText(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Every line, the last included, must end in a newline, and text without one at the end is
    // refused rather than read as a final line. Empty text gives no lines and fails the size check
    // below.
    if (end == std::string_view::npos) return std::nullopt;  // a manifest cut short
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (lines.size() < 2 || lines[0] != kManifestHeader || !lines[1].starts_with(kInstallFolderTag)) return std::nullopt;
  InstallManifest manifest(std::filesystem::path(std::string(lines[1].substr(kInstallFolderTag.size()))));
  // The root is refused both as the install folder and, below, as an entry path, so no manifest
  // read here names it.
  if (!IsPlainAbsolutePath(manifest.installFolder_) || manifest.installFolder_ == "/") return std::nullopt;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    ManifestEntry entry;
    if (line.starts_with(kFolderTag)) {
      entry.What = ManifestEntry::Kind::Folder;
      line.remove_prefix(kFolderTag.size());
    } else if (line.starts_with(kFileTag)) {
      line.remove_prefix(kFileTag.size());
      const std::size_t tab = line.find('\t');
      // The digest runs up to the first tab, and the rest of the line, any further tabs included,
      // is the path.
      if (tab == std::string_view::npos || !IsDigest(line.substr(0, tab))) return std::nullopt;
      entry.Digest = std::string(line.substr(0, tab));
      line.remove_prefix(tab + 1);
    } else {
      return std::nullopt;
    }
    entry.Path = std::string(line);
    if (!IsPlainAbsolutePath(entry.Path) || entry.Path == "/") return std::nullopt;
    manifest.entries_.push_back(std::move(entry));
  }
  return manifest;
}

}  // namespace fl
