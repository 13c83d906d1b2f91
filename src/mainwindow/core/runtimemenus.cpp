/*
 * Gathers the document's goto-point names and a folder's bookmark files for menus built at run
 * time, and checks a bookmark's address before it is opened. Goto points are listed in track, bar
 * and beat order with empty names left out, and NumberOfGotoPoints is that list's size. Bookmarks
 * pair each regular file's name with its first line and are sorted by name, ignoring case.
 */
#include "mainwindow/core/runtimemenus.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "docfile/atomicfile.h"
#include "platform/shell.h"

namespace fl {

std::vector<std::string> GotoPointNames(const Document& doc) {
  std::vector<std::string> names;
  for (const Track& track : doc.Tracks) {
    for (const Bar& bar : track.Bars) {
      for (const Beat& beat : bar.Beats()) {
        if (!beat.GotoPoint->empty()) names.push_back(beat.GotoPoint);
      }
    }
  }
  return names;
}

int NumberOfGotoPoints(const Document& doc) { return static_cast<int>(GotoPointNames(doc).size()); }

namespace {

// A bookmark file's first line. Read like every file opened by its path: a named pipe or a device
// in the folder gives nothing, without waiting on it.
std::string FirstLine(const std::filesystem::path& file) {
  std::string bytes;
  // At most 4096 bytes are read, so a longer first line comes back cut, and any read that is not
  // Ok gives an empty address. A trailing carriage return is dropped so CRLF files read alike.
  if (ReadFileStart(file.string(), 4096, bytes).Outcome != FileReadResult::Status::Ok) return {};
  std::string line = bytes.substr(0, bytes.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Orders by lowercase bytes and breaks ties between names equal but for case by plain byte order,
// so "ABC" sorts before "abc" and std::sort gets a strict order.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
    return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
  });
  const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [&](char x, char y) {
    return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
  });
  return less || (!greater && a < b);
}

}  // namespace

std::vector<Bookmark> ListBookmarks(const std::filesystem::path& folder) {
  std::vector<Bookmark> bookmarks;
  std::error_code ec;
  // An error opening or advancing the folder ends the listing with what was gathered; entries
  // whose type cannot be read are skipped.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    bookmarks.push_back(Bookmark{it->path().filename().string(), FirstLine(it->path())});
  }
  std::sort(bookmarks.begin(), bookmarks.end(),
            [](const Bookmark& a, const Bookmark& b) { return LessIgnoringCase(a.Name, b.Name); });
  return bookmarks;
}

// Only spaces and tabs at the two ends are trimmed before IsWebAddress judges the address.
bool IsOpenableBookmark(std::string_view address) {
  while (!address.empty() && (address.front() == ' ' || address.front() == '\t')) address.remove_prefix(1);
  while (!address.empty() && (address.back() == ' ' || address.back() == '\t')) address.remove_suffix(1);
  return IsWebAddress(address);
}

std::string BookmarkRefusalText(std::string_view name, std::string_view address) {
  // A long or many-lined address is shown cut, on one line.
  std::string shown(address.substr(0, 200));
  // Control characters below 0x20 become spaces, and "..." marks an address longer than 200 bytes.
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  if (address.size() > 200) shown += "...";
  const std::string what = name.empty() ? "The address \"" + shown + "\" is"
                                        : "The bookmark \"" + std::string(name) + "\" holds \"" + shown + "\", which is";
  return what + " not a web address (one beginning with http:// or https://), so nothing was opened.";
}

}  // namespace fl
