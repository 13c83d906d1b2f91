/*
 * Builds the repeat-count window: a label, a value box bounded by kFewestRepeats and kMostRepeats,
 * and OK and Cancel buttons. Form_Load loads the texts and puts in the count that
 * ProposedRepeatCount derives from the document and cursor. OK applies the count and calls the
 * check-mark callback within a single ChangeSong, then closes.
 */
#include "dialogs/kvex_frmendrepeat.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialogs/core/barsignatures.h"
#include "language/qt/languageloader.h"

namespace fl {

kvex_frmEndRepeat::kvex_frmEndRepeat(QWidget* owner, BarDialogContext context, std::function<void()> CheckRepeatClose)
    : QDialog(owner), c_(std::move(context)), checkRepeatClose_(std::move(CheckRepeatClose)) {
  setObjectName("kvex_frmEndRepeat");
  setModal(true);
  // Tracking is needed for move events to arrive without a mouse button held, which mouseMoveEvent
  // relies on to clear the arrow highlights.
  setMouseTracking(true);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  valBox1 = new valBox(this, &c_.Ask);
  valBox1->setObjectName("valBox1");
  valBox1->ReadProperties(kMostRepeats, kFewestRepeats, 1);
  valBox1->setFixedWidth(60);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  Command2->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  auto* row = new QHBoxLayout;
  row->addWidget(valBox1);
  row->addStretch();
  row->addWidget(Command1);
  row->addWidget(Command2);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Label1);
  top->addLayout(row);
  ApplyDesignTexts(*this);
}

void kvex_frmEndRepeat::Form_Load() {
  LoadLanguage(*this);
  valBox1->SetValue(ProposedRepeatCount(c_.Doc, c_.Edit));
}

void kvex_frmEndRepeat::mouseMoveEvent(QMouseEvent* event) {
  valBox1->ResetHighlights();
  QDialog::mouseMoveEvent(event);
}

void kvex_frmEndRepeat::Command1_Click() {
  ChangeSong(c_.Song(), [&] {
    ApplyRepeatCount(c_.Doc, c_.Edit, valBox1->Value());
    // The callback is optional; an empty function is skipped and the count is still applied.
    if (checkRepeatClose_) checkRepeatClose_();
    return SongChanged::Yes;
  });
  accept();
}

}  // namespace fl
