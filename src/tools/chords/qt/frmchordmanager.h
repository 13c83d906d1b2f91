#pragma once
// frmChordManager: the chord library as a grid of chord cards, searched by name, by tablature, by
// string count or for the chords of the open song; a pop-up menu on a card plays the chord or puts
// it into the song; the Actions menu starts a new chord, opens the chord printer and restores the
// built-in chords. The window docks above, below, left or right of the main window and keeps its
// place, size, dock side and hand between runs.
//
// The rules live in tools/chords (the library files, the search, the grid's geometry, the card
// drawing, adding to the song); this class wires them to its controls. The result list lstChords
// and the library index lstRealChords are held as lists of names.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/launcherwindows.h"
#include "common/widgets/picturebox.h"
#include "common/widgets/wheelhook.h"
#include "language/generated/messages.h"
#include "tools/chords/chorddrawing.h"
#include "tools/chords/chordfile.h"
#include "tools/chords/chordgrid.h"
#include "tools/chords/chordmanagerstate.h"
#include "tools/chords/chordsearch.h"
#include "tools/chords/qt/chordtoolshost.h"
#include "tools/chords/qt/frmchordeditor.h"

class QAction;
class QFrame;

namespace fl {

class frmChordPrinter;

class frmChordManager : public QWidget,
                        public frmChordManagerMessages,
                        public WheelReceiver,
                        public ChordManagerWindow {
  Q_OBJECT
 public:
  explicit frmChordManager(ChordToolsHost& host, QWidget* owner = nullptr);
  ~frmChordManager() override;

  // Loading: the language, the built-in chords into an empty library, the index, the first view
  // and search, the kept place and dock side; last a resize.
  void Form_Load();
  void Form_Resize();

  // Public state.
  std::int16_t DockNum = 0;
  bool cLeftHanded = false;

  // Public procedures.
  void mnuDockAbove_Click() { DockCommand(1); }
  void mnuDockBelow_Click() { DockCommand(2); }
  void mnuDockLeft_Click() { DockCommand(3); }
  void mnuDockRight_Click() { DockCommand(4); }
  void mnuUndock_Click();
  void mnuHelp_Click();
  void RefreshView();
  void RefreshFilter();
  void mnuSearchName_Click();
  void mnuSearchTab_Click();
  void mnuSearchStrings_Click();
  void mnuSearchChordsInCurrentFile_Click() override;
  void mnuSearchClear_Click();
  void mnuNew_Click();
  void mnuPrint_Click();
  void mnuResetChords_Click();
  void mnuViewType_Click(int Index);
  void mnuViewLefty_Click();
  void MnuWindow_Click();
  void CreateAllChords();
  // Draws the chord Name on a printer's canvas at (X, Y): the chart card of the chord printer.
  void PrintChord(const std::string& FilePath, int X, int Y, const std::string& Name, Canvas& printer);
  void MouseWheel(std::int32_t Keys, std::int32_t Delta, std::int32_t X, std::int32_t Y) override;

  // The grid's mouse and the pop-up menu.
  void picView_MouseMove(int Button, int Shift, double X, double Y);
  void picView_MouseDown(int Button, int Shift, double X, double Y);
  void lblMenu_Click(int Index);
  void lblMenu_MouseMove(int Index);
  void picPopUp_MouseMove(double Y);
  void picPopUp_Click();
  void Toolbar1_ButtonClick(const std::string& Key);
  void ResetSearchButtons();

  // The main window's side (ChordManagerWindow).
  int DockSide() const override { return DockNum; }
  bool DockedInPlace(int side, int tolerance) const override;
  void Dock(int side) override { DockCommand(side); }
  void SearchByName(const std::string& Text) override;
  void SearchByTab(const std::array<std::string, 7>& Boxes) override;
  bool SearchingCurrentFile() const override;

  // Read-outs for the chord printer and the tests.
  const std::vector<std::string>& lstRealChords() const { return realChords_; }
  const std::vector<std::string>& lstChords() const { return chords_; }
  int lstChordsListIndex() const { return listIndex_; }
  void RefreshRealChords();
  const ChordViewLayout& Layout() const { return layout_; }
  ChordCardStyle CardStyle() const;
  const ChordRecord& SelectedChord() const { return selectedChord_; }
  const std::string& SelectedChordName() const { return selectedChordName_; }
  frmChordEditor* Editor() const { return editor_.data(); }
  // The chord editor, made on first use (hidden).
  frmChordEditor& ChordEditor();
  int VisibleRows() const;
  int ColumnCount() const;

  // Controls.
  QMenuBar* MenuBar1 = nullptr;
  QMenu* mnuActions = nullptr;
  QAction* mnuNew = nullptr;
  QAction* mnuPrint = nullptr;
  QAction* mnuResetChords = nullptr;
  QMenu* mnuDock = nullptr;
  QAction* mnuDockAbove = nullptr;
  QAction* mnuDockBelow = nullptr;
  QAction* mnuDockLeft = nullptr;
  QAction* mnuDockRight = nullptr;
  QAction* mnuUndock = nullptr;
  QMenu* mnuView = nullptr;
  QMenu* mnuDisplay = nullptr;
  std::array<QAction*, 7> mnuViewType{};
  QAction* mnuViewLefty = nullptr;
  QAction* MnuWindow = nullptr;
  QMenu* mnuSearch = nullptr;
  QAction* mnuSearchName = nullptr;
  QAction* mnuSearchTab = nullptr;
  QAction* mnuSearchStrings = nullptr;
  QAction* mnuSearchChordsInCurrentFile = nullptr;
  QAction* mnuSearchClear = nullptr;
  QAction* mnuHelp = nullptr;
  QWidget* client = nullptr;  // the window's inner area below the menus
  QToolBar* Toolbar1 = nullptr;
  QAction* ButtonNew = nullptr;   // key "new"
  QAction* ButtonHand = nullptr;  // key "hand"
  QWidget* picSearchName = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* txtSearch = nullptr;
  QFrame* Shape1 = nullptr;
  QLabel* imgSearch = nullptr;
  QWidget* picSearchTab = nullptr;
  QLabel* Label2 = nullptr;
  std::array<QLineEdit*, 7> txtTabSearch{};
  std::array<QLabel*, 7> lblTun{};
  QLabel* imgSearch2 = nullptr;
  QWidget* picSearchStrings = nullptr;
  QLabel* Label3 = nullptr;
  std::array<QRadioButton*, 4> optString{};
  QLabel* imgSearch3 = nullptr;
  PictureBox* picView = nullptr;
  QScrollBar* VScroller = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel1 = nullptr;
  QWidget* picPopUp = nullptr;
  QWidget* picPopUpShadow = nullptr;
  std::array<QLabel*, 3> lblMenu{};
  std::array<QLabel*, 3> imgMenu{};
  QFrame* shpHighLight = nullptr;
  QLabel* lblTitle = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolbar();
  void BuildPopUp();
  void ArrangeControls();
  void UpdateChordCount();
  void SetViewType(std::int16_t NewType);
  void ToggleLeftHanded();
  void SetScrollRange();
  void DrawChordGrid();
  void DrawCellShadow(int X, int Y);
  void ClearCellShadows();
  void SelectSearchMode(QAction* MenuItem);
  void FilterChordList(const ChordSearchCriteria& criteria);
  void DockCommand(int side);
  void HidePopUp();
  bool PopUpVisible() const;
  ChordRecord ReadChordFile(const std::string& Name);
  void LoadIntoEditor(const ChordRecord& Chord, const std::string& Name);
  void HighlightSearchButton(QLabel* button);
  void Form_MouseMove();
  ChordManagerSettings CurrentGeometry() const;

  ChordToolsHost& host_;
  std::vector<std::string> realChords_;
  std::vector<std::string> chords_;
  int listIndex_ = -1;
  ChordViewLayout layout_;
  Colour ChartColor1 = kChordDotInner;
  Colour ChartColor2 = kChordDotOuter;
  ChordRecord selectedChord_;
  std::string selectedChordName_;
  QPointer<frmChordEditor> editor_;
  bool loaded_ = false;
  bool inResize_ = false;
  bool searchUp_[3] = {false, false, false};
  std::uint64_t drawPasses_ = 0;  // drawing passes of the grid begun, a newer one ends an older
  std::uint64_t searches_ = 0;    // searches begun, the same way  // which search buttons show the highlighted picture
};

}  // namespace fl
