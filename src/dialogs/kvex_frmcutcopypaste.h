#pragma once
// The Bar menu's Cut, Copy and Paste window: one window with three panels at the same place, of
// which the mode chosen shows one. The user ticks bars and tracks and presses OK; the window moves
// bars between the open song and the program's own bar clipboard (dialogs/core/barclipboard.h).
// A check that fails shows its message and leaves the window open with the user's choices; an OK
// that passes closes it. Every opening starts from the design state: only the cursor bar and the
// cursor track ticked, "Paste before the current bar" chosen and one pasting.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "common/launcherwindows.h"
#include "dialogs/bardialogcontext.h"
#include "dialogs/core/barclipboard.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmCutCopyPaste : public QDialog, public kvex_frmCutCopyPasteMessages, public BarClipboardWindow {
  Q_OBJECT
 public:
  // Clipboard is the program's bar clipboard, which outlives every window.
  kvex_frmCutCopyPaste(QWidget* owner, BarDialogContext context, BarClipboardStore& Clipboard);

  // Each takes the language file, sets its caption and shows its panel with its lists filled; the
  // main window then shows the window modally.
  void CutMode() override;
  void CopyMode() override;
  void PasteMode() override;

  void Command5_Click();  // copy OK
  void Command8_Click();  // cut OK
  void Command1_Click();  // paste OK

  QWidget* picCut = nullptr;
  QLabel* Label3 = nullptr;
  QListWidget* List3 = nullptr;
  QLabel* Label4 = nullptr;
  QListWidget* List4 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command10 = nullptr;
  QPushButton* Command8 = nullptr;
  QPushButton* Command9 = nullptr;

  QWidget* picCopy = nullptr;
  QLabel* Label2 = nullptr;
  QListWidget* List2 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command5 = nullptr;

  QWidget* picPaste = nullptr;
  QLabel* Label1 = nullptr;
  QListWidget* List1 = nullptr;
  QPushButton* Command3 = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* txtNum = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

  QPushButton* cmdCancel = nullptr;

 private:
  void ShowPanel(QWidget* panel, const std::string& caption);
  void FillCutLists();
  void FillCopyList();
  void FillPasteList();
  void BoxOf(const std::string& text, const std::string& title, PromptIcon icon);

  BarDialogContext c_;
  BarClipboardStore& clip_;
};

}  // namespace fl
