#include "common/libraryrebuild.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>

namespace fl {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& p) { return "\"" + p.filename().string() + "\""; }

std::string Reason(const std::error_code& ec) { return ec.message(); }

// A new empty folder beside folder, named after it and hidden, that no other run uses.
std::optional<fs::path> FreshFolderBeside(const fs::path& folder, const char* what) {
  std::string pattern = (folder.parent_path() / ("." + folder.filename().string() + "." + what + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return fs::path(pattern);
}

// Renames from onto to, failing when to exists (a folder appearing meanwhile is not replaced).
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    ec.assign(errno, std::generic_category());
    return false;
  }
  // A file system without the flag: the test and the rename are two steps.
  if (fs::exists(fs::symlink_status(to, ec))) {
    ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  ec.clear();
  fs::rename(from, to, ec);
  return !ec;
}

// Exchanges two folders at once, so that the library's name never points at nothing.
bool Exchange(const fs::path& a, const fs::path& b, std::error_code& ec) {
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    ec.assign(errno, std::generic_category());
    return false;
  }
  // Without the exchange: b steps aside, a takes its name, and b comes back should that fail.
  const auto aside = FreshFolderBeside(b, "old");
  if (!aside) {
    ec.assign(errno, std::generic_category());
    return false;
  }
  fs::remove(*aside, ec);
  fs::rename(b, *aside, ec);
  if (ec) return false;
  fs::rename(a, b, ec);
  if (ec) {
    std::error_code back;
    fs::rename(*aside, b, back);
    return false;
  }
  fs::rename(*aside, a, ec);
  return !ec;
}

// Moves the named entries from one folder to another; on a failure, the ones moved go back. True
// when all moved; the first failure's text otherwise (empty when everything went back).
bool MoveEntries(const std::vector<std::string>& names, const fs::path& from, const fs::path& to,
                 std::string& why, bool& stranded) {
  stranded = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to / names[i], ec))) {
      why = Quoted(names[i]) + " in the library has the name of one of the program's own records; rename it and try again";
    } else if (fs::rename(from / names[i], to / names[i], ec); ec) {
      why = Quoted(names[i]) + " in the library cannot be moved: " + Reason(ec);
    } else {
      continue;
    }
    for (std::size_t j = 0; j < i; ++j) {
      std::error_code back;
      fs::rename(to / names[j], from / names[j], back);
      if (back) stranded = true;
    }
    return false;
  }
  return true;
}

std::optional<fs::path> FreshLibrary(const fs::path& folder,
                                     const std::function<std::optional<std::string>(const fs::path&)>& write,
                                     std::string& why) {
  auto fresh = FreshFolderBeside(folder, "new");
  if (!fresh) {
    why = "no new library can be made beside " + Quoted(folder) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // mkdtemp makes the folder for its owner alone; the library gets the permissions of the folder it
  // replaces, or those a folder made by hand would get.
  std::error_code permissionsError;
  const fs::file_status old = fs::status(folder, permissionsError);
  if (!permissionsError && fs::exists(old)) {
    fs::permissions(*fresh, old.permissions(), permissionsError);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    fs::permissions(*fresh, static_cast<fs::perms>(0777 & ~mask), permissionsError);
  }
  if (auto failed = write(*fresh)) {
    why = *failed;
    std::error_code ec;
    fs::remove_all(*fresh, ec);
    return std::nullopt;
  }
  return fresh;
}

}  // namespace

std::optional<std::string> CreateLibraryFolder(const fs::path& folder,
                                               const std::function<std::optional<std::string>(const fs::path&)>& write) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(folder, ec))) return Quoted(folder) + " exists already";
  std::string why;
  const auto fresh = FreshLibrary(folder, write, why);
  if (!fresh) return why;
  if (!RenameNoReplace(*fresh, folder, ec)) {
    std::error_code ignored;
    fs::remove_all(*fresh, ignored);
    return Quoted(folder) + " cannot be made: " + Reason(ec);
  }
  return std::nullopt;
}

LibraryRebuild RebuildLibraryFolder(const fs::path& given,
                                    const std::function<std::optional<std::string>(const fs::path&)>& write,
                                    const std::function<bool(const fs::directory_entry&)>& isRecord) {
  LibraryRebuild result;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(given, ec);
  if (!fs::exists(status)) {
    result.Error = CreateLibraryFolder(given, write);
    return result;
  }
  // A library the user linked elsewhere is rebuilt where it lies, and the link stays.
  const fs::path folder = fs::is_symlink(status) ? fs::canonical(given, ec) : given;
  if (ec || !fs::is_directory(fs::symlink_status(folder, ec))) {
    result.Error = Quoted(given) + " is not a folder";
    return result;
  }
  std::vector<std::string> keep;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!isRecord(*it)) keep.push_back(it->path().filename().string());
  }
  if (ec) {
    result.Error = Quoted(folder) + " cannot be read: " + Reason(ec);
    return result;
  }
  std::sort(keep.begin(), keep.end());
  std::string why;
  const auto fresh = FreshLibrary(folder, write, why);
  if (!fresh) {
    result.Error = why;
    return result;
  }
  bool stranded = false;
  if (!MoveEntries(keep, folder, *fresh, why, stranded)) {
    result.Error = why;
    if (stranded) {
      *result.Error += "; some of your entries are now in " + fresh->string();
    } else {
      fs::remove_all(*fresh, ec);
    }
    return result;
  }
  if (!Exchange(*fresh, folder, ec)) {
    const std::string reason = Reason(ec);
    MoveEntries(keep, *fresh, folder, why, stranded);
    result.Error = Quoted(folder) + " cannot be replaced: " + reason;
    if (stranded) {
      *result.Error += "; some of your entries are now in " + fresh->string();
    } else {
      fs::remove_all(*fresh, ec);
    }
    return result;
  }
  result.Kept = std::move(keep);
  // The old library now lies where the fresh one was made and holds only its records; a record that
  // is a folder (or anything else that will not go) is left there and named.
  std::vector<fs::path> old;
  for (fs::directory_iterator it(*fresh, ec), end; !ec && it != end; it.increment(ec)) old.push_back(it->path());
  for (const fs::path& record : old) {
    std::error_code one;
    fs::remove(record, one);
  }
  fs::remove(*fresh, ec);
  if (fs::exists(fs::symlink_status(*fresh, ec))) result.LeftOver = *fresh;
  return result;
}

std::string KeptEntriesText(const std::vector<std::string>& kept) {
  std::string text;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) text += i + 1 == kept.size() ? " and " : ", ";
    text += "\"" + kept[i] + "\"";
  }
  return text;
}

std::string NotDeletedText(const std::vector<std::string>& notDeleted, std::size_t chosen) {
  return std::to_string(notDeleted.size()) + " of the " + std::to_string(chosen) +
         " chosen could not be deleted and are still there: " + KeptEntriesText(notDeleted) + ".";
}

}  // namespace fl
