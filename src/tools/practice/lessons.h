#pragma once
// The guitar lessons: rich-text files in five level folders under Data/My Guitar Lessons, listed in
// the Lessons menu level by level, shown one at a time, installed by copying a file the user chose
// and uninstalled by deleting the shown one.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

struct LessonLevel {
  std::string_view Folder;   // the folder's fixed name
  std::string_view Submenu;  // the level's submenu
  std::string_view Items;    // its item array: Install, a separator, one item per lesson
};
inline constexpr std::array<LessonLevel, 5> kLessonLevels = {{
    {"Novice", "mnuNovice", "mNovice"},
    {"Easy", "mnuEasy", "mEasy"},
    {"Intermediate", "mnuIntermediate", "mIntermediate"},
    {"Difficult", "mnuDifficult", "mDifficult"},
    {"Expert", "mnuExpert", "mExpert"},
}};

std::filesystem::path LessonsFolder();
std::filesystem::path LessonLevelFolder(std::size_t level);

// Makes the lessons folder and its five level folders; existing folders stay as they are.
void CreateLessonFolders();

// The lessons of a level, as its menu lists them: the normal files of the folder by name.
std::vector<std::string> ListLessons(std::size_t level);

// The window caption of a shown lesson: the level's word, a blank, the window's name, " - [", the
// lesson's file name and "]".
std::string LessonCaption(const std::string& LevelWord, const std::string& GuitarLessons, const std::string& Title);

// Copies a chosen file into a level folder under its own name (replacing a lesson of that name,
// whole or not at all). The new lesson's path, or an empty path with the reason in error.
std::filesystem::path InstallLessonFile(const std::filesystem::path& source, std::size_t level, std::string& error);

// The text box's size in a window of that outer size: it keeps its left and top edges, 150 twips
// spare to the right and 830 below; never smaller than minimum.
struct LessonBoxSize {
  int Width = 0, Height = 0;
};
LessonBoxSize LessonBoxSizeIn(int outerWidth, int outerHeight, int left, int top, int minimum);

}  // namespace fl
