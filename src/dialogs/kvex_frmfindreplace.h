#pragma once
// Edit > Find / Replace: finds, in the cursor track, a beat whose frets match a one-beat fragment
// typed per string, moves the cursor there, and writes a second fragment into beats
// (dialogs/core/fragmentsearch.h). Cells of strings the track does not have are hidden but still
// checked. Every message box takes the window's caption as its title.
//
// The window stays open while the user works; each Replace and each Replace All is one undo step.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <functional>

#include "dialogs/bardialogcontext.h"
#include "dialogs/core/fragmentsearch.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmFindReplace : public QDialog, public kvex_frmFindReplaceMessages {
  Q_OBJECT
 public:
  kvex_frmFindReplace(QWidget* owner, BarDialogContext context, std::function<void(UndoRecord)> StoreUndoStep);
  void Form_Load();
  void Command2_Click();  // Find
  void cmdFind_Click();   // Find Next
  void cmdReplace_Click();
  void cmdReplaceAll_Click();
  void Command1_Click() { accept(); }  // Close

  QGroupBox* Frame1 = nullptr;
  std::array<QLineEdit*, 7> txtFindTab{};
  QGroupBox* Frame2 = nullptr;
  std::array<QLineEdit*, 7> txtReplaceTab{};
  std::array<QLabel*, 2> Label1{};
  QRadioButton* optDown = nullptr;
  QRadioButton* optUp = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* cmdFind = nullptr;
  QPushButton* cmdReplace = nullptr;
  QPushButton* cmdReplaceAll = nullptr;
  QPushButton* Command1 = nullptr;

 private:
  // Normalises every cell in the window; false (with its message) when one is invalid.
  bool ValidateFragments();
  TabFragment Column(const std::array<QLineEdit*, 7>& cells) const;
  void ShowColumn(std::array<QLineEdit*, 7>& cells, const TabFragment& fragment);
  void Search(bool fromNext);
  void Box(const std::string& text, PromptIcon icon);

  BarDialogContext c_;
  std::function<void(UndoRecord)> storeUndoStep_;
};

}  // namespace fl
