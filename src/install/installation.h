#pragma once
// The install routine of setup: it makes the install folder tree, copies the program, its Data
// folder, samples and help from the medium, writes the file associations and the launchers,
// records the install folder in the per-user setting and leaves the uninstaller in the install
// folder. A step that fails is recorded and the routine goes on with the next one; the manifest
// in the install folder records what was made.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "install/desktopfolders.h"
#include "install/installwriter.h"

namespace fl {

class CryptoService;
class SettingsStore;
class ToolRunner;

// The options of the wizard's options page.
struct InstallOptions {
  bool DesktopShortcut = true;  // "Create a shortcut on the Desktop"
  bool AssociateFlm = true;     // "Associate Fretloom 4 with FLM files"
  bool AssociateFl4 = true;     // "Associate Fretloom 4 with FL4 files"
};

struct InstallEnvironment {
  std::filesystem::path Medium;  // the folder that holds the files to install
  DesktopFolders Folders;
  SettingsStore* Settings = nullptr;
  ToolRunner* Tools = nullptr;
  const CryptoService* Crypto = nullptr;
};

struct InstallReport {
  std::filesystem::path InstallFolder;
  std::vector<InstallFailure> Failures;
  bool Complete() const { return Failures.empty(); }
};

// The install folder inside a chosen folder: parent/"Fretloom 4.0.4", a trailing separator of the
// parent taken off first ("/" gives "/Fretloom 4.0.4").
std::string InstallFolderOf(std::string_view parent);

// Why the desktop could not use launchers and file types of a program installed in folder; empty
// when it can. A '%' in the program's path makes the desktop refuse the launchers and file types
// that name it, however it is quoted; text that is not UTF-8 makes them invalid entries.
std::string DesktopFolderProblem(std::string_view folder);

// Shows each step's text through status before the step runs, then does it. InstallDir holds the
// folder chosen in the wizard and comes back naming the install folder. Nothing at all is done
// when that folder is not an absolute path that can be written into the desktop's files, or when
// the medium is missing, and nothing past the install folder itself when that folder cannot be
// made or cannot hold the record the uninstaller works from; the report says why.
InstallReport RunInstallation(std::string& InstallDir, const InstallOptions& options,
                              const InstallEnvironment& environment,
                              const std::function<void(const std::string&)>& status);

// The four document types, in the order they are associated: extension, type name, description,
// and whether the options decide it (FLM and FL4) or it is always made (drum beats, metronome beats).
struct DocumentType {
  std::string_view Extension;
  std::string_view ProgId;
  std::string_view Description;
};
inline constexpr DocumentType kDocumentTypes[] = {
    {"flm", "FL4.DOC", "Fretloom 4.0 Music"},
    {"fl4", "FL4.OLDDOC", "Fretloom 4.0 Music (Old Format)"},
    {"k4d", "FL4.DRUMS", "Fretloom 4.0 Drumbeat"},
    {"k4m", "FL4.METRONOME", "Fretloom 4.0 Metronome Beat"},
};

}  // namespace fl
