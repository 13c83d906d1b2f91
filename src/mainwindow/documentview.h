#pragma once
// The document view's widgets on the main window: the view picDocument with its scroll bars and its
// own right-click menu, the status bar's panels, the mixer, the fretboard and piano panels and the
// play marker. The rules are DocumentView's (core/documentview.h); this class hands it the
// widgets' canvases, shows what it keeps, and passes the widgets' events on.
//
// picDocument draws into its backing image only from DrawDocument; its paintEvent copies the image.
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "common/widgets/picturebox.h"
#include "editing/trackchanged.h"
#include "mainwindow/core/documentview.h"
#include "mainwindow/core/viewglobals.h"
#include "playback/playbackview.h"

namespace fl {

class frmMain;

class QtDocumentView : public QObject, public DocumentViewHost, private TrackChangeWindow {
  Q_OBJECT
 public:
  explicit QtDocumentView(frmMain& window);
  ~QtDocumentView() override;

  DocumentView& Core() { return *core_; }

  void DrawDocument() { core_->DrawDocument(); }
  // The cursor track changed or the song was replaced.
  void TrackChanged() override;
  // Start-up: the fretboard panel gets the picture the settings store names.
  void ShowFretboardPicture();
  void mnuViewVirtualFretboard_Click();

  // Where the selectors' choice comes from; without one, the display selector's position, the key
  // "A" and no scale.
  void SetSelectionSource(std::function<PanelSelection()> source) { selection_ = std::move(source); }

  // Playback, as its requests arrive on the window thread.
  void SetPlayPosition(const PlayPosition& position);
  void MovePlayMarker(const PlayMarkerRequest& request);
  void HidePlayMarker() override;

  // Controls made here.
  PictureBox* picRightMenuShadow = nullptr;
  PictureBox* shpHighLight = nullptr;
  std::array<QLabel*, 9> imgMenu{};
  PictureBox* picNeither = nullptr;
  PictureBox* picGood = nullptr;
  PictureBox* picBad = nullptr;
  PictureBox* picPlayMarker = nullptr;
  QLabel* lblFillPicture = nullptr;  // the picture beside panel 2's text

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // DocumentViewHost
  Canvas& DocumentCanvas() override;
  Canvas* MixerCanvas() override;
  Canvas* FretboardCanvas() override;
  Canvas* PianoCanvas() override;
  void ShowDocument() override;
  void ShowPanels() override;
  void ShowScrollBars(const ScrollBarState& V, const ScrollBarState& H) override;
  void ShowMixerScrollBar(const ScrollBarState& V2) override;
  int MixerScrollBarLeft() override;
  void SetMixerPointer(MixerPointer pointer) override;
  void ShowStatusPanel(int Panel, const std::string& Text) override;
  void ShowFillPicture(FillPicture picture) override;
  char DecimalSeparator() override;
  void SetWindowCaption() override;
  void PostNoRowMessage() override;
  void ShowRightMenu(const MenuPlace& place) override;
  void HideRightMenu() override;
  void MoveMenuHighlight(int Top) override;
  bool MenuItemAvailable(RightMenuItem item) override;
  void ShowChordSearch(const std::array<std::string, 7>& Boxes) override;
  void FocusDocument() override;
  void FocusMixer() override;
  void SetPanelChecks(bool PianoShown) override;
  PanelSelection Selection() override;
  void EnsureKeySelected() override;
  void EnsureDisplaySelected() override;
  ViewPlayback Playback() override { return playback_; }
  int FretboardPicture() override;
  Colour FretboardColour() override;
  void UpdateToolbarButtons() override;
  void UpdateMenuChecks() override;
  void UnhighlightToolbars(bool UpdateStates) override;
  void HideAllSelectors() override;
  bool PasswordCorrect() override;
  void mnuTrackProperties_Click() override;
  void mnuFileProperties_Click() override;
  void mnuViewPercAss_Click() override;
  bool PercussionAssistantVisible() override;
  void SendKey(int KeyCode, int Shift) override;
  void OpenLink(const std::string& Url) override;
  void StopAudition() override;
  void Audition(std::int16_t Track, std::int16_t Bar, std::int16_t Beat) override;
  void ShowMessage(const std::string& Text, const std::string& Title) override;
  void StoreUndoStep(UndoRecord step) override;
  void RunMenuItem(RightMenuItem item) override;

  // TrackChangeWindow
  void SetFileImportEnabled(bool Enabled) override;
  void SetCapoCheckEnabled(bool Enabled) override;
  void SetFindReplaceEnabled(bool Enabled) override;
  void MoveCursorToNotation() override { core_->MoveCursorToNotation(); }
  void DrawMixTable() override { core_->DrawMixTable(); }
  void HidePercussionAssistant() override;

  void BuildRightMenu();
  void PaintRightMenu();
  void BuildFillPictures();
  void TriggerMenu(const char* control);
  bool HasMenuCommand(const char* control) const;

  frmMain& w_;
  std::unique_ptr<DocumentView> core_;
  std::function<PanelSelection()> selection_;
  ViewPlayback playback_;
  std::optional<DisplayColours> menuColours_;  // the colours the menu is painted in
  bool noRowMessagePosted_ = false;
  int wheelRest_ = 0;  // wheel distance short of a notch
};

}  // namespace fl
