#pragma once
// What the tool libraries (scales, tunings) have in common: a folder of small text files, one per
// record, named by the record; numbers written one a line in the program's print form.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prompter.h"

namespace fl {

// True when name can name a file of a library folder: not empty, not "." or "..", no '/', '\' or
// NUL. A name comes from a list, a text box or a file; it must never reach a file outside the
// library's folder.
bool IsLibraryName(std::string_view name);

// Every normal file of a library folder, by name in byte order (the hidden file list the tool
// windows keep of their folder); none when the folder cannot be listed.
std::vector<std::string> ListLibraryFiles(const std::filesystem::path& folder);

// Deletes every listed file of the folder, then the folder. True when the folder is gone afterwards;
// what cannot be removed stays.
bool DeleteLibraryFolder(const std::filesystem::path& folder);

// A number as the tools print it into their files: the sign place (a blank, or '-'), the digits, a
// blank, CR LF.
std::string LibraryNumberLine(int value);

// Writes a file into a folder that was just made: nothing there to lose, so it is written straight,
// without the rename that protects a user's file. False when it could not be written.
bool WriteNewLibraryFile(const std::filesystem::path& path, const std::string& text);

// The texts of a library's Restore command: the question and its title, the notice before the work
// and the one after, with their title.
struct LibraryRestoreTexts {
  const std::string& Question;
  const std::string& QuestionTitle;
  const std::string& Wait;
  const std::string& Done;
  const std::string& Title;
};

// Restore: asks; on Yes tells the user, calls enableWindow(false), and puts the library back to the
// built-ins that write makes: written beside the folder and swapped in whole, so that a failure
// leaves every record as it was and says why. The user's own folders in the library stay and are
// named in the closing notice. Calls enableWindow(true) before that notice. True when the user said
// Yes.
bool RestoreLibrary(Prompter& ask, const LibraryRestoreTexts& texts, const std::filesystem::path& folder,
                    const std::function<std::optional<std::string>(const std::filesystem::path&)>& write,
                    const std::function<void(bool)>& enableWindow);

}  // namespace fl
