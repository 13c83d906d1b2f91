#pragma once
// frmLessons: the guitar lessons. The Lessons menu has a submenu per level with an Install command
// and one item per lesson; a chosen lesson is shown in the rich-text box and named in the caption;
// Uninstall deletes the shown lesson. The rules are in tools/practice/lessons.h and richtext.h.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTextEdit>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "tools/practice/lessons.h"
#include "tools/practice/qt/loadsagain.h"
#include "tools/practice/qt/practicewindowhost.h"

namespace fl {

class frmLessons : public QMainWindow, public frmLessonsMessages {
  Q_OBJECT
 public:
  // The text the box holds before any lesson is chosen.
  static constexpr const char* kDefaultText = "Select a Lesson by clicking on the Lesson Title above.";

  frmLessons(QWidget* owner, PracticeWindowHost& host);

  void Form_Load();
  void Form_Resize();
  // A level's item (level 0 Novice to 4 Expert): Index 0 installs, 2 onwards shows that lesson.
  void LevelItem_Click(std::size_t level, int Index);
  void mNovice_Click(int Index) { LevelItem_Click(0, Index); }
  void mEasy_Click(int Index) { LevelItem_Click(1, Index); }
  void mIntermediate_Click(int Index) { LevelItem_Click(2, Index); }
  void mDifficult_Click(int Index) { LevelItem_Click(3, Index); }
  void mExpert_Click(int Index) { LevelItem_Click(4, Index); }
  void mnuDeleteLesson_Click();
  void mnuHelpo_Click();

  // The shown lesson's file; empty when none is shown.
  const std::filesystem::path& LessonFile() const { return lessonFile_; }
  // The items of a level's menu: Install, the separator, the lessons.
  QList<QAction*> LevelItems(std::size_t level) const;

  QMenu* mnuLessons = nullptr;
  std::array<QMenu*, 5> mnuLevel{};  // mnuNovice ... mnuExpert
  QAction* MnuBar0 = nullptr;
  QAction* mnuDeleteLesson = nullptr;
  QAction* mnuHelpo = nullptr;
  QTextEdit* txtLesson = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Shown again after a close: loaded again, its menus from the level folders as they are.
  void showEvent(QShowEvent* event) override;

 private:
  void FillLessonMenus();
  void FillLevelMenu(std::size_t level);
  void ShowLesson(const std::filesystem::path& Path, const std::string& LevelWord, const std::string& Title);
  void ShowChooseALesson();
  void InstallLesson(std::size_t level);
  std::string LevelWord(std::size_t level) const;
  void ResetBox();

  PracticeWindowHost& host_;
  std::array<std::vector<std::string>, 5> lessons_;
  std::filesystem::path lessonFile_;
  LoadsAgainAfterClose reload_;
};

}  // namespace fl
