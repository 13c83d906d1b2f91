#include "docfile/atomicfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string_view>
#include <vector>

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

constexpr std::string_view kSaveMark = ".fl-save-";
constexpr std::size_t kSaveNameTail = 6;
constexpr std::size_t kSaveNameTargetPart = 200;

std::atomic<bool> gNamedNewFiles{false};

bool IsLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The name a save's new file gets in its folder, with the six letters or digits still to be filled.
std::string SaveNamePattern(const std::string& target) {
  return "." + NameOf(target).substr(0, kSaveNameTargetPart) + std::string(kSaveMark) + std::string(kSaveNameTail, 'X');
}

// Fills the pattern's last six characters with random letters and digits.
void FillSaveName(std::string& name) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[kSaveNameTail] = {};
  std::size_t got = 0;
  while (got < sizeof random) {
    const ssize_t n = ::getrandom(random + got, sizeof random - got, 0);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Without random bytes (a very old kernel) the time and the process make a name good enough:
  // a name that is taken is simply tried again.
  if (got < sizeof random) {
    static std::atomic<unsigned> counter{0};
    unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u + counter.fetch_add(7919) +
                    static_cast<unsigned>(::time(nullptr));
    for (unsigned char& r : random) r = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 16);
  }
  for (std::size_t i = 0; i < kSaveNameTail; ++i) name[name.size() - kSaveNameTail + i] = kChars[random[i] % 62];
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the new files of saves in the folder that no running save holds: those a save left that
// was killed or lost its machine before it could rename or remove its file. Only regular files of
// this user are taken, and only while this save holds their lock itself, so that a file another
// save is writing (in this program or another copy of it) stays.
void RemoveLeftOverSaveFiles(int folderFd) {
  // A folder the user may write to but not list keeps what it holds.
  const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;
  DIR* dir = ::fdopendir(listFd);
  if (dir == nullptr) {
    ::close(listFd);
    return;
  }
  std::vector<std::string> candidates;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsSaveTempName(entry->d_name)) candidates.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  for (const std::string& name : candidates) {
    int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named)) {
      ::unlinkat(folderFd, name.c_str(), 0);
    }
    ::close(fd);
  }
}

}  // namespace

bool IsSaveTempName(std::string_view name) {
  if (name.size() < 1 + kSaveMark.size() + kSaveNameTail || name.front() != '.') return false;
  const std::string_view tail = name.substr(name.size() - kSaveNameTail);
  for (const char c : tail)
    if (!IsLetterOrDigit(c)) return false;
  const std::size_t mark = name.size() - kSaveNameTail - kSaveMark.size();
  return name.substr(mark, kSaveMark.size()) == kSaveMark && mark - 1 <= kSaveNameTargetPart;
}

