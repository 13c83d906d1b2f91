#pragma once
// The recent-file list of the File menu: ten paths, entry 0 the newest, "" a free entry.
#include <array>
#include <string>
#include <vector>

#include "mainwindow/core/settings.h"

namespace fl {

using RecentFileList = std::array<std::string, kRecentFileCount>;

// Enters a name at the top, the others moving down one place (the tenth drops out). Nothing
// changes for an empty name, for a name already in the list (it is not moved up either; case
// counts), or for one holding a line break, which the settings file could not keep. True when the
// list changed.
bool AddRecentFile(RecentFileList& list, const std::string& name);

// The captions of the Open Recent items: "1- song.flm" for entry 0, up to the first free entry.
// Only the file's own name is shown. Empty when entry 0 is free.
std::vector<std::string> RecentFileCaptions(const RecentFileList& list);

}  // namespace fl
