/*
 * Keeps the recent-file array newest first. AddRecentFile shifts each entry down one with
 * move_backward before writing entry 0, and RecentFileCaptions numbers entries from 1 and stops at
 * the first empty one, even when later entries are filled.
 */
#include "mainwindow/core/recentfiles.h"

#include <algorithm>

#include "common/helpers.h"

namespace fl {

bool AddRecentFile(RecentFileList& list, const std::string& name) {
  if (name.empty() || name.find_first_of("\r\n") != std::string::npos) return false;
  if (std::find(list.begin(), list.end(), name) != list.end()) return false;
  std::move_backward(list.begin(), list.end() - 1, list.end());
  list[0] = name;
  return true;
}

std::vector<std::string> RecentFileCaptions(const RecentFileList& list) {
  std::vector<std::string> captions;
  for (std::size_t i = 0; i < list.size() && !list[i].empty(); ++i) {
    captions.push_back(std::to_string(i + 1) + "- " + StripPath(list[i]));
  }
  return captions;
}

}  // namespace fl
