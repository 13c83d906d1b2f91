#pragma once
// What playback asks of the main window, made on the window thread when the engine's queued
// requests are delivered: the pop-up menu hidden, the document redrawn, the menus and the view's
// scroll bars locked while a song plays, and the keyboard focus back in the view.
#include "playback/playbackview.h"

namespace fl {

class frmMain;

class MainPlaybackView : public PlaybackView {
 public:
  explicit MainPlaybackView(frmMain& window) : w_(window) {}
  void HidePopupMenu(const PlayPosition&) override;
  void DrawDocument(bool Relayout, const PlayPosition&) override;
  void EnableMenus(bool Enabled, const PlayPosition&) override;
  void EnableScrollBars(bool Enabled, const PlayPosition&) override;
  void FocusDocument(const PlayPosition&) override;

 private:
  frmMain& w_;
};

}  // namespace fl
