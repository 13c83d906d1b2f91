#pragma once
// The page setup dialog: paper size, orientation and the unit of the rulers. Every choice changes
// the program's page values at once; OK lays the song out anew and redraws it, Cancel only closes
// (what was chosen stays in force).
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <functional>

#include "document/editstate.h"
#include "exchange/printing/pagesetup.h"
#include "language/generated/messages.h"

namespace fl {

struct PageSetupContext {
  // The program's page values, read when the dialog loads and written at every choice.
  std::function<PageValues()> GetPageValues;
  std::function<void(const PageValues&)> SetPageValues;
  EditState& Edit;
  std::function<void()> DrawDocument;
};

class kvex_frmPageSetup : public QDialog, public kvex_frmPageSetupMessages {
  Q_OBJECT
 public:
  kvex_frmPageSetup(QWidget* owner, PageSetupContext context);

  // The language, the orientation marked, the stored paper and unit chosen (and so applied) again.
  void Form_Load();

  void cmbPaperSize_Click();
  void cmbPaperSize_Change();
  void cmbScale_Click();
  void cmbScale_Change();
  void Picture3_Click();  // portrait
  void Picture4_Click();  // landscape
  void Picture3_DblClick();
  void Picture4_DblClick();
  void Command1_Click();  // OK
  void Command2_Click();  // Cancel

  QComboBox* cmbPaperSize = nullptr;
  QComboBox* cmbScale = nullptr;
  QFrame* picPortrait = nullptr;
  QFrame* PicLandscape = nullptr;
  QLabel* Picture3 = nullptr;
  QLabel* Picture4 = nullptr;
  std::array<QLabel*, 2> Label1{};
  std::array<QLabel*, 3> lblMisc{};  // elements 1 and 2
  std::array<QFrame*, 2> lnDark{};
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void ChooseOrientation(bool Landscape);
  void MarkOrientation(bool Landscape);
  PageSetupContext c_;
};

}  // namespace fl
