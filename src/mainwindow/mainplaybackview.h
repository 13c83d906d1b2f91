#pragma once
// What playback asks of the main window, made on the window thread when the engine's queued
// requests are delivered: the pop-up menu hidden, the document redrawn and followed, the panels and
// the play marker, the menus and the view's scroll bars locked while a song plays, and the keyboard
// focus back in the view. Each request carries the play position of its moment, which the view keeps.
#include "playback/playbackview.h"

namespace fl {

class frmMain;

class MainPlaybackView : public PlaybackView {
 public:
  explicit MainPlaybackView(frmMain& window) : w_(window) {}
  void MeasureRedrawTime(const PlayPosition&) override;
  void HidePopupMenu(const PlayPosition&) override;
  void DrawDocument(bool Relayout, const PlayPosition&) override;
  void ScrollToBar(std::int16_t Bar, const PlayPosition&) override;
  void DrawPiano(const PlayPosition&) override;
  void DrawFretboard(const PlayPosition&) override;
  void MovePlayMarker(const PlayMarkerRequest&, const PlayPosition&) override;
  void HidePlayMarker(const PlayPosition&) override;
  void EnableMenus(bool Enabled, const PlayPosition&) override;
  void EnableScrollBars(bool Enabled, const PlayPosition&) override;
  void FocusDocument(const PlayPosition&) override;

 private:
  frmMain& w_;
};

}  // namespace fl
