#include "dialogs/kvex_frmtremolo.h"

#include "language/qt/languageloader.h"

namespace fl {

namespace {

// The prompt runs to the end of the line under it: at the designed 4350 twips the program's font
// cuts off its last word.
const CurveEffectDialog::Design kTremoloDesign = {
    "kvex_frmTremolo", 7110, 4290, 6880, 195, 7000, "Frame1", "Option1", 120, 615, {240, 672, 1104, 1536, 1968, 2400}, 2640, 4335, 2160, 630,
    5880, 4680, 5880};

}  // namespace

kvex_frmTremolo::kvex_frmTremolo(QWidget* owner, const EffectDialogHost& host)
    : CurveEffectDialog(owner), editor_(host.Services) {
  Build(editor_.Curve, kTremoloDesign);
  ApplyDesignTexts(*this);
}

kvex_frmTremolo::~kvex_frmTremolo() { Unhook(); }

void kvex_frmTremolo::Form_Load() {
  LoadLanguage(*this);
  editor_.Form_Load();
  Command1->setFocus();
}

void kvex_frmTremolo::Command1_Click() {
  editor_.Command1_Click();
  accept();
}

void kvex_frmTremolo::Command2_Click() {
  editor_.Command2_Click();
  reject();
}

void kvex_frmTremolo::Command3_Click() {
  editor_.Command3_Click();
  accept();
}

void kvex_frmTremolo::Command4_Click() { editor_.Command4_Click(); }

}  // namespace fl
