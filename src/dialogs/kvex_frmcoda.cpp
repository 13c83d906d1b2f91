/*
 * Builds four step frames, each with a question, a bar list, an explanation and Prev/Next buttons,
 * and shows only the first. ShowStep shows one frame and reads the earlier steps' choices. It asks
 * CodaStepRange for the allowed bars and refills that step's list. Next on the last step places
 * the system with PlaceCodaSystem, using the bar numbers shown in the four boxes. step_ records
 * the shown frame.
 */
#include "dialogs/kvex_frmcoda.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "dialogs/core/codawizard.h"
#include "document/numbers.h"
#include "document/songlists.h"
#include "language/qt/languageloader.h"

namespace fl {

kvex_frmCoda::kvex_frmCoda(QWidget* owner, BarDialogContext context) : QDialog(owner), c_(std::move(context)) {
  setObjectName("kvex_frmCoda");
  setModal(true);
  static const char* const kQuestions[4] = {"Label1", "Label4", "Label5", "Label8"};
  static const char* const kExplanations[4] = {"Label2", "Label3", "Label6", "Label7"};
  auto* top = new QVBoxLayout(this);
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    grp[k] = new QGroupBox(this);
    grp[k]->setObjectName(QString("grp_%1").arg(i));
    Question[k] = new QLabel(grp[k]);
    Question[k]->setObjectName(kQuestions[i]);
    Question[k]->setWordWrap(true);
    Explanation[k] = new QLabel(grp[k]);
    Explanation[k]->setObjectName(kExplanations[i]);
    Explanation[k]->setWordWrap(true);
    cmbBar[k] = new QComboBox(grp[k]);
    cmbBar[k]->setObjectName(QString("cmbBar_%1").arg(i));
    // Typed text is no bar: the box then shows "0" with no entry chosen.
    OnTypedOffEntry(*cmbBar[k], [this, k] {
      cmbBar[k]->setCurrentIndex(-1);
      cmbBar[k]->setEditText("0");
    });
    cmdPrev[k] = new QPushButton(grp[k]);
    cmdPrev[k]->setObjectName(QString("cmdPrev_%1").arg(i));
    cmdPrev[k]->setAutoDefault(false);
    cmdNext[k] = new QPushButton(grp[k]);
    cmdNext[k]->setObjectName(QString("cmdNext_%1").arg(i));
    cmdNext[k]->setAutoDefault(false);
    connect(cmdPrev[k], &QPushButton::clicked, this, [this, i] { cmdPrev_Click(i); });
    connect(cmdNext[k], &QPushButton::clicked, this, [this, i] { cmdNext_Click(i); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrev[k]);
    buttons->addWidget(cmdNext[k]);
    auto* frame = new QVBoxLayout(grp[k]);
    frame->addWidget(Question[k]);
    frame->addWidget(cmbBar[k]);
    frame->addWidget(Explanation[k]);
    frame->addLayout(buttons);
    top->addWidget(grp[k]);
    grp[k]->setVisible(i == 0);
  }
  // Step 0 has no step before it.
  cmdPrev[0]->setEnabled(false);
  ApplyDesignTexts(*this);
}

bool kvex_frmCoda::Form_Load() {
  LoadLanguage(*this);
  // The marks are cleared before the second question, so a No there keeps the coda removed.
  if (SongHasCoda(c_.Doc)) {
    if (c_.Ask.message(str_AlreadyGotOne, str_RemoveCodaQ, PromptButtons::YesNo, PromptIcon::Question) !=
        PromptAnswer::Yes) {
      return false;
    }
    ChangeSong(c_.Song(), [&] {
      ClearCodaMarks(c_.Doc);
      return SongChanged::Yes;
    });
    if (c_.Ask.message(str_WantANewOneQ, str_CodaSystem, PromptButtons::YesNo, PromptIcon::Question) !=
        PromptAnswer::Yes) {
      return false;
    }
  }
  if (!EnoughBarsForCoda(c_.Doc)) {
    c_.Ask.message(str_NotEnoughBars, str_Error, PromptButtons::OK, PromptIcon::Critical);
    return false;
  }
  ShowStep(0);
  return true;
}

void kvex_frmCoda::FillBarList(int Index, std::int32_t First, std::int32_t Last) {
  QComboBox& box = *cmbBar[static_cast<std::size_t>(Index)];
  box.clear();
  // Each entry shows the zero-based bar plus one: First 2 and Last 5 give "3" to "6". Last below
  // First leaves the box empty.
  for (std::int32_t b = First; b <= Last; ++b) box.addItem(QString::number(b + 1));
  // Filled anew, a box has no choice yet.
  ShowEntry(box, -1);
}

int kvex_frmCoda::ChosenEntry(int Index) {
  QComboBox& box = *cmbBar[static_cast<std::size_t>(Index)];
  // This has a side effect: a box with entries but no choice gets its first entry chosen.
  if (box.currentIndex() < 0 && box.count() > 0) ShowEntry(box, 0);
  return std::max(0, box.currentIndex());
}

std::int32_t kvex_frmCoda::NumberIn(int Index) const {
  const std::optional<double> n = ParseNumber(cmbBar[static_cast<std::size_t>(Index)]->currentText().toStdString());
  // Returns the shown one-based number, not the entry index, and 0 for text that is not a number.
  return n ? RoundToInt32(*n).value_or(0) : 0;
}

void kvex_frmCoda::ShowStep(int Step) {
  if (Step < 0 || Step > 3) return;
  for (std::size_t k = 0; k < grp.size(); ++k) grp[k]->setVisible(static_cast<int>(k) == Step);
  step_ = Step;
  // L is -1 when the song has no tracks; otherwise it is the bar count of the cursor track.
  const std::int32_t L = c_.Doc.Tracks.empty() ? -1 : NumberOfBars(c_.Doc, c_.Edit.CursorTrack);
  std::int32_t sign = 0, ds = 0, toCoda = 0;
  if (Step == 3) {
    // Called only for its side effect of choosing an entry, so that NumberIn(2) reads a shown bar.
    ChosenEntry(2);
    toCoda = NumberIn(2);
    // sign and ds are entry indexes, while toCoda is the shown bar number of step 2.
    ds = ChosenEntry(1);
    sign = ChosenEntry(0);
  } else {
    if (Step >= 1) sign = ChosenEntry(0);
    if (Step >= 2) ds = ChosenEntry(1);
  }
  // The step's list is refilled on every showing, so an earlier choice in it is dropped.
  const CodaStepBars bars = CodaStepRange(Step, L, sign, ds, toCoda);
  FillBarList(Step, bars.First, bars.Last);
  // Enter presses the shown step's Next.
  cmdNext[static_cast<std::size_t>(Step)]->setDefault(true);
  cmbBar[static_cast<std::size_t>(Step)]->setFocus();
}

void kvex_frmCoda::cmdNext_Click(int Index) {
  if (Index < 0 || Index > 3) return;
  // Nothing chosen: the message is shown and the step stays.
  if (cmbBar[static_cast<std::size_t>(Index)]->currentIndex() < 0) {
    c_.Ask.message(str_SelectABar, str_Error, PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  if (Index < 3) {
    ShowStep(Index + 1);
    return;
  }
  ChangeSong(c_.Song(), [&] {
    // The four values are the one-based numbers shown in the boxes.
    PlaceCodaSystem(c_.Doc, NumberIn(0), NumberIn(1), NumberIn(2), NumberIn(3));
    return SongChanged::Yes;
  });
  accept();
}

void kvex_frmCoda::cmdPrev_Click(int Index) {
  // Step 0 has no step before it and is ignored, as are indexes out of range.
  if (Index >= 1 && Index <= 3) ShowStep(Index - 1);
}

}  // namespace fl
