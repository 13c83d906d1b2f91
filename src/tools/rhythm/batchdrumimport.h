#pragma once
// The Batch Conversion dialog's rules, without the window: a drive, a folder of it, the old drum
// beats (fqd files) in that folder, and OK, which converts each of them into a K4D file beside it
// through the drum machine and leaves the drum machine with a new beat.
//
// There are no drive letters here: the "drives" are the places a folder search starts from, the
// root of the file system, the home folder and the mounted media.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "tools/drums/drumpublic.h"

namespace fl {

// The root, the home folder, and every folder under /media, /media/<user> and /mnt that is not
// itself a parent of mounted media.
std::vector<std::filesystem::path> BatchDrives();

// The old drum-beat files of a folder: regular files whose name ends in ".fqd" in any letter case,
// by name ignoring letter case. None when the folder cannot be read.
std::vector<std::string> ListOldDrumBeats(const std::filesystem::path& folder);

// The sub-folders of a folder, by name ignoring letter case, hidden ones left out. None when the
// folder cannot be read.
std::vector<std::string> ListSubFolders(const std::filesystem::path& folder);

class BatchDrumImport {
 public:
  BatchDrumImport(Prompter& ask, const frm_BatchDrumImportMessages& texts, DrumMachineWindow* drums);

  std::filesystem::path Drive1;  // the drive chosen
  std::filesystem::path Dir1;    // the folder of the folder list
  std::vector<std::string> File1;
  std::string Caption = "Batch Conversion";
  // Hears every caption that the conversion shows, and the entry of File1 that it selects before
  // converting that file.
  std::function<void(const std::string&)> CaptionChanged;
  std::function<void(int)> FileSelected;

  // The folder list starts in start, and the file list follows it.
  void Form_Load(const std::filesystem::path& start);
  // Moves to a drive: false, with str_UnableToAccessDrive, when it cannot be read (the lists stay).
  bool Drive1_Change(const std::filesystem::path& drive);
  void Dir1_Change(const std::filesystem::path& folder);
  // Converts every file of the list, each on a beat of its own (the drum machine's beat stays); when
  // some K4D files are there already it asks first whether to replace them (No converts only the
  // others, Cancel nothing). A failure stops the batch and names the file and the reason. The
  // dialog closes afterwards, whether the batch was completed or stopped.
  void cmdOK_Click();

 private:
  Prompter& ask_;
  const frm_BatchDrumImportMessages& texts_;
  DrumMachineWindow* drums_;
};

}  // namespace fl
