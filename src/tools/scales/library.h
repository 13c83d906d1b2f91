#pragma once
// What the tool libraries (scales, tunings) have in common: a folder of small text files, one per
// record, named by the record; numbers written one a line in the program's print form.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace fl
