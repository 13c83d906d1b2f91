#pragma once
// The track properties window: the name and lyrics of the cursor track, and either the sound,
// staves, strings, capo and tuning of an instrumental track or the staves, volume and lines of a
// percussion track. The main window loads it afresh for every opening, fills it from the track
// (LoadTrackProperties) and shows it modally; Apply writes the controls into the track
// (editing/trackpropertiesapply.h) and redraws; every closing, Cancel too, ends with the main
// window's TrackChanged. The percussion line editor writes into the track at once.
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

#include "common/launcherwindows.h"
#include "common/widgets/valbox.h"
#include "dialogs/songdialogshost.h"
#include "editing/trackproperties.h"
#include "editing/trackpropertiesapply.h"
#include "language/generated/messages.h"

class QComboBox;

namespace fl {

class frmTrackProperties : public QDialog, public frmTrackPropertiesMessages, public TrackPropertiesWindow {
  Q_OBJECT
 public:
  frmTrackProperties(QWidget* owner, SongDialogsHost& host);

  // The language, the panel of the cursor track's kind, Apply disabled.
  void Form_Load();
  // TrackPropertiesWindow: the controls from the track, in the order the fields are read, Apply
  // disabled again after them.
  void LoadTrackProperties(const TrackPropertiesFill& Fill) override;

  void Command5_Click();  // Apply
  void Command1_Click();  // OK
  void Command2_Click();  // Cancel
  void Command3_Click();  // Edit Lyrics
  void Command4_Click();  // the lyrics' OK
  void Command6_Click();  // Edit Lines
  void cmdLoadTuning_Click();
  void optLine_Click(int Index);

  // What Apply reads from the controls.
  TrackPropertiesEntries Entries() const;

  // Whether the window unloads itself once closed (a window the main window's forms made).
  bool UnloadOnClose = false;

  // The general area.
  QLineEdit* txtName = nullptr;
  QComboBox* cmbStrings = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command5 = nullptr;
  std::array<QLabel*, 8> lblMisc{};
  std::array<QLabel*, 6> Label1{};
  // picNormal.
  QFrame* picNormal = nullptr;
  QListWidget* lstInstrument = nullptr;
  QComboBox* cmbChannel = nullptr;
  QComboBox* cmbEffectChannel = nullptr;
  valBox* vScroll1 = nullptr;
  valBox* vbChordVol = nullptr;
  QCheckBox* chkReverb = nullptr;
  QLabel* lblCapo = nullptr;
  QComboBox* cmbCapo = nullptr;
  std::array<QComboBox*, 7> cmbTuning{};
  QPushButton* cmdLoadTuning = nullptr;
  QCheckBox* chkTrebleClef = nullptr;
  QCheckBox* chkBassClef = nullptr;
  QCheckBox* chkTab = nullptr;
  QCheckBox* OctUp = nullptr;
  QCheckBox* octDown = nullptr;
  // picDrum.
  QFrame* picDrum = nullptr;
  QCheckBox* Check3 = nullptr;
  QCheckBox* Check2 = nullptr;
  valBox* vbVol = nullptr;
  QPushButton* Command6 = nullptr;
  // picLyrics, laid over the others.
  QFrame* picLyrics = nullptr;
  std::array<QRadioButton*, 5> optLine{};
  std::array<QPlainTextEdit*, 5> txtLyrics{};
  QPushButton* Command4 = nullptr;

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildGeneral();
  void BuildNormal();
  void BuildDrum();
  void BuildLyrics();
  void ConnectHandlers();
  void EnableApply();
  void UpdateTuningLists();
  // A list's typed text: the item it names, else the fallback item.
  void TypedIntoList(QComboBox& list, int fallbackItem);
  void StaffBoxClicked(QCheckBox& box);
  void DrumStaffBoxClicked(QCheckBox& box, QCheckBox& other);
  void OctaveBoxClicked(bool up);
  void LyricsChanged(int Index);
  void lstInstrument_Click();
  bool IsPercussionTrack() const;
  Track* CursorTrack() const;

  SongDialogsHost& host_;
  bool editingLyrics_ = false;
  bool closed_ = false;
};

}  // namespace fl
