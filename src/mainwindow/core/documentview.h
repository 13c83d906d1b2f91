#pragma once
// The document view of the main window and what follows it: the redraw (DrawDocument), the page
// layout the view draws by, the status bar's texts, the scroll bars, the wheel, the mouse in the
// view, the right-click menu, the track mixer, the tips and the fretboard and piano panels.
//
// This class holds the rules and the view's own state; the window (DocumentViewHost) holds the
// widgets and the commands of other parts of the program. Drawing goes through Canvases the host
// hands out: the view's backing image, the mixer's, the panels'. Scroll bars are kept here and only
// shown by the host, which raises no change of its own: every change of a value, by the user or by
// the view, runs the change handler here, once.
//
// Everything runs on the window thread. The redraw may be entered again from inside itself (a
// scroll that ScrollToBar or a range change makes); ThumbScrolling ends that chain after one level.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/editstate.h"
#include "document/songchange.h"
#include "language/generated/messages.h"
#include "mainwindow/core/hittest.h"
#include "mainwindow/core/panels.h"
#include "mainwindow/core/rightmenu.h"
#include "mainwindow/core/scrolling.h"
#include "mainwindow/core/settings.h"
#include "mainwindow/core/statusbar.h"
#include "mainwindow/core/tips.h"
#include "mainwindow/core/tracktime.h"
#include "mainwindow/core/viewplacement.h"
#include "render/barlayout.h"
#include "render/canvas.h"
#include "render/pagelayout.h"
#include "render/pagerows.h"
#include "tools/scales/scalefile.h"

namespace fl {

// The playback as the view sees it: a song playing, the metronome or count-in ticking, the bar
// played and each track's beat.
struct ViewPlayback {
  bool Playing = false;
  bool Counting = false;
  std::int16_t PlayBar = 0;
  std::vector<std::int16_t> PlayBeats;
  bool operator==(const ViewPlayback&) const = default;
};

// What the key, scale and display selectors say.
struct PanelSelection {
  int Display = kPanelThisChord;
  std::string KeyText = "A";
  int KeyOffset = 5;
  std::string ScaleName;
};

enum class MixerPointer { Default, Hand, Sizing };

// The window's side. Every member has a harmless default, so that a window (or a test) provides
// what it has; commands of parts not built yet stay defaults.
class DocumentViewHost {
 public:
  virtual ~DocumentViewHost() = default;

  // Surfaces. A panel that is not shown gives nullptr.
  virtual Canvas& DocumentCanvas() = 0;
  virtual Canvas* MixerCanvas() { return nullptr; }
  virtual Canvas* FretboardCanvas() { return nullptr; }
  virtual Canvas* PianoCanvas() { return nullptr; }
  // Shows what has been drawn (a copy of the backing images to the screen).
  virtual void ShowDocument() {}
  virtual void ShowPanels() {}

  // Widgets that show the view's state.
  virtual void ShowScrollBars(const ScrollBarState& VScroll1, const ScrollBarState& HScroll1) {}
  virtual void ShowMixerScrollBar(const ScrollBarState& VScroll2) {}
  virtual int MixerScrollBarLeft() { return 1 << 30; }
  virtual void SetMixerPointer(MixerPointer) {}
  virtual void ShowStatusPanel(int Panel, const std::string& Text) {}
  virtual void ShowFillPicture(FillPicture) {}
  virtual char DecimalSeparator() { return '.'; }
  virtual void SetWindowCaption() {}
  // The message that no row fits on a page, shown outside the redraw.
  virtual void PostNoRowMessage() {}
  virtual void ShowRightMenu(const MenuPlace&) {}
  virtual void HideRightMenu() {}
  virtual void MoveMenuHighlight(int Top) {}
  virtual bool MenuItemAvailable(RightMenuItem) { return false; }
  virtual void HidePlayMarker() {}
  virtual void FocusDocument() {}
  virtual void FocusMixer() {}
  // View > Piano or View > Virtual Fretboard carries the check mark.
  virtual void SetPanelChecks(bool PianoShown) {}

  // Selectors and playback.
  virtual PanelSelection Selection() { return {}; }
  // Selects the first entry of the key selector, or of the display selector, when it has none.
  virtual void EnsureKeySelected() {}
  virtual void EnsureDisplaySelected() {}
  virtual ViewPlayback Playback() { return {}; }
  virtual int FretboardPicture() { return 0; }
  virtual Colour FretboardColour() { return 0; }

  // Other parts of the program.
  virtual void RefreshChordSearch() {}
  virtual void UpdateToolbarButtons() {}
  virtual void UpdateMenuChecks() {}
  virtual void UnhighlightToolbars(bool UpdateStates) {}
  virtual void HideAllSelectors() {}
  virtual bool PasswordCorrect() { return true; }
  virtual void mnuTrackProperties_Click() {}
  virtual void mnuFileProperties_Click() {}
  virtual void mnuViewPercAss_Click() {}
  virtual bool PercussionAssistantVisible() { return false; }
  virtual void SetPercussionAssistantStrings(const std::array<std::int16_t, 12>&) {}
  virtual void SendKey(int KeyCode, int Shift) {}
  virtual void OpenLink(const std::string& Url) {}
  virtual void StopAudition() {}
  virtual void Audition(std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {}
  // A box with the information icon and OK.
  virtual void ShowMessage(const std::string& Text, const std::string& Title) {}
  virtual void StoreUndoStep(UndoRecord step) {}
  virtual void TrackChanged() {}
  virtual void RunMenuItem(RightMenuItem) {}
  virtual void ShowChordSearch(const std::array<std::string, 7>& Boxes) {}
};

class DocumentView {
 public:
  DocumentView(Document& doc, EditState& edit, const Settings& settings, const frmMainMessages& messages,
               DocumentViewHost& host);

