#include "docfile/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) return ErrnoText(ENOENT);
  std::string target = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  mode_t mode = 0;
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return ErrnoText(EISDIR);
    mode = st.st_mode & 07777;
  } else {
    mode = 0666 & ~CurrentUmask();
  }

  const std::string folder = FolderOf(target);
  // The new file is hidden and named after the target, cut short so that the name stays within
  // what a folder entry holds.
  std::string temp =
      (folder == "/" ? std::string("/") : folder + "/") + "." + NameOf(target).substr(0, 200) + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return ErrnoText(errno);

  int err = 0;
  if (::fchmod(fd, mode) != 0) err = errno;
  if (err == 0 && !WriteAll(fd, bytes)) err = errno;
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return ErrnoText(err);
  }
  // The rename itself reaches the disk with the folder. A file system that cannot sync a folder
  // has still replaced the file, so that is no failure.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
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
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      // The file may have grown since fstat; read on, within the limit.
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
