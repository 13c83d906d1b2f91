#pragma once
// The tuning loader ("Load Tuning..."): a modal list of the tunings library from which one tuning is
// copied into the string-count list and the seven note lists of the window that opened it. The
// opener sets ForChords (the chord editor) and, when that is false, ForTab (the track-properties
// dialog); both false fill the scale editor. The target is found by its window name, its lists by
// their names (cmbStrings with the items "4" to "7", cmbTuning_0 to cmbTuning_6 with 25 relative
// note names each, 0 the 1st string); only their selections are set, and whatever the target does
// when a selection changes is its own.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "language/generated/messages.h"
#include "platform/prompter.h"

namespace fl {

class frmTuningLoader : public QDialog, public frmTuningLoaderMessages {
  Q_OBJECT
  // The opener may set the two fields by name as well (setProperty).
  Q_PROPERTY(bool ForChords MEMBER ForChords)
  Q_PROPERTY(bool ForTab MEMBER ForTab)
 public:
  frmTuningLoader(QWidget* owner, Prompter& ask);

  bool ForChords = false;
  bool ForTab = false;

  // Lists the library; a library that cannot be listed gets the built-ins first.
  void Form_Load();
  // OK: nothing chosen does nothing; otherwise the chosen tuning goes into the target and the
  // dialog closes, both flags cleared.
  void Command1_Click();
  void lstTunings_DblClick() { Command1_Click(); }

  QLabel* Label1 = nullptr;
  QListWidget* lstTunings = nullptr;
  QPushButton* Command1 = nullptr;

 protected:
  // A loader kept loaded between openings lists the folder as it is at each opening.
  void showEvent(QShowEvent* event) override;

 private:
  // The window of that name: the opener or one of its owners, else any top-level window.
  QWidget* FindTarget(const QString& name) const;
  bool ApplyTuningTo(QWidget& Target);
  Prompter& ask_;
};

}  // namespace fl
