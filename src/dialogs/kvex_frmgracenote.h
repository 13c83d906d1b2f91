#pragma once
// kvex_frmGraceNote: the grace note of the cursor note: its fret or a dead note, its length, its
// dynamic and its transition into the note. Opened modally by the Note menu's grace-note command;
// every opening makes the window afresh. OK writes, Clear switches the grace note off, Cancel
// leaves the song (editing/effecteditors.h holds the rules).
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <array>
#include <vector>

#include "common/widgets/valbox.h"
#include "dialogs/effectdialogparts.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmGraceNote : public QDialog, public kvex_frmGraceNoteMessages {
  Q_OBJECT
 public:
  kvex_frmGraceNote(QWidget* owner, const EffectDialogHost& host);

  // The language, then the cursor note's grace-note record into the controls.
  void Form_Load();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  // The "Note" frame: the value box's arrows lose their hover look.
  void Frame4_MouseMove(int Button, int Shift, float X, float Y);

  GraceNoteControls Controls() const;

  QLabel* Label1 = nullptr;
  std::array<QFrame*, 2> lnDark{};  // element 1 only
  QGroupBox* Frame4 = nullptr;
  QCheckBox* chkDeadNote = nullptr;
  QLabel* Label2 = nullptr;
  valBox* valBox1 = nullptr;
  QGroupBox* Frame7 = nullptr;
  std::vector<QToolButton*> optDynamic;     // 0 fff .. 7 ppp
  QGroupBox* Frame5 = nullptr;
  std::vector<QToolButton*> optDuration;    // 0 sixteenth .. 2 sixty-fourth
  QGroupBox* Frame6 = nullptr;
  std::vector<QToolButton*> optTransition;  // 0 none, 1 slide, 2 bend, 3 hammer-on / pull-off
  QPushButton* Command3 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  GraceNoteEditor editor_;
};

}  // namespace fl
