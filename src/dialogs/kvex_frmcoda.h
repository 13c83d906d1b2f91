#pragma once
// Bar > Coda: the four-step wizard that places the song's one coda system (dialogs/core/
// codawizard.h): the sign, "D.S. Al Coda", "To Coda" and the coda, each on a bar chosen from the
// bars its step allows. Finish clears every coda mark of the song before it sets the new ones.
//
// Loading may end the wizard before it is shown: a song that has a coda asks whether to remove it
// (No: nothing changes) and then whether to set up a new one (No: the old one stays removed); a
// song of fewer than three bars is refused. Form_Load then returns false and the window is not
// shown. Going back a step empties that step's choice.
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>

#include "dialogs/bardialogcontext.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmCoda : public QDialog, public kvex_frmCodaMessages {
  Q_OBJECT
 public:
  kvex_frmCoda(QWidget* owner, BarDialogContext context);
  // True when the wizard is to be shown.
  bool Form_Load();
  void ShowStep(int Step);
  void cmdNext_Click(int Index);
  void cmdPrev_Click(int Index);
  // The step whose frame is shown.
  int Step() const { return step_; }

  std::array<QGroupBox*, 4> grp{};
  std::array<QComboBox*, 4> cmbBar{};
  std::array<QPushButton*, 4> cmdPrev{};
  std::array<QPushButton*, 4> cmdNext{};
  // The question and the explanation of each step: Label1/Label2, Label4/Label3, Label5/Label6,
  // Label8/Label7.
  std::array<QLabel*, 4> Question{};
  std::array<QLabel*, 4> Explanation{};

 private:
  void FillBarList(int Index, std::int32_t First, std::int32_t Last);
  // The chosen entry of box Index, the first entry chosen when there is none.
  int ChosenEntry(int Index);
  std::int32_t NumberIn(int Index) const;
  BarDialogContext c_;
  int step_ = 0;
};

}  // namespace fl
