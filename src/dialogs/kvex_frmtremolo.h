#pragma once
// kvex_frmTremolo: the tremolo-bar curve of the cursor beat, in the curve editor. Opened modally by
// the Chord menu's tremolo-bar command on a beat that sounds; every opening makes the window
// afresh. OK, Clear and Cancel close it, Play auditions the beat and leaves it open
// (editing/effecteditors.h holds the rules).
#include "dialogs/effectdialogparts.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmTremolo : public CurveEffectDialog, public kvex_frmTremoloMessages {
  Q_OBJECT
 public:
  kvex_frmTremolo(QWidget* owner, const EffectDialogHost& host);
  ~kvex_frmTremolo() override;

  // The language, then the beat's tremolo bar into the editor.
  void Form_Load();
  TremoloBarEditor& Editor() { return editor_; }

  std::vector<QToolButton*>& Option1 = ShapeButtons;
  QGroupBox*& Frame1 = Frame;

  void Command1_Click() override;
  void Command2_Click() override;
  void Command3_Click() override;
  void Command4_Click() override;

 private:
  TremoloBarEditor editor_;
};

}  // namespace fl