  // The redraw.
  void DrawDocument();

  // The page layout of the cursor track, for the view and for printing.
  PageGeometry Geometry() const;
  int RowsPerPage() const;
  int CommonSpacing(std::int16_t Track, std::int16_t FirstBar, std::int16_t& LastBar) const;
  // The index of the last page; writes the page count into panel 7. When no row fits on a page it
  // posts the message once per page geometry and counts one page.
  int NumberOfPages();
  int FirstBarOfPage(int Page);
  // The rows of the cursor track, brought up to date with the song.
  const PageRows& Rows();
  int PageLeftX() const;

  // Status bar.
  void UpdateStatusBar();
  void StatusBar1_PanelClick(int Index);

  // Scrolling.
  void UpdateScrollBars();
  void ScrollToBar(std::int16_t Bar);
  // A follow scroll of playback: the pages laid out anew and the bar brought into view.
  void FollowPlayback(std::int16_t Bar);
  void MouseWheel(std::int32_t Keys, std::int32_t Delta, std::int32_t X, std::int32_t Y);
  // Values set by code; a change runs the change handler.
  void SetVScrollValue(int Value);
  void SetHScrollValue(int Value);
  void SetVScroll2Value(int Value);
  // The user moved a scroll bar to Value.
  void VScroll1_UserChange(int Value);
  void HScroll1_UserChange(int Value);
  void VScroll2_UserChange(int Value);
  void VScroll1_Change();
  void VScroll1_Scroll();
  void HScroll1_Change();
  void VScroll2_Change();
  // Playback locks the view's scroll bars.
  void EnableScrollBars(bool Enabled);

  // The mouse in the view.
  void picDocument_MouseDown(int Button, int Shift, double X, double Y);
  void picDocument_MouseMove(int Button, int Shift, double X, double Y);
  void MoveCursorToNotation();
  void MoveCursorToTab();

  // The right-click menu.
  void ShowRightMenu(int X, int Y);
  void HideRightMenu();
  bool RightMenuVisible() const { return rightMenuVisible_; }
  void lblMenu_MouseMove(int Index);
  void picRightMenu_MouseMove(double Y);
  void lblMenu_MouseUp(int Index);
  void picRightMenu_MouseUp(double Y);
  int HighlightTop() const { return highlightTop_; }

  // The mixer.
  void DrawMixTable();
  void picMixTable_MouseDown(int Button, int Shift, double X, double Y);
  void picMixTable_MouseMove(int Button, int Shift, double X, double Y);
  void picMixTable_MouseUp(int Button, int Shift, double X, double Y);
  void picMixTable_DblClick();

  // Tips.
  void DrawTips();
  void SetTipRandom(TipRandom random) { random_ = std::move(random); }

  // Panels.
  void DrawFretboard();
  void DrawPiano();
  void picFretboard_MouseDown(int Button, int Shift, double X, double Y);
  void picPiano_MouseDown(int Button, int Shift, double X, double Y);

  // State.
  const ScrollBarState& VScroll1() const { return vscroll_; }
  const ScrollBarState& HScroll1() const { return hscroll_; }
  const ScrollBarState& VScroll2() const { return vscroll2_; }
  bool ThumbScrolling() const { return thumbScrolling_; }
  bool MixerSelecting() const { return mixerSelecting_; }
  int WheelTarget() const { return wheelTarget_; }
  int LastTipIndex() const { return lastTipIndex_; }
  const ViewPlacement& Placement() const { return placement_; }
  // The song changed wholesale (new, open, undo): the stored placements are forgotten.
  void ForgetPlacements() { placement_.Clear(); }
  BarLayout& Layout() { return layout_; }
  double RedrawTimeMs = 0;

 private:
  bool Playing() { return host_.Playback().Playing; }
  bool PlayingOrCounting() {
    const ViewPlayback p = host_.Playback();
    return p.Playing || p.Counting;
  }
  int ViewWidth() { return host_.DocumentCanvas().ScaleWidth(); }
  int ViewHeight() { return host_.DocumentCanvas().ScaleHeight(); }
  void DrawPages(bool playing);
  PanelView MakePanelView(const PanelSelection& selection, std::optional<ScaleDiagram>& scale);
  // The song as the view's own edits change it (the mixer's volumes, the panels' notes): the step
  // goes to the host when keepStep; the view draws itself.
  SongChangeTarget SongTarget(bool keepStep);
  void ApplyPanelEdit(const PanelEdit& e);
  void RunMenuItem(int Index);

  Document& doc_;
  EditState& edit_;
  const Settings& settings_;
  const frmMainMessages& m_;
  DocumentViewHost& host_;
  ViewBarLayout layout_;
  PageRows rows_;
  TrackTimeCache times_;
  ViewPlacement placement_;
  ScaleCache scales_;
  TipRandom random_;

  ScrollBarState vscroll_;
  ScrollBarState hscroll_;
  ScrollBarState vscroll2_;
  bool thumbScrolling_ = false;
  bool mixerSelecting_ = false;
  int wheelTarget_ = 0;
  int lastTipIndex_ = 0;

  // The geometry the no-row message was last posted for; empty while rows fit.
  struct NoRowKey {
    PageGeometry Page;
    int RowPitch = 0;
    bool operator==(const NoRowKey&) const = default;
  };
  std::optional<NoRowKey> noRowWarned_;

  bool rightMenuVisible_ = false;
  int highlightTop_ = 360;

  bool mixerButtonDown_ = false;
  int mixerPressedTrack_ = 0;
  // The volume drag of the button now down: the edit lock asked (and refused), the undo step kept.
  bool dragAsked_ = false;
  bool dragRefused_ = false;
};

}  // namespace fl
