#pragma once
// Operations > Batch > Note Settings: one playing property (palm mute, let ring, dynamic, or an
// offset added to the fret numbers) set on every beat of a range of the cursor track
// (dialogs/core/batchoperations.h). The window stays open beside the main window; the track and
// its bars are read when OK is pressed. OK asks the edit lock again, since another song may have
// been opened meanwhile, and leaves one undo step. Its lists only ever hold one of their entries.
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <functional>

#include "dialogs/bardialogcontext.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmBatch : public QDialog, public kvex_frmBatchMessages {
  Q_OBJECT
 public:
  kvex_frmBatch(QWidget* owner, BarDialogContext context, std::function<bool()> PasswordCorrect,
                std::function<void(UndoRecord)> StoreUndoStep);
  void Form_Load();
  void cmbOp_Click();
  void Command1_Click();  // OK
  void Cancel_Click() { close(); }

  QLabel* Label4 = nullptr;
  QComboBox* cmbOp = nullptr;
  QLabel* Label5 = nullptr;
  QComboBox* cmbBoolean = nullptr;
  QComboBox* cmbVolume = nullptr;
  QComboBox* cmbValue = nullptr;
  QGroupBox* grpRange = nullptr;
  QLabel* lblMisc = nullptr;
  QLineEdit* txtFromBar = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* txtFromChord = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* txtToBar = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* txtToChord = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Cancel = nullptr;

 private:
  BarDialogContext c_;
  std::function<bool()> passwordCorrect_;
  std::function<void(UndoRecord)> storeUndoStep_;
};

}  // namespace fl
