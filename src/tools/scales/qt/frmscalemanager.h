#pragma once
// The scale manager: the scale library as a scrolling grid of cells (notation, chart and/or
// tablature in the chosen key, octave and direction), its three searches, and the doors to the
// scale editor, the scale printer and the restore of the built-ins. The main window shows it
// modeless; its rules are in tools/scales (scalemanager.h, scaledrawing.h).
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <string>
#include <vector>

#include "common/widgets/picturebox.h"
#include "common/widgets/wheelhook.h"
#include "language/generated/messages.h"
#include "tools/scales/scalemanager.h"
#include "tools/tuner/qt/toolwindowhost.h"

namespace fl {

class frmScaleManager : public QMainWindow, public frmScaleManagerMessages, public WheelReceiver {
  Q_OBJECT
 public:
  frmScaleManager(QWidget* owner, ToolWindowHost& host);
  ~frmScaleManager() override;

  void Form_Load();
  void Form_Unload();
  // Runs the search of the visible panel again and redraws.
  void RefreshFilter();
  // The scroll range and the grid.
  void RefreshView();
  // The scale named Title printed on the page with its chart's top left at (X, Y); the path is not
  // read. A file that is no scale throws ScaleFileError, which ends the printing.
  void PrintScale(Canvas& printer, const std::string& Path, int X, int Y, const std::string& Title);
  void MouseWheel(std::int32_t Keys, std::int32_t Rotation, std::int32_t Xpos, std::int32_t Ypos) override;

  // The library as the folder lists it (lstRealScales), re-read; and the names that pass the
  // search (lstScales).
  void RefreshFileList();
  const std::vector<std::string>& RealScales() const { return lstRealScales; }
  const std::vector<std::string>& Scales() const { return lstScales; }
  const ScaleView& View() const { return view_; }
  bool cLeftHanded() const { return view_.LeftHanded; }

  void picView_MouseMove(double X, double Y);
  void picView_MouseDown(double X, double Y);
  void SetSearchMode(ScaleSearchMode mode);
  void mnuSearchClear_Click();
  void mnuKey_Click(int Index);
  void mnuLow_Click();
  void mnuHigh_Click();
  void mnuAscend_Click();
  void mnuDescending_Click();
  void mnuViewType_Click(int Index);
  void mnuLefty_Click();
  void mnuAddNewScale_Click();
  void mnuBatch_Click();
  void mnuRestore_Click();
  void mnuHelp_Click();
  void Form_Resize();

  PictureBox* picView = nullptr;
  QScrollBar* VScroller = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel1 = nullptr;  // panel 1: the count
  QToolBar* Toolbar1 = nullptr;
  QWidget* picSearchName = nullptr;
  QWidget* picSearchKeywords = nullptr;
  QWidget* picSearchStrings = nullptr;
  QLineEdit* txtSearch = nullptr;
  QLineEdit* txtKeywords = nullptr;
  QToolButton* imgSearch = nullptr;
  QToolButton* imgSearch2 = nullptr;
  QToolButton* imgSearch3 = nullptr;
  std::array<QLabel*, 3> SearchLabels{};  // Label1, Label2, Label3
  std::array<QRadioButton*, 5> optString{};
  QMenu* mnuActions = nullptr;
  QAction* mnuAddNewScale = nullptr;
  QAction* mnuBatch = nullptr;
  QAction* mnuRestore = nullptr;
  QMenu* mnuView = nullptr;
  QMenu* mnuScaleDisplay = nullptr;
  std::array<QAction*, 7> mnuViewType{};
  QMenu* mnuOctave = nullptr;
  QAction* mnuLow = nullptr;
  QAction* mnuHigh = nullptr;
  QMenu* mnuKeys = nullptr;
  std::array<QAction*, 12> mnuKey{};
  QMenu* mnuProgression = nullptr;
  QAction* mnuAscend = nullptr;
  QAction* mnuDescending = nullptr;
  QAction* mnuLefty = nullptr;
  QMenu* mnuSearch = nullptr;
  QAction* mnuSearchName = nullptr;
  QAction* mnuSearchKeywords = nullptr;
  QAction* mnuSearchStrings = nullptr;
  QAction* mnuSearchClear = nullptr;
  QAction* mnuHelp = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildSearchPanels(QWidget* bar);
  ScaleSearch CurrentSearch() const;
  ScaleGrid Grid() const;
  void DrawScaleView();
  void EraseShadows(const ScaleGrid& grid);
  void OpenEditor(const std::string& name, const ScaleDiagram* scale);

  ToolWindowHost& host_;
  ScaleView view_;
  std::vector<std::string> lstRealScales;
  std::vector<std::string> lstScales;
  QWidget* searchBar_ = nullptr;
};

}  // namespace fl
