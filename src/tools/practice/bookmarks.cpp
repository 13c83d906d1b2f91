/*
 * Lists, reads, saves and deletes bookmark files. It checks names with IsLibraryName and asks the
 * user through Prompter before a replace or a delete. BookmarkNames keeps ListBookmarks' order, so
 * its entry k names the same bookmark as the menu's item k.
 */
#include "tools/practice/bookmarks.h"

#include <system_error>

#include "common/folders.h"
#include "tools/practice/bookmarklist.h"
#include "tools/scales/library.h"

namespace fl {
namespace bookmarks_detail {

// An address is one line; a bookmark file much bigger than that is no bookmark.
constexpr std::size_t kMaxBookmarkBytes = 64 * 1024;

// An empty text also counts as only blanks.
bool OnlyBlanks(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

}  // namespace bookmarks_detail

using namespace bookmarks_detail;

std::filesystem::path WebsitesFolder() { return DataFolder() / "My Websites"; }

std::vector<std::string> BookmarkNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const Bookmark& b : ListBookmarks(folder)) names.push_back(b.Name);
  return names;
}

std::optional<std::string> ReadBookmarkAddress(const std::filesystem::path& folder, const std::string& name,
                                               std::string& error) {
  // A name IsLibraryName rejects is never joined to the folder or opened.
  if (!IsLibraryName(name)) {
    error = "\"" + name + "\" is no bookmark name";
    return std::nullopt;
  }
  std::vector<std::string> lines;
  if (!ReadTextFileLines(folder / name, kMaxBookmarkBytes, lines, error)) return std::nullopt;
  // An empty file gives an empty address, not a failure.
  return lines.empty() ? std::string() : lines.front();
}

RecordSaveOutcome SaveBookmark(const std::filesystem::path& folder, const std::string& name, const std::string& address,
                               Prompter& ask, const frmWebsitesMessages& texts) {
  // Checked before any prompt: a name or an address of only blanks writes nothing.
  if (OnlyBlanks(name) || OnlyBlanks(address)) {
    ask.message(texts.lngstr_Valid, texts.lngstr_Error, PromptButtons::OK, PromptIcon::Critical);
    return RecordSaveOutcome::Failed;
  }
  return SaveRecordFile(folder, name, OneLine(address) + "\r\n", ask,
                        {texts.lngstr_TheWebsite + name + texts.lngstr_AlreadyExists, texts.lngstr_ConfirmationRequired,
                         texts.lngstr_UnableToSave, texts.lngstr_Error, PromptIcon::Critical});
}

bool DeleteBookmark(const std::filesystem::path& folder, const std::string& name, Prompter& ask,
                    const frmWebsitesMessages& texts, std::string& error) {
  error.clear();
  // The question comes first, even for a name that is refused afterwards; any answer but Yes
  // returns false with error left empty.
  if (ask.message(texts.lngstr_DeleteSite1 + name + texts.lngstr_DeleteSite2, texts.lngstr_ConfirmationRequired,
                  PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes) {
    return false;
  }
  std::error_code ec;
  if (!IsLibraryName(name)) {
    error = "\"" + name + "\" is no bookmark name";
  } else if (!std::filesystem::remove(folder / name, ec)) {
    // remove returns false without an error code when no file was there. Either way the call still
    // returns true, because the user confirmed.
    error = ec ? ec.message() : "the bookmark \"" + name + "\" is no longer stored";
  }
  return true;
}

}  // namespace fl
