#pragma once
// frmMetronome: the programmable metronome's window. It holds the widgets and hands every event to
// the metronome's rules (tools/metronome/metronome.h), then shows the state they leave.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/widgets/picturebox.h"
#include "common/widgets/valbox.h"
#include "common/widgets/wheelhook.h"
#include "language/generated/messages.h"
#include "tools/metronome/metronome.h"
#include "tools/metronome/metronomepublic.h"
#include "tools/tuner/qt/hipretooltimer.h"

namespace fl {

// What the main window gives the metronome.
struct frmMetronomeContext {
  Prompter& Ask;
  ToolMidiSend Midi;
  Shell* Desktop = nullptr;
  std::function<std::int16_t()> OutputProgram;
};

class frmMetronome : public QMainWindow,
                     public frmMetronomeMessages,
                     public WheelReceiver,
                     public MetronomeWindow,
                     private MetronomeHost {
  Q_OBJECT
 public:
  frmMetronome(QWidget* owner, frmMetronomeContext context);
  ~frmMetronome() override;

  // Loads the language, then makes a new program and draws it.
  void Form_Load();

  Metronome& Rules() { return *metronome_; }
  // Runs a command of the rules and shows the state it leaves.
  void Run(const std::function<void(Metronome&)>& command);
  void ShowControls();

  // WheelReceiver
  void MouseWheel(std::int32_t Keys, std::int32_t Delta, std::int32_t X, std::int32_t Y) override;
  // MetronomeWindow
  std::string ForceOpenFile(const std::string& FileName) override;

  // Controls.
  QMenu* mnuFile = nullptr;
  QAction* mnuFileNew = nullptr;
  QAction* mnuFileOpen = nullptr;
  QAction* mnuFileSave = nullptr;
  QAction* mnuFileSaveAs = nullptr;
  QAction* mnuFileExit = nullptr;
  QMenu* mnuPlayo = nullptr;
  QAction* mnuPlay = nullptr;
  QAction* mnuHelp = nullptr;
  QToolBar* Toolbar1 = nullptr;
  std::array<QAction*, kMetronomeToolbarButtons> Buttons{};  // by position - 1
  QWidget* client = nullptr;
  PictureBox* picDocument = nullptr;
  QScrollBar* VScroller = nullptr;
  QFrame* picEdit = nullptr;
  QComboBox* cUTS = nullptr;
  QComboBox* lUTS = nullptr;
  valBox* vBPM = nullptr;
  valBox* vBTP = nullptr;
  QPushButton* Command7 = nullptr;
  QToolButton* Image4 = nullptr;
  QFrame* picEditMenu = nullptr;
  QToolButton* Image1 = nullptr;
  QToolButton* Image2 = nullptr;
  QToolButton* Image3 = nullptr;
  QToolButton* Image5 = nullptr;
  QToolButton* Image6 = nullptr;
  QFrame* shpHighlight = nullptr;
  QFrame* picOptions = nullptr;
  QLabel* Label1 = nullptr;
  valBox* vBeatPitch = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* lstInstrument = nullptr;
  QLabel* Label3 = nullptr;
  valBox* vBeatVol = nullptr;
  QLabel* Label4 = nullptr;
  valBox* v1beatVol = nullptr;
  QCheckBox* chkLoop = nullptr;
  QPushButton* Command5 = nullptr;
  ctlHiPreTimer* Sequencer = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // MetronomeHost
  Canvas& DocumentCanvas() override;
  void FocusDocument() override;

  void BuildMenus();
  void BuildToolbar();
  void BuildTable();
  void BuildEditPanel();
  void BuildOptionsPanel();
  QToolButton* EditMenuButton(const char* name, const char* glyph, EditMenuImage image, int row);
  valBox* ValueBox(QWidget* parent, const char* name, std::int16_t min, std::int16_t max, std::int16_t value,
                   std::int16_t MetronomeControls::*field);
  void ShowCombo(QComboBox* box, const ComboState& state);
  void ResetPanelHighlights();

  frmMetronomeContext context_;
  std::unique_ptr<Metronome> metronome_;
  std::unique_ptr<HiPreToolTimer> timer_;
  bool showing_ = false;  // while the widgets follow the state, their signals are not commands
};

}  // namespace fl
