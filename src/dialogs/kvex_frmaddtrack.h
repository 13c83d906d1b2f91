#pragma once
// The add-track window: the kind of the new track and its place. OK adds it
// (editing/addtrack.h), redraws, and opens the track properties window on it; Cancel changes
// nothing. It starts on "Instrumental" and "Last" at every opening.
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <array>

#include "dialogs/songdialogshost.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmAddTrack : public QDialog, public kvex_frmAddTrackMessages {
  Q_OBJECT
 public:
  kvex_frmAddTrack(QWidget* owner, SongDialogsHost& host);

  void Form_Load();
  void Command1_Click();  // OK
  void Command2_Click();  // Cancel

  bool UnloadOnClose = false;

  QGroupBox* Frame1 = nullptr;
  QRadioButton* Option1 = nullptr;  // Percussion
  QRadioButton* Option2 = nullptr;  // Instrumental
  QGroupBox* Frame2 = nullptr;
  std::array<QRadioButton*, 4> optPos{};  // First, Prev, Next, Last
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  void done(int result) override;

 private:
  SongDialogsHost& host_;
};

}  // namespace fl
