#pragma once
// Bar > Time Signature: the time signature of the cursor bar, of it and every later bar, or of every
// bar (dialogs/core/barsignatures.h). The window does not read the song: it always opens at 4/4 with
// "Apply to this bar only", and its two lists only ever hold one of their entries.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

#include "dialogs/bardialogcontext.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmBarTimeSig : public QDialog, public kvex_frmBarTimeSigMessages {
  Q_OBJECT
 public:
  kvex_frmBarTimeSig(QWidget* owner, BarDialogContext context);
  void Form_Load();
  void Command1_Click();  // OK
  void Command2_Click() { reject(); }

  QLabel* Label1 = nullptr;
  QComboBox* Combo1 = nullptr;  // numerator "1" .. "32"
  QComboBox* Combo2 = nullptr;  // denominator "1" .. "32", powers of two
  std::array<QRadioButton*, 3> Option1{};
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  BarDialogContext c_;
};

}  // namespace fl
