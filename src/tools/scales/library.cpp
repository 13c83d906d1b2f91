/*
 * Shared helpers for the scale and tuning libraries. IsLibraryName keeps record names inside the
 * folder. ListLibraryFiles lists a folder's regular files, and DeleteLibraryFolder and the Restore
 * command work from those lists. LibraryNumberLine and WriteNewLibraryFile produce the files'
 * text. RestoreLibrary asks through the Prompter, disables the window, leaves the rebuild to
 * RebuildLibraryFolder with a filter that counts regular files as records, and then reports the
 * error, the kept entries or the leftovers.
 */
#include "tools/scales/library.h"

#include "common/helpers.h"
#include "common/libraryrebuild.h"

#include <algorithm>
#include <fstream>

namespace fl {

bool IsLibraryName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The view is built with an explicit length of 3 so that the NUL is part of the searched set; a
  // plain literal would end at it.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::vector<std::string> ListLibraryFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened gives an empty list, and an error part way through ends the
  // loop with the names gathered so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code, so that an entry whose type cannot be read is skipped without
    // stopping the listing.
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool DeleteLibraryFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  // Errors from each remove are dropped; success is judged only by the exists check after the
  // folder removal.
  for (const std::string& name : ListLibraryFiles(folder)) std::filesystem::remove(folder / name, ec);
  std::filesystem::remove(folder, ec);
  return !std::filesystem::exists(folder, ec);
}

// Example: -5 gives "-5 \r\n" and 12 gives " 12 \r\n".
std::string LibraryNumberLine(int value) {
  std::string line(1, value < 0 ? '-' : ' ');
  line += std::to_string(value < 0 ? -static_cast<long>(value) : static_cast<long>(value));
  line += " \r\n";
  return line;
}

bool WriteNewLibraryFile(const std::filesystem::path& path, const std::string& text) {
  // trunc drops any earlier content; binary keeps the CR LF in text from being translated.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  // close flushes, so the state read after it covers a failed open, write or flush.
  return static_cast<bool>(out);
}

bool RestoreLibrary(Prompter& ask, const LibraryRestoreTexts& texts, const std::filesystem::path& folder,
                    const std::function<std::optional<std::string>(const std::filesystem::path&)>& write,
                    const std::function<void(bool)>& enableWindow) {
  // Any answer but Yes returns false with nothing touched.
  if (ask.message(texts.Question, texts.QuestionTitle, PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes) {
    return false;
  }
  ask.message(texts.Wait, texts.Title, PromptButtons::OK, PromptIcon::Information);
  if (enableWindow) enableWindow(false);
  LibraryRebuild done;
  // An exception derived from std::exception takes the same path as a reported Error, so the
  // window is always enabled again at the next step.
  try {
    // The records are the folder's files, as the library lists them.
    done = RebuildLibraryFolder(folder, write, [](const std::filesystem::directory_entry& entry) {
      std::error_code ec;
      return entry.is_regular_file(ec);
    });
  } catch (const std::exception& e) {
    done.Error = e.what();
  }
  if (enableWindow) enableWindow(true);
  if (done.Error) {
    ShowError(ask, "The library could not be restored: " + *done.Error + ". Everything in it is left as it was.");
    // Still true: the user said Yes, even though the rebuild failed.
    return true;
  }
  std::string text = texts.Done;
  if (!done.Kept.empty()) text += "\n\nKept in the library's folder, as they are not its files: " + KeptEntriesText(done.Kept) + ".";
  if (done.LeftOver) text += "\n\nThe old files could not all be removed; they are in " + done.LeftOver->string() + ".";
  ask.message(text, texts.Title, PromptButtons::OK, PromptIcon::Information);
  return true;
}

}  // namespace fl
