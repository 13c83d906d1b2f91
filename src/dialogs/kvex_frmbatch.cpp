/*
 * Builds the batch window: an operation list whose index picks one of three value lists sharing a
 * cell, and four range fields. Form_Load resets every list and fills the range from the cursor
 * bar. OK checks that the cursor track is an instrument track, validates the range with
 * CheckBatchRange and asks the password callback. It then runs ApplyBatchOperation in one
 * ChangeSong that receives the undo callback, reports any notes left unchanged and closes. The
 * window is not set modal.
 */
#include "dialogs/kvex_frmbatch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialogs/core/batchoperations.h"
#include "document/songlists.h"
#include "document/truth.h"
#include "language/qt/languageloader.h"

namespace fl {

namespace {

QComboBox* BatchList(QWidget* parent, const char* name, const QStringList& entries) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->addItems(entries);
  // Typing into a list never leaves a value of its own: its first entry takes its place.
  OnTypedOffEntry(*box, [box] { ShowEntry(*box, 0); });
  return box;
}

// The buddy lets the label's shortcut move the focus to that control.
QLabel* BatchLabel(QWidget* parent, const char* name, QWidget* buddy) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setBuddy(buddy);
  return label;
}

// The range fields share one fixed width of 48 pixels.
QLineEdit* BatchField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setFixedWidth(48);
  return field;
}

}  // namespace

kvex_frmBatch::kvex_frmBatch(QWidget* owner, BarDialogContext context, std::function<bool()> PasswordCorrect,
                             std::function<void(UndoRecord)> StoreUndoStep)
    : QDialog(owner),
      c_(std::move(context)),
      passwordCorrect_(std::move(PasswordCorrect)),
      storeUndoStep_(std::move(StoreUndoStep)) {
  setObjectName("kvex_frmBatch");
  // The entry order matters: Command1_Click casts the index to BatchOperation, and cmbOp_Click
  // maps 0 and 1 to True/False, 2 to volume and 3 to value.
  cmbOp = BatchList(this, "cmbOp", {"Muted", "Reverb", "Volume", "Value"});
  cmbBoolean = BatchList(this, "cmbBoolean", {"True", "False"});
  QStringList volumes, values;
  for (std::string_view v : kBatchVolumeEntries) volumes << QString::fromUtf8(v.data(), static_cast<int>(v.size()));
  for (int k = 0; k < kBatchValueEntries; ++k) values << QString::fromStdString(BatchValueEntry(k));
  cmbVolume = BatchList(this, "cmbVolume", volumes);
  cmbValue = BatchList(this, "cmbValue", values);
  Label4 = BatchLabel(this, "Label4", cmbOp);
  Label5 = BatchLabel(this, "Label5", cmbBoolean);
  // The slot also runs when code changes the index, so the shown value list always follows the
  // operation.
  connect(cmbOp, &QComboBox::currentIndexChanged, this, [this] { cmbOp_Click(); });

  grpRange = new QGroupBox(this);
  grpRange->setObjectName("grpRange");
  txtFromBar = BatchField(grpRange, "txtFromBar");
  txtFromChord = BatchField(grpRange, "txtFromChord");
  txtToBar = BatchField(grpRange, "txtToBar");
  txtToChord = BatchField(grpRange, "txtToChord");
  lblMisc = BatchLabel(grpRange, "lblMisc", txtFromBar);
  Label1 = BatchLabel(grpRange, "Label1", txtFromChord);
  Label2 = BatchLabel(grpRange, "Label2", txtToBar);
  Label3 = BatchLabel(grpRange, "Label3", txtToChord);
  auto* range = new QGridLayout(grpRange);
  range->addWidget(lblMisc, 0, 0);
  range->addWidget(txtFromBar, 0, 1);
  range->addWidget(Label1, 0, 2);
  range->addWidget(txtFromChord, 0, 3);
  range->addWidget(Label2, 1, 0);
  range->addWidget(txtToBar, 1, 1);
  range->addWidget(Label3, 1, 2);
  range->addWidget(txtToChord, 1, 3);

  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Cancel = new QPushButton(this);
  Cancel->setObjectName("Cancel");
  Cancel->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });

  auto* operation = new QGridLayout;
  operation->addWidget(Label4, 0, 0);
  operation->addWidget(cmbOp, 0, 1);
  operation->addWidget(Label5, 1, 0);
  // The three value lists share one place; the operation shows its own.
  operation->addWidget(cmbBoolean, 1, 1);
  operation->addWidget(cmbVolume, 1, 1);
  operation->addWidget(cmbValue, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Cancel);
  auto* top = new QVBoxLayout(this);
  top->addLayout(operation);
  top->addWidget(grpRange);
  top->addLayout(buttons);
  ApplyDesignTexts(*this);
  // Shows only the value list that matches the starting operation.
  cmbOp_Click();
}

