#pragma once
// Every folder and file that setup makes goes through one InstallWriter, which records it in the
// manifest. A step that fails is recorded with its reason and the installation goes on with the
// next one; nothing is rolled back.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "install/installmanifest.h"

namespace fl {

class CryptoService;

struct InstallFailure {
  std::filesystem::path Path;
  std::string Reason;
  bool operator==(const InstallFailure&) const = default;
};

// Reads a whole regular file (a symbolic link to one is followed). False with the reason when it
// is missing, not a regular file, unreadable, or larger than 256 MiB.
bool ReadInstallFile(const std::filesystem::path& path, std::string& bytes, std::string& reason);

// The SHA-256 digest of bytes, lower-case hex, as the manifest keeps it.
std::string ContentDigest(const CryptoService& crypto, std::string_view bytes);

class InstallWriter {
 public:
  InstallWriter(InstallManifest& manifest, const CryptoService& crypto) : manifest_(manifest), crypto_(crypto) {}

  // Creates one folder whose parent must exist. A folder that is there already is fine and is not
  // recorded: setup did not make it.
  bool MakeFolder(const std::filesystem::path& folder);
  // Creates a folder with every missing parent, recording each one it makes.
  bool MakeFolders(const std::filesystem::path& folder);
  // Writes a file whole: the content goes to a new file beside it, which then replaces whatever
  // was at the path (a symbolic link there is replaced itself, never the file it names). Mode 0644,
  // or 0755 when executable. The folder must exist.
  bool WriteFile(const std::filesystem::path& path, std::string_view bytes, bool executable = false);
  // Writes a file as WriteFile does without recording it: the manifest itself.
  bool WriteUnrecorded(const std::filesystem::path& path, std::string_view bytes);
  // Copies a file of the medium to path, as WriteFile.
  bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool executable = false);

  void Fail(const std::filesystem::path& path, std::string reason);
  const std::vector<InstallFailure>& Failures() const { return failures_; }
  InstallManifest& Manifest() { return manifest_; }

 private:
  bool Write(const std::filesystem::path& path, std::string_view bytes, bool executable, bool record);

  InstallManifest& manifest_;
  const CryptoService& crypto_;
  std::vector<InstallFailure> failures_;
};

}  // namespace fl
