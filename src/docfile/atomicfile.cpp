#include "docfile/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace fl {
namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// The process's umask without changing it (umask() can only be read by setting it, which would
// race with other threads creating files).
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  const mode_t old = ::umask(022);
  ::umask(old);
  return old;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a chain of symbolic links ends: the first name on it that is no link; empty when the chain
// goes on beyond what the system follows itself.
std::string LinkEnd(std::string at) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string to(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.c_str(), to.data(), to.size());
    if (n < 0 || static_cast<std::size_t>(n) >= to.size()) return {};
    to.resize(static_cast<std::size_t>(n));
    at = to.empty() || to[0] == '/' ? to : FolderOf(at) + "/" + to;
  }
  return {};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string AtomicFile::Open(const std::string& path) {
  Discard();
  if (path.empty()) return ErrnoText(ENOENT);
  target_ = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target_ = resolved;
      std::free(resolved);
    } else {
      // A link to a file that does not exist yet: the file is made where the link points, and the
      // link stays; a link that leads round in a circle is no file to write.
      target_ = LinkEnd(path);
      if (target_.empty()) return ErrnoText(ELOOP);
    }
  }
  mode_t mode = 0;
  if (::stat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return ErrnoText(EISDIR);
    mode = st.st_mode & 07777;
  } else {
    mode = 0666 & ~CurrentUmask();
  }
  folder_ = FolderOf(target_);
  // The new file is hidden and named after the target, cut short so that the name stays within
  // what a folder entry holds.
  temp_ = (folder_ == "/" ? std::string("/") : folder_ + "/") + "." + NameOf(target_).substr(0, 200) + ".XXXXXX";
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0) {
    const int err = errno;
    temp_.clear();
    return ErrnoText(err);
  }
  if (::fchmod(fd_, mode) != 0) {
    const int err = errno;
    Discard();
    return ErrnoText(err);
  }
  return {};
}

std::string AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) return ErrnoText(EBADF);
  if (!WriteAll(fd_, bytes)) {
    const int err = errno;
    Discard();
    return ErrnoText(err);
  }
  return {};
}

std::string AtomicFile::Commit() {
  if (fd_ < 0) return ErrnoText(EBADF);
  int err = 0;
  if (::fsync(fd_) != 0) err = errno;
  if (::close(fd_) != 0 && err == 0) err = errno;
  fd_ = -1;
  if (err == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
  if (err != 0) {
    Discard();
    return ErrnoText(err);
  }
  temp_.clear();
  // The rename itself reaches the disk with the folder. A file system that cannot sync a folder
  // has still replaced the file, so that is no failure.
  const int dirFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFile file;
  std::string reason = file.Open(path);
  if (reason.empty()) reason = file.Write(bytes);
  if (reason.empty()) reason = file.Commit();
  return reason;
}

FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  using Status = FileReadResult::Status;
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    return {err == ENOENT || err == ENOTDIR ? Status::Missing : Status::Unreadable, ErrnoText(err)};
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return {Status::Unreadable, ErrnoText(err)};
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return {Status::Missing, ErrnoText(S_ISDIR(st.st_mode) ? EISDIR : EINVAL)};
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return {Status::TooLarge, "the file is larger than " + std::to_string(maxBytes) + " bytes"};
  }
  // One byte of room beyond the size fstat gave, so that the read which finds the end of a file that
  // has not grown since needs no larger buffer (growing one copies all that was read).
  bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      // The file has grown since fstat; read on, within the limit.
      if (bytes.size() > maxBytes) {
        ::close(fd);
        bytes.clear();
        return {Status::TooLarge, "the file is larger than " + std::to_string(maxBytes) + " bytes"};
      }
      bytes.resize(bytes.size() + 65536);
    }
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      bytes.clear();
      return {Status::Unreadable, ErrnoText(err)};
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  if (got > maxBytes) {
    bytes.clear();
    return {Status::TooLarge, "the file is larger than " + std::to_string(maxBytes) + " bytes"};
  }
  return {};
}

}  // namespace fl
