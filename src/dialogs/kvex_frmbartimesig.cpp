/*
 * Builds the time signature window: a numerator list, a denominator list and three scope options.
 * Form_Load only loads the language texts, so the constructor's defaults hold at every load. OK
 * parses the two shown texts, applies them through ApplyTimeSignature inside ChangeSong, then
 * flags a relayout and draws the document.
 */
#include "dialogs/kvex_frmbartimesig.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialogs/core/barsignatures.h"
#include "document/numbers.h"
#include "language/qt/languageloader.h"

namespace fl {

kvex_frmBarTimeSig::kvex_frmBarTimeSig(QWidget* owner, BarDialogContext context)
    : QDialog(owner), c_(std::move(context)) {
  setObjectName("kvex_frmBarTimeSig");
  setModal(true);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  // Entry n sits at index n - 1, so index 0 is "1".
  for (int n = 1; n <= kNumeratorEntries; ++n) Combo1->addItem(QString::number(n));
  Combo2 = new QComboBox(this);
  Combo2->setObjectName("Combo2");
  // The denominator entries come from kDenominatorEntries in their order.
  for (std::int32_t d : kDenominatorEntries) Combo2->addItem(QString::number(d));
  // Typing never leaves a value of its own: the entry "4" comes back.
  OnTypedOffEntry(*Combo1, [this] { ShowEntry(*Combo1, kNumeratorFallback); });
  OnTypedOffEntry(*Combo2, [this] { ShowEntry(*Combo2, kDenominatorFallback); });
  ShowEntry(*Combo1, kNumeratorFallback);
  ShowEntry(*Combo2, kDenominatorFallback);
  auto* signature = new QHBoxLayout;
  signature->addWidget(Combo1);
  auto* slash = new QLabel("/", this);
  signature->addWidget(slash);
  signature->addWidget(Combo2);
  signature->addStretch();

  auto* top = new QVBoxLayout(this);
  top->addWidget(Label1);
  top->addLayout(signature);
  for (std::size_t i = 0; i < Option1.size(); ++i) {
    Option1[i] = new QRadioButton(this);
    Option1[i]->setObjectName(QString("Option1_%1").arg(i));
    top->addWidget(Option1[i]);
  }
  // Command1_Click treats index 0, like anything other than 1 and 2, as this bar only.
  Option1[0]->setChecked(true);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  Command2->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  top->addLayout(buttons);
  ApplyDesignTexts(*this);
}

void kvex_frmBarTimeSig::Form_Load() { LoadLanguage(*this); }

void kvex_frmBarTimeSig::Command1_Click() {
  // Text that does not parse, or that RoundToInt32 cannot convert, becomes 4: "3" gives 3, and ""
  // gives 4.
  const std::int32_t numerator = RoundToInt32(ParseNumber(Combo1->currentText().toStdString()).value_or(4)).value_or(4);
  const std::int32_t denominator =
      RoundToInt32(ParseNumber(Combo2->currentText().toStdString()).value_or(4)).value_or(4);
  const BarScope scope = Option1[2]->isChecked()   ? BarScope::AllBars
                         : Option1[1]->isChecked() ? BarScope::FromThisBar
                                                   : BarScope::ThisBar;
  ChangeSong(c_.Song(), [&] {
    ApplyTimeSignature(c_.Doc, c_.Edit, numerator, denominator, scope);
    return SongChanged::Yes;
  });
  // Laid out and drawn a second time: a signature that moves bars to another row changes the row's
  // spacing, which the second layout takes up.
  c_.Edit.RelayoutNeeded = 1;
  // DrawDocument may be empty and is then skipped; the relayout flag is still set.
  if (c_.DrawDocument) c_.DrawDocument();
  accept();
}

}  // namespace fl
