#pragma once
// Whole-file reads and atomic whole-file writes.
#include <cstddef>
#include <string>
#include <string_view>

namespace fl {

// A file written in pieces that replaces the file at a path only when it is complete: the pieces go
// to a new file of a unique name in the same folder, which takes the mode of the file it replaces
// (or 0666 less the umask for a new one). Commit syncs it (fsync), renames it over the path and
// syncs the folder; a file that is not committed is removed. A symbolic link at the path stays, and
// the file it names is replaced. Every member returns the reason of a failure, or the empty text;
// after a failure nothing at the path has changed and the new file is gone.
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
  int fd_ = -1;
  std::string temp_, target_, folder_;
};

// Replaces the file at path by bytes, or creates it, through an AtomicFile.
std::string WriteFileAtomically(const std::string& path, std::string_view bytes);

struct FileReadResult {
  enum class Status { Ok, Missing, Unreadable, TooLarge };
  Status Outcome = Status::Ok;
  std::string Reason;  // empty when Ok
};

// Reads the whole regular file at path into bytes. Missing: nothing (or no regular file, such as a
// folder) at path. TooLarge: the file has more than maxBytes bytes; nothing is read then.
FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

}  // namespace fl
