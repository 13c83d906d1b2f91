#pragma once
// kvex_frmTrill: the trill of the cursor note, its fret and its period. Opened modally by the Note
// menu's trill command; every opening makes the window afresh. OK writes and sounds the beat, Clear
// switches the trill off, Cancel leaves the song (editing/effecteditors.h holds the rules).
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

#include "common/widgets/valbox.h"
#include "dialogs/effectdialogparts.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmTrill : public QDialog, public kvex_frmTrillMessages {
  Q_OBJECT
 public:
  kvex_frmTrill(QWidget* owner, const EffectDialogHost& host);

  // The language, then the cursor note's trill into the controls.
  void Form_Load();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  // The form's background: the value box's arrows lose their hover look.
  void Form_MouseMove(int Button, int Shift, float X, float Y);

  // What the controls hold now.
  TrillControls Controls() const;

  QLabel* Label1 = nullptr;
  std::array<QFrame*, 2> lnDark{};  // element 1 only
  QLabel* Label2 = nullptr;
  valBox* valBox1 = nullptr;
  QLabel* Label3 = nullptr;
  std::array<QRadioButton*, 3> optTrillPeriod{};
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  QLabel* Image3 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command1 = nullptr;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  TrillEditor editor_;
};

}  // namespace fl
