#pragma once
// frmChordEditor: one chord shape of the library made or changed (name, strings, open notes, frets,
// fingers, barre, lowest fret), saved, deleted, and sounded string by string: strummed over and
// over with the play button, or once (PlayChordOnce) by the chord manager while the editor is
// hidden. The rules are tools/chords/chordeditorrules.h; this window wires them to its controls.
//
// The chord manager is the only opener: it fills the controls and shows the window modally, or
// fills them on the hidden window and strums once. Closing unloads the window (it deletes itself),
// so that the next use starts from the design values.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "common/widgets/ctlhipretimer.h"
#include "language/generated/messages.h"
#include "playback/midicommands.h"
#include "tools/chords/chordeditorrules.h"
#include "tools/chords/qt/chordtoolshost.h"

namespace fl {

class frmChordEditor : public QDialog, public frmChordEditorMessages {
  Q_OBJECT
 public:
  // onLibraryChanged runs after a save or a delete (the manager re-reads its folder and searches
  // again).
  frmChordEditor(QWidget* owner, ChordToolsHost& host, std::function<void()> onLibraryChanged);
  ~frmChordEditor() override;

  void Form_Load();

  // Public members the chord manager writes.
  std::string currChordName;
  // The last text a fret box accepted (any box); each box goes back to its own last one.
  std::string currTab;
  bool ThenUnload = false;

  // Controls.
  QLineEdit* txtName = nullptr;
  QComboBox* cmbStrings = nullptr;
  QComboBox* cmbMinFret = nullptr;
  QCheckBox* chkBarre = nullptr;
  std::array<QComboBox*, 7> cmbTuning{};
  std::array<QLineEdit*, 7> txtTab{};
  std::array<QComboBox*, 7> cmbFinger{};
  std::array<QLabel*, 6> lblMisc{};
  QPushButton* cmdLoadTuning = nullptr;
  QPushButton* Command3 = nullptr;  // Play / Stop
  QPushButton* Command4 = nullptr;  // Save
  QPushButton* Command1 = nullptr;  // Delete
  QPushButton* Command5 = nullptr;  // Cancel
  QGroupBox* fraProperties = nullptr;
  QGroupBox* fraPlayback = nullptr;
  QGroupBox* fraTuning = nullptr;
  QGroupBox* fraTab = nullptr;
  QGroupBox* fraFingers = nullptr;
  QComboBox* cmbPattern = nullptr;
  QLineEdit* txtRate = nullptr;
  QLineEdit* txtWait = nullptr;
  ctlHiPreTimer* tmrPlayUp = nullptr;
  ctlHiPreTimer* tmrPlayDown = nullptr;
  ctlHiPreTimer* tmrWait = nullptr;
  ctlHiPreTimer* tmrPlayOnce = nullptr;

  // Handlers.
  void txtTab_Change(int Index);
  void txtTab_LostFocus(int Index);
  void cmbMinFret_Click();
  void cmbStrings_Click();
  void Command4_Click();
  void Command1_Click();
  void Command5_Click();
  void cmdLoadTuning_Click();
  void Command3_Click();
  void tmrPlayUp_Timer();
  void tmrPlayDown_Timer();
  void tmrWait_Timer();
  void tmrPlayOnce_Timer();

  // One downward strum of the chord the controls hold.
  void PlayChordOnce();

  // The string the strum sounds next.
  std::int16_t CurrentString() const { return CurrentString_; }
  // The string count the controls choose (an empty choice counts as six).
  int StringCount() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape closes, and so unloads, the window too.
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ValidateFretText(int Index);
  void CheckChordRange();
  void SetPlaying(bool Playing);
  void EnableEditing(bool Enabled);
  void HighlightPlayingString();
  void ClearStringHighlight();
  void SoundString(int Row);
  void Unload();
  ChordEditorFields Fields() const;
  void Information(const std::string& text);
  bool Question(const std::string& text);

  ChordToolsHost& host_;
  std::function<void()> onLibraryChanged_;
  std::array<std::string, 7> lastTab_;  // each fret box's last accepted text
  bool AdjustingFrets_ = false;
  std::int16_t CurrentString_ = 0;
  bool unloading_ = false;
  // The strings sounding: the editor ends these, never every channel, so a song that plays
  // meanwhile keeps its sound.
  HeldNotes held_;
};

}  // namespace fl
