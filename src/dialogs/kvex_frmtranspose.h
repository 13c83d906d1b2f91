#pragma once
// The transpose window: the tracks to move, ticked in a list, and the number of semitones. OK moves
// every chosen track (editing/transposetracks.h), redraws and closes; with no track chosen it says
// so and stays open.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/widgets/valbox.h"
#include "dialogs/songdialogshost.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmTranspose : public QDialog, public kvex_frmTransposeMessages {
  Q_OBJECT
 public:
  kvex_frmTranspose(QWidget* owner, SongDialogsHost& host);

  // The language, then every track's name.
  void Form_Load();
  void Command1_Click();  // OK
  void Command2_Click();  // Cancel
  void Command3_Click();  // All
  void Command4_Click();  // None

  bool UnloadOnClose = false;

  QLabel* Label1 = nullptr;
  QListWidget* List1 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QLabel* Label2 = nullptr;
  valBox* valBox1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  void done(int result) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  SongDialogsHost& host_;
};

}  // namespace fl
