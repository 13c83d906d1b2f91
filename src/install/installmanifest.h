#pragma once
// The record of what setup made: every folder it created and every file it wrote, with the digest
// of what it wrote. The uninstaller removes these and nothing else, and a file whose content has
// changed since is the user's now and stays.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

struct ManifestEntry {
  enum class Kind { Folder, File };
  Kind What = Kind::File;
  std::filesystem::path Path;  // absolute
  std::string Digest;          // File: SHA-256 of the content written, lower-case hex
  bool operator==(const ManifestEntry&) const = default;
};

class InstallManifest {
 public:
  InstallManifest() = default;
  explicit InstallManifest(std::filesystem::path installFolder) : installFolder_(std::move(installFolder)) {}

  const std::filesystem::path& InstallFolder() const { return installFolder_; }
  const std::vector<ManifestEntry>& Entries() const { return entries_; }

  // A folder setup created. Recorded once, where it was first recorded.
  void AddFolder(const std::filesystem::path& path);
  // A file setup wrote; writing it again replaces its digest and moves it to the end, so the
  // entries stay in the order in which their content was last written.
  void AddFile(const std::filesystem::path& path, std::string digest);
  bool Contains(const std::filesystem::path& path) const;
  void Keep(std::vector<ManifestEntry> entries) { entries_ = std::move(entries); }

  // Text form: a header line, the install folder, then one entry a line
  // ("folder\t<path>", "file\t<digest>\t<path>"). Paths are written as they are; a path with a
  // control character is never recorded (setup refuses to write such a file).
  std::string ToText() const;
  // Nothing when the text is not a manifest: wrong header, an unknown or malformed line, a path
  // that is not absolute or not in its plain form (".", ".." or a doubled separator), a digest
  // that is not 64 hex digits.
  static std::optional<InstallManifest> FromText(std::string_view text);

 private:
  std::filesystem::path installFolder_;
  std::vector<ManifestEntry> entries_;
};

// True for an absolute path in its plain form: no ".", ".." or empty component and no trailing
// separator (the root itself excepted).
bool IsPlainAbsolutePath(const std::filesystem::path& path);

}  // namespace fl
