#pragma once
// The web-site bookmarks: one file per bookmark in Data/My Websites, named by the bookmark's name
// (blanks around it kept), holding the address as one line. The main window's Websites menu lists
// the folder with the same reader (ListBookmarks, tools/practice/bookmarklist.h), so that entry k
// of the window and item k of the menu are one bookmark.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "tools/practice/practicefiles.h"

namespace fl {

std::filesystem::path WebsitesFolder();

// The names of the bookmarks, in the menu's order.
std::vector<std::string> BookmarkNames(const std::filesystem::path& folder);

// The first line of a bookmark file; no value, with the reason, when it cannot be read.
std::optional<std::string> ReadBookmarkAddress(const std::filesystem::path& folder, const std::string& name,
                                               std::string& error);

// Save: a name or an address that is empty or only blanks shows lngstr_Valid (critical) and writes
// nothing; an existing bookmark is replaced only after Yes to the overwrite question; a name that
// cannot name a file of the folder, or a failed write, shows lngstr_UnableToSave (critical). Name
// and address are stored untrimmed.
RecordSaveOutcome SaveBookmark(const std::filesystem::path& folder, const std::string& name, const std::string& address,
                               Prompter& ask, const frmWebsitesMessages& texts);

// Delete after Yes to the question; true when it was confirmed. A file that is gone already, or that
// cannot be deleted, gives the reason in error.
bool DeleteBookmark(const std::filesystem::path& folder, const std::string& name, Prompter& ask,
                    const frmWebsitesMessages& texts, std::string& error);

}  // namespace fl
