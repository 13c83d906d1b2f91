#pragma once
// Bar > Key Signature: the key of the cursor track's cursor bar, of it and every later bar, or of
// every bar of the track (dialogs/core/barsignatures.h). The other tracks keep their keys. The
// window opens on the cursor bar's key; the preview shows the chosen key's flats or sharps on a
// treble staff. The two key lists only ever hold one of their entries.
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

#include "dialogs/bardialogcontext.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmBarKeySig : public QDialog, public kvex_frmBarKeySigMessages {
  Q_OBJECT
 public:
  kvex_frmBarKeySig(QWidget* owner, BarDialogContext context);
  void Form_Load();
  void Command1_Click();  // OK
  void Command2_Click() { reject(); }
  void optMajor_Click();
  void optMinor_Click();
  // The preview of entry ListIndex of the key lists.
  void DrawKeyPreview(int ListIndex);
  const QImage& PreviewImage() const { return preview_; }

  std::array<QLabel*, 2> Label1{};
  QRadioButton* optMajor = nullptr;
  QRadioButton* optMinor = nullptr;
  QComboBox* cmbMajor = nullptr;
  QComboBox* cmbMinor = nullptr;
  QLabel* Picture1 = nullptr;
  QWidget* Picture2 = nullptr;
  // Indexes 1, 2 and 3 exist: "Apply to this bar only" is 3.
  std::array<QRadioButton*, 4> Option1{};
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  void SwitchKeyList(bool minor);
  BarDialogContext c_;
  QImage preview_;
};

}  // namespace fl
