#pragma once
// Putting a library folder (chords, scales, tunings: one small file per record) back to the records
// that ship with the program, without ever leaving it half done. The new library is written into a
// folder of its own beside the old one and takes the old one's place only once it is whole; until
// then the old library stays as it was. What the user keeps in the folder that is not a record (a
// folder of their own, a hidden file, a link to a folder) is carried over into the new library.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fl {

struct LibraryRebuild {
  // Why nothing changed; empty when the new library is in place.
  std::optional<std::string> Error;
  // The names of the user's entries carried over into the new library, by name.
  std::vector<std::string> Kept;
  // Set when the old records could not all be removed after the swap: the folder that holds them.
  std::optional<std::filesystem::path> LeftOver;
};

// Writes the records into a fresh folder beside folder (write returns the reason when one could not
// be written), then swaps it in: the entries of the old folder that isRecord does not claim are
// moved into the new one first, and the old records are removed at the end. A missing folder is
// simply made. On any failure the fresh folder goes and the old folder is as it was.
LibraryRebuild RebuildLibraryFolder(const std::filesystem::path& folder,
                                    const std::function<std::optional<std::string>(const std::filesystem::path&)>& write,
                                    const std::function<bool(const std::filesystem::directory_entry&)>& isRecord);

// Makes a missing library folder with the records in it, whole or not at all: the records are
// written beside it and the folder appears only once every one was written. An existing folder (even
// an empty one) is never touched. The reason when nothing was made.
std::optional<std::string> CreateLibraryFolder(const std::filesystem::path& folder,
                                               const std::function<std::optional<std::string>(const std::filesystem::path&)>& write);

// The names of a rebuild's kept entries as one line for a message: "a", "b" and "c".
std::string KeptEntriesText(const std::vector<std::string>& kept);

// What a batch delete of a library's records tells when some of the chosen did not go: how many of
// how many, and their names.
std::string NotDeletedText(const std::vector<std::string>& notDeleted, std::size_t chosen);

}  // namespace fl
