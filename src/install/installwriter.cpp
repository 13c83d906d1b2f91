/*
 * Makes setup's folders and files, records each one it creates in the shared manifest, and
 * collects failures instead of stopping. MakeFolders climbs to the first existing ancestor and
 * then creates downward through MakeFolder. WriteFile and WriteUnrecorded both go through Write,
 * which fills a temporary file beside the target and renames it over the target. CopyFile reads a
 * medium file through ReadInstallFile and writes it the same way. A file's digest is recorded only
 * after the rename succeeds.
 */
#include "install/installwriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "docfile/atomicfile.h"
#include "platform/cryptoservice.h"

namespace fl {
namespace {

// 256 << 20 bytes is 268,435,456, or 256 MiB, the limit that ReadInstallFile passes on.
constexpr std::size_t kMaxInstallFileBytes = 256u << 20;

std::string ErrnoText(int error) { return std::generic_category().message(error); }

}  // namespace

bool ReadInstallFile(const std::filesystem::path& path, std::string& bytes, std::string& reason) {
  // Opened without waiting, so that a named pipe in the medium or in the install folder is refused
  // instead of holding setup or the uninstaller.
  const FileReadResult read = ReadWholeFile(path.string(), kMaxInstallFileBytes, bytes);
  switch (read.Outcome) {
    case FileReadResult::Status::Ok: return true;
    case FileReadResult::Status::Missing: reason = "missing"; break;
    case FileReadResult::Status::NotAFile: reason = "not a file"; break;
    case FileReadResult::Status::TooLarge: reason = "too large"; break;
    case FileReadResult::Status::Unreadable: reason = "cannot be read"; break;
  }
  bytes.clear();
  return false;
}

std::string ContentDigest(const CryptoService& crypto, std::string_view bytes) {
  return ToLowerHex(crypto.Sha256(bytes));
}

void InstallWriter::Fail(const std::filesystem::path& path, std::string reason) {
  failures_.push_back({path, std::move(reason)});
}

bool InstallWriter::MakeFolder(const std::filesystem::path& folder) {
  if (!IsPlainAbsolutePath(folder)) {
    Fail(folder, "not a usable folder name");
    return false;
  }
  std::error_code ec;
  if (std::filesystem::create_directory(folder, ec)) {
    manifest_.AddFolder(folder);
    return true;
  }
  // create_directory gives false with no error when the path already exists. In that case only an
  // existing folder counts as success, and it is left out of the manifest.
  if (!ec && std::filesystem::is_directory(folder, ec)) return true;
  Fail(folder, ec ? ec.message() : "a file of that name is in the way");
  return false;
}

bool InstallWriter::MakeFolders(const std::filesystem::path& folder) {
  if (!IsPlainAbsolutePath(folder)) {
    Fail(folder, "not a usable folder name");
    return false;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  // Parents are made first, from the topmost missing one down. The recursion stops at an existing
  // folder or at the root, whose parent is itself.
  if (folder.has_parent_path() && folder.parent_path() != folder && !MakeFolders(folder.parent_path())) return false;
  return MakeFolder(folder);
}

bool InstallWriter::WriteFile(const std::filesystem::path& path, std::string_view bytes, bool executable) {
  return Write(path, bytes, executable, true);
}

bool InstallWriter::WriteUnrecorded(const std::filesystem::path& path, std::string_view bytes) {
  return Write(path, bytes, false, false);
}

bool InstallWriter::Write(const std::filesystem::path& path, std::string_view bytes, bool executable, bool record) {
  if (!IsPlainAbsolutePath(path) || path == "/") {
    Fail(path, "not a usable file name");
    return false;
  }
  // The temporary file sits in the target's own folder, so the rename below stays on one file
  // system and replaces the target in one step. mkstemp replaces the six X's with a unique name.
  std::string temp = path.native() + ".setup-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    Fail(path, ErrnoText(errno));
    return false;
  }
  bool ok = true;
  int error = 0;
  std::size_t done = 0;
  // write may store fewer bytes than asked or be interrupted by a signal, so the loop resumes from
  // done until every byte is written.
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      ok = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  // mkstemp creates the file with mode 0600, so the final mode is set here, before the rename
  // makes the file visible.
  if (ok && fchmod(fd, executable ? 0755 : 0644) != 0) {
    error = errno;
    ok = false;
  }
  // A failed close can mean the data was not stored, so it counts as a failure, but only the first
  // error is kept.
  if (::close(fd) != 0 && ok) {
    error = errno;
    ok = false;
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    error = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Fail(path, ErrnoText(error));
    return false;
  }
  if (record) manifest_.AddFile(path, ContentDigest(crypto_, bytes));
  return true;
}

bool InstallWriter::CopyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool executable) {
  std::string bytes, reason;
  if (!ReadInstallFile(from, bytes, reason)) {
    Fail(to, "its source " + from.string() + " is " + reason);
    return false;
  }
  return WriteFile(to, bytes, executable);
}

}  // namespace fl
