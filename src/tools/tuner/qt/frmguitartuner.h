#pragma once
// The guitar tuner: the tunings library as a grid (one row per tuning, the open note of each string),
// an editor panel over it for one tuning or a new one, the tuning heard as reference tones played
// string by string in a repeating stroke, and the library's save, delete and restore commands. The
// main window shows it modeless; its rules are in tools/tuner (tunergrid.h, tunerlibrary.h,
// strokeplayer.h).
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/widgets/picturebox.h"
#include "common/widgets/wheelhook.h"
#include "language/generated/messages.h"
#include "tools/tuner/qt/hipretooltimer.h"
#include "tools/tuner/qt/toolwindowhost.h"
#include "tools/tuner/strokeplayer.h"
#include "tools/tuner/tunerlibrary.h"

namespace fl {

class frmGuitarTuner : public QMainWindow, public frmGuitarTunerMessages, public WheelReceiver, private StrokeWindow {
  Q_OBJECT
 public:
  frmGuitarTuner(QWidget* owner, ToolWindowHost& host);
  ~frmGuitarTuner() override;

  void Form_Load();
  // The library's built-ins, written only into a missing folder; the file list then shows the folder.
  void CreateAllTunings();
  void MouseWheel(std::int32_t Keys, std::int32_t Delta, std::int32_t X, std::int32_t Y) override;

  void DrawTuningList();
  void picTunings_MouseDown(double X, double Y);
  void imgMenu_Click(int Index);
  void imgMenu_MouseMove(int Index);
  void mnuNewTuning_Click();
  void mnuRestoreTunings_Click();
  void mnuHelpo_Click();
  void OpenTuningEditor(bool IsNew, const std::string& TuningName);
  void SetStringCount(int NumStrings);
  void cmbStrings_Click();
  void cmbTuning_Change(int Index);
  void cmbPattern_Change();
  void chk_Click(int Index);
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void EnableEditing(bool Enabled);

  // The tunings in the folder, as the grid lists them (the hidden file list).
  const std::vector<std::string>& TuningNames() const { return lstTunings; }
  int SelectedRow = 0;
  TunerStrokePlayer& Player() { return *player_; }

  PictureBox* picTunings = nullptr;
  QScrollBar* VScroller = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel1 = nullptr;  // panel 1: the count
  QFrame* picMenu = nullptr;
  std::array<QToolButton*, 2> imgMenu{};
  QFrame* shpHighlight = nullptr;
  QFrame* picEdit = nullptr;
  std::array<QLabel*, 13> lblMisc{};
  QLineEdit* txtName = nullptr;
  std::array<QGroupBox*, 2> Frame1{};
  std::array<QComboBox*, 7> cmbTuning{};
  std::array<QCheckBox*, 8> chk{};
  QComboBox* cmbStrings = nullptr;
  QComboBox* cmbPattern = nullptr;
  QLineEdit* txtWait = nullptr;
  QLineEdit* txtRate = nullptr;
  QCheckBox* chkReverb = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QMenu* mnuActions = nullptr;
  QAction* mnuNewTuning = nullptr;
  QAction* mnuRestoreTunings = nullptr;
  QAction* mnuHelpo = nullptr;

 protected:
  // The window stays loaded, hidden, when closed; the tones end with it all the same.
  void closeEvent(QCloseEvent* event) override;

 private:
  // StrokeWindow
  bool StringTicked(int string) const override;
  std::string TuningText(int string) const override;
  int StringCount() const override;
  int StrokeIndex() const override;
  void SelectStroke(int index) override;
  bool ReverbTicked() const override;
  void HighlightPlayingString(int string) override;
  void ClearStringHighlight() override;

  void BuildEditor();
  void DrawGrid(int highlightRow);
  void ShowRowMenu(int Left, int Top);
  TuningEditorState EditorState() const;
  int VisibleRows() const;

  ToolWindowHost& host_;
  bool playing_ = false;
  std::vector<std::string> lstTunings;
  std::unique_ptr<HiPreToolTimer> tmrPlayDown_, tmrPlayUp_, tmrWait_;
  std::unique_ptr<TunerStrokePlayer> player_;
};

}  // namespace fl
