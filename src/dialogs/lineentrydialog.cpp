/*
 * Builds the widgets shared by the one-line text windows and lays them out with Qt layouts rather
 * than fixed positions. Subclasses give OK and Cancel their meaning through the two pure virtual
 * handlers, which the buttons reach through the connected lambdas.
 */
#include "dialogs/lineentrydialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fl {

LineEntryDialog::LineEntryDialog(QWidget* owner, const char* name, int maxLength) : QDialog(owner) {
  setObjectName(name);
  setModal(true);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setMaxLength(maxLength);
  // As the buddy, the prompt's shortcut letter moves the focus to Text1.
  Label1->setBuddy(Text1);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Label1);
  top->addWidget(Text1);
  top->addLayout(buttons);
}

}  // namespace fl
