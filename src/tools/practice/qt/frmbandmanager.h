#pragma once
// frmBandManager: the band's members and its diary, one page each, switched by the toolbar. The
// members are cards on a page with an editor for one member; the diary is a list of subjects and
// dates with an editor for one entry. The main window opens it from the Tools menu, and its
// start-up reminder opens the diary page through ShowDiaryPage. The rules are in
// tools/practice/banddiary.h, bandmembers.h and bandpages.h.
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include <array>
#include <string>
#include <vector>

#include "common/launcherwindows.h"
#include "common/widgets/picturebox.h"
#include "common/widgets/wheelhook.h"
#include "language/generated/messages.h"
#include "tools/practice/bandmembers.h"
#include "tools/practice/qt/loadsagain.h"
#include "tools/practice/qt/practicewindowhost.h"

namespace fl {

class frmBandManager : public QMainWindow, public frmBandManagerMessages, public WheelReceiver, public DiaryPageWindow {
  Q_OBJECT
 public:
  frmBandManager(QWidget* owner, PracticeWindowHost& host);

  void Form_Load();
  // A toolbar button by its number (1 New, 3 the members page, 4 the diary page; 2 and 5 are
  // separators), as the toolbar and other windows press it.
  void ToolBar1_ButtonClick(int Button);
  void ShowDiaryPage() override { ToolBar1_ButtonClick(4); }
  void MouseWheel(std::int32_t Keys, std::int32_t Delta, std::int32_t X, std::int32_t Y) override;
  void mnuNew_Click();
  void mnuHelpo_Click();

  // The diary page.
  void DrawDiaryList();
  void picDiary_MouseDown(double X, double Y);
  void NewDiaryEntry();
  void OpenDiaryEntry(int Index);
  void cmbMonth_Click();
  void txtYear_Change();
  void Command2_Click();  // save the entry
  void Command1_Click();  // cancel
  void Command6_Click();  // delete the entry

  // The members page.
  void DrawMemberGrid();
  void picMembers_MouseMove(double X, double Y);
  void picMembers_MouseDown(double X, double Y);
  void NewMember();
  void OpenMember(int Index);
  void Command4_Click();  // save the member
  void Command5_Click();  // cancel
  void Command3_Click();  // delete the member
  void Command7_Click();  // e-mail

  bool MembersPageShown = true;
  const std::vector<std::string>& DiaryEntries() const { return lstDiary; }
  const std::vector<std::string>& Members() const { return lstMembers; }

  QToolBar* Toolbar1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel1 = nullptr;
  QMenu* mnuActions = nullptr;
  QAction* mnuNew = nullptr;
  QAction* mnuHelpo = nullptr;

  PictureBox* picDiary = nullptr;
  QScrollBar* VScroller2 = nullptr;
  QFrame* picEntryEdit = nullptr;
  QLineEdit* txtSubject = nullptr;
  QComboBox* cmbMonth = nullptr;
  QComboBox* cmbDay = nullptr;
  QLineEdit* txtYear = nullptr;
  QLineEdit* txtMemo = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command6 = nullptr;

  PictureBox* picMembers = nullptr;
  QScrollBar* VScroller = nullptr;
  QFrame* picEdit = nullptr;
  QLineEdit* txtMemberName = nullptr;
  QLineEdit* txtMemberAddress = nullptr;
  QLineEdit* txtMemberTelephone = nullptr;
  QLineEdit* txtMemberEmail = nullptr;
  QLineEdit* txtMemberInstrument = nullptr;
  QLineEdit* txtMemberEquipment = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command7 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Shown again after a close: loaded again, on the members page, from the folders as they are.
  void showEvent(QShowEvent* event) override;

 private:
  void BuildDiaryEditor();
  void BuildMemberEditor();
  void InitDiary();
  void InitMembers();
  void FillDayList(int Month);
  void ShowEditor(QFrame& editor, QWidget& page);
  void CloseDiaryEditor();
  void CloseMemberEditor();
  MemberGrid Grid() const;
  BandMember EditorMember() const;
  // The member's five field boxes in the file's order: address, telephone, e-mail, instrument,
  // equipment.
  std::array<QLineEdit*, 5> MemberFieldBoxes() const;

  PracticeWindowHost& host_;
  std::vector<std::string> lstDiary;
  std::vector<std::string> lstMembers;
  LoadsAgainAfterClose reload_;
};

}  // namespace fl
