/*
 * Lists the song's go-to points and lets the user jump to one or delete one. The list is refilled
 * from GotoPointNames on load and after each delete, with no row selected. A click passes the row
 * number to the GoTo callback, so row order must match the Go menu's order. Delete asks a yes/no
 * question, removes the point by name inside ChangeSong and rebuilds the menu; done rebuilds it
 * again on every close.
 */
#include "dialogs/kvex_frmgotopoints.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialogs/core/gotopoints.h"
#include "language/qt/languageloader.h"
#include "mainwindow/core/runtimemenus.h"

namespace fl {

kvex_frmGotoPoints::kvex_frmGotoPoints(QWidget* owner, BarDialogContext context, std::function<void(std::int16_t)> GoTo,
                                       std::function<void()> UpdateGotoPoints)
    : QDialog(owner), c_(std::move(context)), goTo_(std::move(GoTo)), updateGotoPoints_(std::move(UpdateGotoPoints)) {
  setObjectName("kvex_frmGotoPoints");
  setModal(true);
  List1 = new QListWidget(this);
  List1->setObjectName("List1");
  Command4 = new QPushButton(this);
  Command4->setObjectName("Command4");
  Command4->setAutoDefault(false);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command4);
  buttons->addStretch();
  buttons->addWidget(Command1);
  auto* top = new QVBoxLayout(this);
  top->addWidget(List1);
  top->addLayout(buttons);
  ApplyDesignTexts(*this);
}

void kvex_frmGotoPoints::Form_Load() {
  LoadLanguage(*this);
  FillPointList();
}

void kvex_frmGotoPoints::FillPointList() {
  List1->clear();
  for (const std::string& name : GotoPointNames(c_.Doc)) List1->addItem(QString::fromStdString(name));
  // Row -1 leaves nothing selected after each fill.
  List1->setCurrentRow(-1);
}

void kvex_frmGotoPoints::List1_Click() {
  if (List1->count() == 0) return;
  // A click that arrives with no current row falls back to the first point.
  if (List1->currentRow() < 0) List1->setCurrentRow(0);
  if (goTo_) goTo_(static_cast<std::int16_t>(List1->currentRow()));
}

void kvex_frmGotoPoints::Command4_Click() {
  // Nothing happens unless a list entry is chosen.
  if (List1->count() == 0 || List1->currentRow() < 0 || List1->currentItem() == nullptr) return;
  const std::string name = List1->currentItem()->text().toStdString();
  if (c_.Ask.message(str_ConfirmDeletePoint1 + name + str_ConfirmDeletePoint2, str_ConfirmationRequired,
                     PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes) {
    return;
  }
  // A false result from ChangeSong, as when DeleteGotoPoint refuses, leaves both the menu and the
  // list as they are.
  if (!ChangeSong(c_.Song(), [&] { return DeleteGotoPoint(c_.Doc, name) ? SongChanged::Yes : SongChanged::Refused; })) {
    return;
  }
  if (updateGotoPoints_) updateGotoPoints_();
  FillPointList();
}

void kvex_frmGotoPoints::done(int result) {
  // However the window closes, the Go menu follows the points.
  if (updateGotoPoints_) updateGotoPoints_();
  QDialog::done(result);
}

}  // namespace fl
