#pragma once
// frmDrumMachine: the step-sequencer window. It holds the widgets and hands every event to the
// drum machine's rules (tools/drums/drummachine.h), then shows the state they leave.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/widgets/ctlhipretimer.h"
#include "common/widgets/picturebox.h"
#include "common/widgets/valbox.h"
#include "common/widgets/wheelhook.h"
#include "language/generated/messages.h"
#include "tools/drums/drummachine.h"
#include "tools/drums/drumpublic.h"

namespace fl {

class TickScheduler;

// What the main window gives the drum machine.
struct frmDrumMachineContext {
  Document& Doc;
  EditState& Edit;
  std::function<bool()> PasswordCorrect;
  std::function<void(UndoRecord)> StoreUndoStep;
  std::function<void()> DrawDocument;
  Prompter& Ask;
  MidiSender Midi;
  Shell* Desktop = nullptr;
  // The drum tools it opens modally (the beat generator, the batch conversion).
  std::function<bool(std::string_view)> FormAvailable;
  std::function<void(std::string_view)> ShowModalForm;
  // The sequencer's ticks; nullptr for the program's scheduler.
  TickScheduler* Scheduler = nullptr;
  Clock* Time = nullptr;
};

// An outline over the grid that the mouse goes through.
class DrumOverlay : public QWidget {
  Q_OBJECT
 public:
  DrumOverlay(QWidget* parent, QColor colour, bool filled);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  bool filled_;
};

class frmDrumMachine : public QMainWindow,
                       public frmDrumMachineMessages,
                       public WheelReceiver,
                       public DrumMachineWindow,
                       private DrumMachineHost {
  Q_OBJECT
 public:
  frmDrumMachine(QWidget* owner, frmDrumMachineContext context);
  ~frmDrumMachine() override;

  // Loads the language, then opens the default beat.
  void Form_Load();

  DrumMachine& Machine() { return *machine_; }
  // Runs a command of the rules and shows the state it leaves.
  void Run(const std::function<void(DrumMachine&)>& command);
  // Shows the rules' state in the widgets.
  void ShowControls();

  // WheelReceiver
  void MouseWheel(std::int32_t MouseKeys, std::int32_t Rotation, std::int32_t Xpos, std::int32_t Ypos) override;

  // DrumMachineWindow
  void ClearFile() override;
  void ResizeFileTo(int LastColumn, int LastRow) override;
  void SetTrackNameTo(int Row, const std::string& Name) override;
  void SetFileStatusTo(int Column, int Row, bool Value) override;
  void SetTimingStatusTo(int Column, int Status) override;
  void FullRefresh() override;
  void ForceNewFile() override;
  std::string ForceOpenFile(const std::string& FileName) override;
  std::string ConvertFile(const std::string& FileName) override;

  // Controls.
  QToolBar* Toolbar1 = nullptr;
  std::array<QAction*, kDrumToolbarButtons> Buttons{};  // by position - 1 (separators included)
  QWidget* client = nullptr;
  PictureBox* picDocument = nullptr;
  QScrollBar* HScroller = nullptr;
  QScrollBar* VScroller = nullptr;
  PictureBox* picScrollCorner = nullptr;
  QComboBox* cmbTriplet = nullptr;
  QComboBox* lstInstruments = nullptr;
  QComboBox* lstVolumes = nullptr;
  DrumOverlay* Marker = nullptr;
  DrumOverlay* Paster = nullptr;
  DrumOverlay* selector = nullptr;
  DrumOverlay* eraser = nullptr;
  DrumOverlay* Highlighter = nullptr;
  ctlHiPreTimer* Sequencer = nullptr;
  QFrame* picAlt = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* txtnum = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* txtNum2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QFrame* picOptions = nullptr;
  QLabel* Label1 = nullptr;
  valBox* valBox1 = nullptr;
  QLabel* Label2 = nullptr;
  valBox* valBox2 = nullptr;
  QLabel* lblBeats = nullptr;
  valBox* valBox3 = nullptr;
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QPushButton* Command7 = nullptr;
  QMenu* mnuFile = nullptr;
  QMenu* mnuEdit = nullptr;
  QAction* mnuHelp = nullptr;
  QAction* mnuFileExit = nullptr;
  QAction* mnuFileGenerate = nullptr;
  QAction* mnuBatchImport = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Timer;
  // DrumMachineHost
  Canvas& DocumentCanvas() override;
  void FocusDocument() override;
  bool FormAvailable(std::string_view name) const override;
  void ShowModalForm(std::string_view name) override;
  bool PrintPage(const std::function<void(Canvas&)>& draw) override;
  void SetBusy(bool busy) override;

  void BuildMenus();
  void BuildToolbar();
  void BuildView();
  void BuildPanels();
  QAction* AddMenuItem(QMenu* menu, const char* name, void (DrumMachine::*command)(), const char* shortcut = nullptr);
  void ResizeToWindow();

  frmDrumMachineContext context_;
  std::unique_ptr<Timer> timer_;
  std::unique_ptr<DrumMachine> machine_;
  bool showing_ = false;  // while the widgets follow the state, their signals are not commands
};

}  // namespace fl
