#pragma once
// The reader of the bookmark folder. A bookmark is a file of the folder Data/My Websites: the file's
// name is the site's name, its first line the address. The main window's Websites > My Websites menu
// and the bookmark window both list the folder with ListBookmarks, so they always agree on what
// entry k is.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

struct Bookmark {
  std::string Name;     // the file's name
  std::string Address;  // its first line, without the line end; empty when it cannot be read
  bool operator==(const Bookmark&) const = default;
};

// The bookmarks of a folder, by name ignoring letter case (names that differ only in case by their
// bytes). Only files count; a missing folder gives none.
std::vector<Bookmark> ListBookmarks(const std::filesystem::path& folder);

// Whether a bookmark's address may be handed to the desktop: an http or https address with a host.
// A path, a file: address, javascript: and anything else are refused.
bool IsOpenableBookmark(std::string_view address);
// What the user is told when a bookmark's address is not opened: that it is no web address, with
// the bookmark's name (empty for an address typed in the bookmark window) and the address.
std::string BookmarkRefusalText(std::string_view name, std::string_view address);

}  // namespace fl
