#pragma once
// Whole-file reads and atomic whole-file writes.
#include <cstddef>
#include <string>
#include <string_view>

namespace fl {

// A file written in pieces that replaces the file at a path only when it is complete. The pieces go
// to a new file in the same folder that has no name while it is written (where the file system
// offers such files), so that a save that is killed leaves nothing behind; it is given a name of
// the save pattern (IsSaveTempName) only once it is whole, and that name is at once renamed over
// the path. Where the file system has no unnamed files, the new file carries a name of the pattern
// from the start. Either way the save holds a lock on its new file while that has a name, and every
// save cleans its folder of the pattern's files that no running save holds: what a killed save left
// is gone once the next save in that folder has finished. The new file takes the mode of the file it
// replaces (or 0666 less the umask for a new one). Commit syncs it (fsync), renames it over the path
// and syncs the folder; a file that is not committed is removed. A symbolic link at the path stays,
// and the file it names is replaced. Every member returns the reason of a failure, or the empty
// text; after a failure nothing at the path has changed and the new file is gone.
class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile() { Discard(); }

  std::string Open(const std::string& path);
  std::string Write(std::string_view bytes);
  std::string Commit();
  void Discard();

 private:
  std::string LinkWhole();

  int fd_ = -1;
  int folderFd_ = -1;
  bool named_ = false;  // the new file has a name of the save pattern (temp_)
  std::string temp_, target_, folder_;
};

// Whether a name in a folder is that of a save's new file: "." + up to 200 bytes of the target's
// name + ".fl-save-" + six letters or digits.
bool IsSaveTempName(std::string_view name);

namespace atomicfile_detail {
// Makes every save use a named new file from the start, as on a file system without unnamed files
// (for tests of that way); false goes back to unnamed files where the file system has them.
void UseNamedNewFiles(bool named);
}  // namespace atomicfile_detail

// Replaces the file at path by bytes, or creates it, through an AtomicFile.
std::string WriteFileAtomically(const std::string& path, std::string_view bytes);

struct FileReadResult {
  enum class Status { Ok, Missing, NotAFile, Unreadable, TooLarge };
  Status Outcome = Status::Ok;
  std::string Reason;  // empty when Ok
};

// Reads the whole regular file at path into bytes. The file is opened without waiting, so that a
// named pipe or a device at the path is refused at once instead of holding the caller. Missing:
// nothing at path. NotAFile: a folder, a named pipe, a device or a socket at path; nothing is read
// from it, and Reason says which ("a named pipe, not a file"). TooLarge: the file has more than
// maxBytes bytes; nothing is read then.
FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// Reads at most maxBytes bytes from the start of the regular file at path, refusing what
// ReadWholeFile refuses, but never TooLarge: a longer file gives its first maxBytes bytes.
FileReadResult ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& bytes);

}  // namespace fl
