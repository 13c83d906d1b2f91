#pragma once
// The scale editor: one scale's name, keywords, string count, tuning and pattern, entered by
// clicking on a chart of the neck in the key of E; Save, Delete, a tuning from the tunings library,
// and the "Play Along" panel that plays the pattern as an exercise. The scale manager fills it and
// shows it modally; its rules are in tools/scales (scaleeditor.h, scalepractice.h).
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <functional>
#include <memory>

#include "common/widgets/picturebox.h"
#include "language/generated/messages.h"
#include "tools/scales/scaleeditor.h"
#include "tools/scales/scalemanager.h"
#include "tools/scales/scalepractice.h"
#include "tools/tuner/qt/hipretooltimer.h"
#include "tools/tuner/qt/toolwindowhost.h"

namespace fl {

class frmScaleEditor : public QDialog, public frmScaleEditorMessages, private PracticeWindow {
  Q_OBJECT
 public:
  // managerTexts: the manager's messages, for its SaveScale; refreshManager: the manager re-reads
  // its folder and runs its search again (after a save or a delete).
  frmScaleEditor(QWidget* owner, ToolWindowHost& host, const frmScaleManagerMessages& managerTexts,
                 std::function<void()> refreshManager);
  ~frmScaleEditor() override;

  void Form_Load();
  // What the scale manager does before it shows the editor: a clicked scale's name, string count,
  // tunings, octave, key, cells and keywords; or a new scale (its name, no keywords, six strings,
  // the cells cleared). Both draw the chart.
  void FillFrom(const ScaleEditorFill& fill);
  void PrepareNew(const std::string& Name);
  // The chart, with the positions numbered 0 to 6 (False) or with the real frets while a note plays.
  void DrawTheScale(bool ShowRealFrets);
  void Command2_Click();  // Clear
  // The 49 cells: Cell(s, p) is the note on string s (0 the highest: E2_, B2_, G_, D_, A_, E1_, B1_)
  // at position p.
  bool& Cell(int s, int p) { return Cells[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)]; }
  ScaleValues Cells{};

  void picScale_MouseDown(double X, double Y);
  void cmbStrings_Click();
  // Only the lists of the strings in use can be chosen.
  void EnableTuningLists();
  void cmbTuning_Click(int Index);
  void chkOctave_Click();
  void Command4_Click();  // Save
  void Command1_Click();  // Delete
  void Command5_Click();  // Cancel
  void cmdLoadTuning_Click();
  void cmbPresets_Click();
  void cmbTiming_Click();
  void Command3_Click();  // Play / Stop
  void EnableEditControls(bool Enabled);
  bool Playing() const { return playing_; }
  ScalePracticePlayer& Player() { return *player_; }
  int OctaveShift = 0;

  QGroupBox* Frame1 = nullptr;
  PictureBox* picScale = nullptr;
  QPushButton* Command2 = nullptr;
  QLineEdit* txtName = nullptr;
  QLineEdit* txtKeywords = nullptr;
  QComboBox* cmbStrings = nullptr;
  QGroupBox* Frame2 = nullptr;
  std::array<QComboBox*, 7> cmbTuning{};
  QPushButton* cmdLoadTuning = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command5 = nullptr;
  std::array<QLabel*, 13> lblMisc{};
  QGroupBox* Frame3 = nullptr;
  QComboBox* cmbPresets = nullptr;
  QLineEdit* txtStartRate = nullptr;
  QLineEdit* txtFinalRate = nullptr;
  QLineEdit* txtIncrease = nullptr;
  QLineEdit* txtIncreaseFreq = nullptr;
  QComboBox* cmbTiming = nullptr;
  QComboBox* cmbPattern = nullptr;
  QComboBox* cmbKey = nullptr;
  QCheckBox* chkOctave = nullptr;
  QPushButton* Command3 = nullptr;

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPlayingNote(int string, int position) override;
  int Strings() const;
  EditorChart Chart() const;
  EditorScale Contents() const;
  void Form_Unload();

  ToolWindowHost& host_;
  const frmScaleManagerMessages& managerTexts_;
  std::function<void()> refreshManager_;
  bool playing_ = false;
  std::unique_ptr<HiPreToolTimer> tmrPlay_, tmrWait_;
  std::unique_ptr<ScalePracticePlayer> player_;
};

}  // namespace fl
