#pragma once
// The percussion line editor: for each line of the cursor track, which drum each of the twelve hit
// symbols plays. Opened modally by the track properties window's Edit Lines; every choice goes into
// the track at once, and the window has no Cancel.
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include <array>

#include "dialogs/songdialogshost.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmEditLines : public QDialog, public kvex_frmEditLinesMessages {
  Q_OBJECT
 public:
  kvex_frmEditLines(QWidget* owner, SongDialogsHost& host);

  // The language, then line 1's drums.
  void Form_Load();
  void TabStrip1_Click();
  void Command1_Click();

  QTabBar* TabStrip1 = nullptr;
  QGroupBox* grp_0 = nullptr;
  std::array<QComboBox*, 12> cmbDrums{};
  std::array<QLabel*, 12> lblLetter{};
  std::array<QLabel*, 8> lblMisc{};  // only lblMisc(7), the hint on the chosen line
  QPushButton* Command1 = nullptr;

 private:
  void ShowLineDrums(int Line);
  void StoreLineDrums(int Line);
  Track* CursorTrack() const;

  SongDialogsHost& host_;
  bool filling_ = false;
  int shownTab_ = 0;  // the tab selected before the latest click
};

}  // namespace fl
