#pragma once
// kvex_frmBend: the string bend of the cursor note, in the curve editor. Opened modally by the Note
// menu's bend command (and its button and key); every opening makes the window afresh. OK, Clear
// and Cancel close it, Play auditions the beat and leaves it open (editing/effecteditors.h holds
// the rules).
#include "dialogs/effectdialogparts.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmBend : public CurveEffectDialog, public kvex_frmBendMessages {
  Q_OBJECT
 public:
  kvex_frmBend(QWidget* owner, const EffectDialogHost& host);
  ~kvex_frmBend() override;

  // The language, then the note's bend into the editor.
  void Form_Load();
  BendEditor& Editor() { return editor_; }

  std::vector<QToolButton*>& optGType = ShapeButtons;
  QGroupBox*& Frame2 = Frame;

  void Command1_Click() override;
  void Command2_Click() override;
  void Command3_Click() override;
  void Command4_Click() override;

 private:
  BendEditor editor_;
};

}  // namespace fl
