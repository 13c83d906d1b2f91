#pragma once
// frmWebsites: the bookmark editor. The list of stored web sites, a name and an address box, and
// commands to open the address, clear the boxes, save and delete. The main window shows it modally
// and builds its Websites menu from the same folder when it closes; the rules are in
// tools/practice/bookmarks.h.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "tools/practice/qt/practicewindowhost.h"

namespace fl {

class frmWebsites : public QDialog, public frmWebsitesMessages {
  Q_OBJECT
 public:
  frmWebsites(QWidget* owner, PracticeWindowHost& host);

  void Form_Load();
  void Form_Unload();
  // The list's click: the address of the chosen bookmark into txtURL, its name into txtName.
  void List1_Click();
  void Command1_Click();  // open
  void Command2_Click();  // save
  void Command3_Click();  // clear
  void Command4_Click();  // delete
  void cmdClose_Click();

  QLabel* lblCurrentlyStoredWebsites = nullptr;
  QFrame* Picture1 = nullptr;
  QListWidget* List1 = nullptr;
  QLabel* lblName = nullptr;
  QLineEdit* txtName = nullptr;
  QLabel* lblURL = nullptr;
  QLineEdit* txtURL = nullptr;
  QToolButton* Command1 = nullptr;
  QToolButton* Command3 = nullptr;
  QToolButton* Command2 = nullptr;
  QToolButton* Command4 = nullptr;
  QPushButton* cmdClose = nullptr;

 protected:
  // Every way the dialog ends (Close, Escape, the title bar's button) unloads it.
  void done(int result) override;

 private:
  void RefreshSiteList();

  PracticeWindowHost& host_;
};

}  // namespace fl
