/*
 * Wraps a BendEditor in the curve editor window: Build lays it out from kBendDesign, and each
 * button forwards to the editor. OK, Clear and Cancel then close the window; the fourth button
 * leaves it open.
 */
#include "dialogs/kvex_frmbend.h"

#include "language/qt/languageloader.h"

namespace fl {

namespace {

const CurveEffectDialog::Design kBendDesign = {
    "kvex_frmBend", 6570, 4320, 4215, 255, 6450,
    "Frame2", "optGType", 240, 495, {240, 675, 1110, 1530, 1965, 0}, 1920, 4515, 1560, 645, 5400, 4200, 5400};

}  // namespace

kvex_frmBend::kvex_frmBend(QWidget* owner, const EffectDialogHost& host)
    : CurveEffectDialog(owner), editor_(host.Services) {
  Build(editor_.Curve, kBendDesign);
  ApplyDesignTexts(*this);
}

// Runs before the members are destroyed, so editor_ is still alive while Unhook runs.
kvex_frmBend::~kvex_frmBend() { Unhook(); }

void kvex_frmBend::Form_Load() {
  LoadLanguage(*this);
  editor_.Form_Load();
  Command1->setFocus();
}

void kvex_frmBend::Command1_Click() {
  editor_.Command1_Click();
  accept();
}

void kvex_frmBend::Command2_Click() {
  editor_.Command2_Click();
  reject();
}

void kvex_frmBend::Command3_Click() {
  editor_.Command3_Click();
  accept();
}

// Neither accept nor reject is called, so the window stays open.
void kvex_frmBend::Command4_Click() { editor_.Command4_Click(); }

}  // namespace fl