namespace atomicfile_detail {
void UseNamedNewFiles(bool named) { gNamedNewFiles.store(named); }
}  // namespace atomicfile_detail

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
  // The folder is held by a descriptor that needs no right to read it, only to pass through it.
  folderFd_ = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) {
    const int err = errno;
    return ErrnoText(err);
  }
  RemoveLeftOverSaveFiles(folderFd_);

  if (!gNamedNewFiles.load()) {
    fd_ = ::openat(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    // Linking the finished file in goes through its entry in /proc; without that, a named file.
    if (fd_ >= 0 && ::access("/proc/self/fd", X_OK) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  if (fd_ < 0) {
    // The file system has no unnamed files: the new file has a name of the pattern from the start,
    // and is locked before anything is written, so that no other save takes it for one left over.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      std::string name = SaveNamePattern(target_);
      FillSaveName(name);
      const int fd = ::openat(folderFd_, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        const int err = errno;
        Discard();
        return ErrnoText(err);
      }
      struct stat held {};
      // Another save may have taken the file for one left over between its making and its lock:
      // then it is gone from the folder, and another name is tried.
      if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &held) != 0 || held.st_nlink == 0) {
        ::close(fd);
        continue;
      }
      fd_ = fd;
      temp_ = name;
      named_ = true;
    }
    if (fd_ < 0) {
      Discard();
      return ErrnoText(EEXIST);
    }
  } else if (::flock(fd_, LOCK_EX) != 0) {
    const int err = errno;
    Discard();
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

// Gives the whole unnamed file a name of the save pattern in its folder; the reason of a failure.
std::string AtomicFile::LinkWhole() {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = SaveNamePattern(target_);
    FillSaveName(name);
    if (::linkat(AT_FDCWD, self.c_str(), folderFd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temp_ = name;
      named_ = true;
      return {};
    }
    if (errno != EEXIST) return ErrnoText(errno);
  }
  return ErrnoText(EEXIST);
}

std::string AtomicFile::Commit() {
  if (fd_ < 0) return ErrnoText(EBADF);
  int err = 0;
  if (::fsync(fd_) != 0) err = errno;
  std::string failure = err != 0 ? ErrnoText(err) : std::string();
  if (failure.empty() && !named_) failure = LinkWhole();
  // The lock is held until the name is gone, renamed over the path.
  if (failure.empty() && ::renameat(folderFd_, temp_.c_str(), AT_FDCWD, target_.c_str()) != 0) failure = ErrnoText(errno);
  if (!failure.empty()) {
    Discard();
    return failure;
  }
  named_ = false;
  temp_.clear();
  const int closed = ::close(fd_);
  const int closeErr = errno;
  fd_ = -1;
  // The rename itself reaches the disk with the folder. A file system that cannot sync a folder
  // (or a folder that cannot be read) has still replaced the file, so that is no failure.
  const int syncFd = ::openat(folderFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (syncFd >= 0) {
    ::fsync(syncFd);
    ::close(syncFd);
  }
  ::close(folderFd_);
  folderFd_ = -1;
  if (closed != 0 && closeErr != EINTR) return ErrnoText(closeErr);
  return {};
}

void AtomicFile::Discard() {
  if (named_ && folderFd_ >= 0) ::unlinkat(folderFd_, temp_.c_str(), 0);
  named_ = false;
  temp_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (folderFd_ >= 0) ::close(folderFd_);
  folderFd_ = -1;
}

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFile file;
  std::string reason = file.Open(path);
  if (reason.empty()) reason = file.Write(bytes);
  if (reason.empty()) reason = file.Commit();
  return reason;
}

namespace {

using Status = FileReadResult::Status;

std::string NotAFileReason(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  return "not a regular file";
}

// Opens the regular file at path for reading. Opened without waiting, so that a named pipe at the
// path (which would wait for a writer) or a device is refused before anything is read; for a
// regular file the flag changes nothing and is taken off again. The descriptor, or -1 with result
// saying why.
int OpenRegularFile(const std::string& path, FileReadResult& result, struct stat& st) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    result = {err == ENOENT || err == ENOTDIR ? Status::Missing : Status::Unreadable, ErrnoText(err)};
    return -1;
  }
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    result = {Status::Unreadable, ErrnoText(err)};
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    result = {Status::NotAFile, NotAFileReason(st.st_mode)};
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  result = {};
  return fd;
}

// One read(2), asked again when a signal interrupts it: the bytes read, 0 at the end of the file, or
// -1 with errno set.
ssize_t ReadRetrying(int fd, char* to, std::size_t room) {
  for (;;) {
    const ssize_t n = ::read(fd, to, room);
    if (n >= 0 || errno != EINTR) return n;
  }
}

}  // namespace

FileReadResult ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  FileReadResult result;
  struct stat st {};
  const int fd = OpenRegularFile(path, result, st);
  if (fd < 0) return result;
  bytes.resize(maxBytes);
  std::size_t got = 0;
  while (got < maxBytes) {
    const ssize_t n = ReadRetrying(fd, bytes.data() + got, maxBytes - got);
    if (n < 0) {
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
  return {};
}

FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  FileReadResult result;
  struct stat st {};
  const int fd = OpenRegularFile(path, result, st);
  if (fd < 0) return result;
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
    const ssize_t n = ReadRetrying(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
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
