#pragma once
// Go > Show Points: every go-to point of the song in song order. Choosing one jumps there (the
// window stays open for the next); Delete removes the chosen point after a question. The Go menu
// is rebuilt whenever the window closes.
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include <cstdint>
#include <functional>

#include "dialogs/bardialogcontext.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmGotoPoints : public QDialog, public kvex_frmGotoPointsMessages {
  Q_OBJECT
 public:
  // GoTo jumps to point Index as item Index of the Go menu's list does; UpdateGotoPoints rebuilds
  // that list.
  kvex_frmGotoPoints(QWidget* owner, BarDialogContext context, std::function<void(std::int16_t)> GoTo,
                     std::function<void()> UpdateGotoPoints);
  void Form_Load();
  void List1_Click();
  void Command4_Click();  // Delete
  void Command1_Click() { accept(); }  // Close
  void done(int result) override;

  QListWidget* List1 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command1 = nullptr;

 private:
  void FillPointList();
  BarDialogContext c_;
  std::function<void(std::int16_t)> goTo_;
  std::function<void()> updateGotoPoints_;
};

}  // namespace fl
