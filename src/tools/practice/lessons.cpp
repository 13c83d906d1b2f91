/*
 * Manages lesson files on disk. It works with fixed level folders under the data folder, lists a
 * level's files for its menu, builds the window caption, copies a chosen file into a level, and
 * sizes the text box to the window.
 */
#include "tools/practice/lessons.h"

#include <algorithm>
#include <system_error>

#include "common/folders.h"
#include "common/helpers.h"
#include "docfile/atomicfile.h"
#include "tools/practice/practicefiles.h"
#include "tools/scales/library.h"

namespace fl {
namespace lessons_detail {

// A lesson is a page or a few of rich text, pictures perhaps; a file beyond this is none.
constexpr std::size_t kMaxLessonBytes = 64 * 1024 * 1024;

}  // namespace lessons_detail

std::filesystem::path LessonsFolder() { return DataFolder() / "My Guitar Lessons"; }

std::filesystem::path LessonLevelFolder(std::size_t level) {
  // at() throws std::out_of_range for a level of 5 or more, so callers must pass an index into
  // kLessonLevels.
  return LessonsFolder() / std::string(kLessonLevels.at(level).Folder);
}

void CreateLessonFolders() {
  // Failures are ignored, and a folder that already exists is not an error.
  std::error_code ignored;
  std::filesystem::create_directories(LessonsFolder(), ignored);
  for (std::size_t level = 0; level < kLessonLevels.size(); ++level) {
    std::filesystem::create_directories(LessonLevelFolder(level), ignored);
  }
}

std::vector<std::string> ListLessons(std::size_t level) { return ListRecordFiles(LessonLevelFolder(level)); }

std::string LessonCaption(const std::string& LevelWord, const std::string& GuitarLessons, const std::string& Title) {
  // Example: "Novice", "Guitar Lessons" and "Chords.rtf" give "Novice Guitar Lessons -
  // [Chords.rtf]".
  return LevelWord + " " + GuitarLessons + " - [" + Title + "]";
}

std::filesystem::path InstallLessonFile(const std::filesystem::path& source, std::size_t level, std::string& error) {
  const std::string name = StripPath(source.string());
  // Both name checks run before any reading, so a rejected name never opens the source.
  if (!IsLibraryName(name)) {
    error = "\"" + source.string() + "\" names no file";
    return {};
  }
  // The level's menu lists no hidden file: a lesson installed as one could not be chosen again.
  if (!IsListedRecordName(name)) {
    error = "\"" + name + "\" would be a hidden file of the level's folder";
    return {};
  }
  std::string bytes;
  const FileReadResult read = ReadWholeFile(source.string(), lessons_detail::kMaxLessonBytes, bytes);
  if (read.Outcome != FileReadResult::Status::Ok) {
    // The reader's own reason is used when it gives one; otherwise a generic message names the
    // file.
    error = read.Reason.empty() ? "the file " + source.string() + " cannot be read" : read.Reason;
    return {};
  }
  // Folders are made only after the source has been read, so a failed read creates nothing.
  CreateLessonFolders();
  const std::filesystem::path target = LessonLevelFolder(level) / name;
  // An empty result from the atomic write means success; any other text is its reason and yields
  // an empty path.
  error = WriteFileAtomically(target.string(), bytes);
  return error.empty() ? target : std::filesystem::path();
}

LessonBoxSize LessonBoxSizeIn(int outerWidth, int outerHeight, int left, int top, int minimum) {
  // Example: outer 9000 by 7000 with the box at 120, 500 and minimum 1000 gives 8730 by 5670.
  return {std::max(minimum, outerWidth - left - 150), std::max(minimum, outerHeight - top - 830)};
}

}  // namespace fl
