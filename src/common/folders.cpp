/*
 * Keeps the program folder in a function-local optional. The first ProgramFolder call fills it
 * from the executable's location, unless SetProgramFolder has set it earlier; DataFolder builds on
 * it.
 */
#include "common/folders.h"

#include <optional>
#include <system_error>

namespace fl {

namespace {

std::optional<std::filesystem::path>& ChosenProgramFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  // /proc/self/exe is Linux's link to the running binary; when it fails, the working folder is
  // used, and "." when that fails too.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && exe.has_parent_path()) return exe.parent_path();
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : here;
}

}  // namespace

std::filesystem::path ProgramFolder() {
  std::optional<std::filesystem::path>& folder = ChosenProgramFolder();
  if (!folder) folder = ExecutableFolder();
  return *folder;
}

void SetProgramFolder(const std::filesystem::path& folder) { ChosenProgramFolder() = folder; }

std::filesystem::path DataFolder() { return ProgramFolder() / "Data"; }

}  // namespace fl