void kvex_frmBatch::Form_Load() {
  LoadLanguage(*this);
  for (QComboBox* box : {cmbValue, cmbOp, cmbBoolean, cmbVolume}) ShowEntry(*box, 0);
  // Called directly as well, in case the index was already 0 and no change signal fired.
  cmbOp_Click();
  // The cursor bar is zero-based and the fields are one-based: cursor bar 0 shows "1".
  txtFromBar->setText(QString::number(c_.Edit.CursorBar + 1));
  txtToBar->setText(QString::number(c_.Edit.CursorBar + 1));
  txtFromChord->setText("1");
  // The to-chord field gets the bar's beat count plus one: a bar of 4 beats gives "5".
  txtToChord->setText(QString::number(NumberOfBeats(c_.Doc, c_.Edit.CursorTrack, c_.Edit.CursorBar) + 1));
}

void kvex_frmBatch::cmbOp_Click() {
  const int op = cmbOp->currentIndex();
  // Muted and Reverb both take True/False; an index of -1 also counts as op <= 1 here.
  cmbBoolean->setVisible(op <= 1);
  cmbVolume->setVisible(op == 2);
  cmbValue->setVisible(op == 3);
  // The label's buddy follows whichever value list is visible.
  Label5->setBuddy(op <= 1 ? cmbBoolean : op == 2 ? cmbVolume : cmbValue);
}

void kvex_frmBatch::Command1_Click() {
  // The track is read at OK, not at load, because the cursor may have moved since then.
  const std::int16_t track = c_.Edit.CursorTrack;
  if (track < 0 || static_cast<std::size_t>(track) >= c_.Doc.Tracks.size() ||
      IsTrue(c_.Doc.Tracks[static_cast<std::size_t>(track)].IsPercussion)) {
    // The window stays open beside the main window, whose cursor may have gone to a drum track
    // meanwhile: that is told, not passed over as if it had been done.
    c_.Ask.message("Note settings change the notes of an instrument track: the cursor track is a percussion "
                   "track, and nothing was changed.",
                   str_Error, PromptButtons::OK, PromptIcon::Information);
    close();
    return;
  }
  const std::optional<BatchRange> range =
      CheckBatchRange(c_.Doc, track, txtFromBar->text().toStdString(), txtFromChord->text().toStdString(),
                      txtToBar->text().toStdString(), txtToChord->text().toStdString());
  // A bad range leaves the window open so the fields can be corrected.
  if (!range) {
    c_.Ask.message(str_BadData, str_Error, PromptButtons::OK, PromptIcon::Information);
    return;
  }
  // An empty callback skips the check; a false answer returns with the window open and nothing
  // changed.
  if (passwordCorrect_ && !passwordCorrect_()) return;
  if (cmbOp->currentIndex() < 0) ShowEntry(*cmbOp, 0);
  const auto op = static_cast<BatchOperation>(cmbOp->currentIndex());
  // Muted and Reverb read the True/False list.
  QComboBox* values = op == BatchOperation::Volume ? cmbVolume : op == BatchOperation::Value ? cmbValue : cmbBoolean;
  if (values->currentIndex() < 0) ShowEntry(*values, 0);
  int kept = 0;
  ChangeSong(c_.Song(storeUndoStep_), [&] {
    // kept is the count reported below of notes that ApplyBatchOperation left as they were.
    kept = ApplyBatchOperation(c_.Doc, track, *range, op, values->currentIndex());
    return SongChanged::IfDiffers;
  }, {.Layout = Relayout::Always});
  // The message uses the singular for one note and the plural otherwise, as in "1 note stays" and
  // "3 notes stay".
  if (kept > 0) {
    c_.Ask.message(std::to_string(kept) + (kept == 1 ? " note stays" : " notes stay") +
                       " as it was: its fret would have left 0 to 29.",
                   str_Error, PromptButtons::OK, PromptIcon::Information);
  }
  // The window closes after a change even when some notes were kept.
  close();
}

}  // namespace fl
