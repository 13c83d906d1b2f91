/*
 * Carries each playback request from the engine to the main window. Every method first stores the
 * request's play position in the document view, then hands the work to the window, its view or the
 * view's core, so whatever that work draws or reads sees the position of that request's moment.
 */
#include "mainwindow/mainplaybackview.h"

#include "common/helpers.h"
#include "document/current.h"
#include "mainwindow/documentview.h"
#include "mainwindow/frmmain.h"
#include "platform/clock.h"

namespace fl {

void MainPlaybackView::MeasureRedrawTime(const PlayPosition& p) {
  w_.View().SetPlayPosition(p);
  // Kept for the record: the player holds absolute deadlines, so no interval is shortened by it.
  SystemClock clock;
  // Times a redraw of the current edit against the system clock, with the window's own
  // DrawDocument as the redraw, and stores the result in the view core's RedrawTimeMs; the
  // high-precision and follow-playback options go along.
  fl::MeasureRedrawTime(CurrentEdit, clock, [this] { w_.DrawDocument(); },
                        {w_.Options().HiPrecisionPlayback, w_.Options().FollowPlayback}, w_.View().Core().RedrawTimeMs);
}

void MainPlaybackView::HidePopupMenu(const PlayPosition& p) {
  w_.View().SetPlayPosition(p);
  w_.View().Core().HideRightMenu();
}

void MainPlaybackView::DrawDocument(bool Relayout, const PlayPosition& p) {
  w_.View().SetPlayPosition(p);
  // Marks the current edit as needing layout before the window draws it; with Relayout false the
  // flag is left as it stands, not cleared.
  if (Relayout) CurrentEdit.RelayoutNeeded = 1;
  w_.DrawDocument();
}

void MainPlaybackView::ScrollToBar(std::int16_t Bar, const PlayPosition& p) {
  w_.View().SetPlayPosition(p);
  w_.View().Core().FollowPlayback(Bar);
}

void MainPlaybackView::DrawPiano(const PlayPosition& p) {
  w_.View().SetPlayPosition(p);
  w_.View().Core().DrawPiano();
}

void MainPlaybackView::DrawFretboard(const PlayPosition& p) {
  w_.View().SetPlayPosition(p);
  w_.View().Core().DrawFretboard();
}

void MainPlaybackView::MovePlayMarker(const PlayMarkerRequest& m, const PlayPosition& p) {
  w_.View().SetPlayPosition(p);
  w_.View().MovePlayMarker(m);
}

void MainPlaybackView::HidePlayMarker(const PlayPosition& p) {
  w_.View().SetPlayPosition(p);
  w_.View().HidePlayMarker();
}

void MainPlaybackView::EnableMenus(bool Enabled, const PlayPosition& p) {
  w_.View().SetPlayPosition(p);
  w_.EnableMenus(Enabled);
}

void MainPlaybackView::EnableScrollBars(bool Enabled, const PlayPosition& p) {
  w_.View().SetPlayPosition(p);
  w_.View().Core().EnableScrollBars(Enabled);
}

void MainPlaybackView::FocusDocument(const PlayPosition& p) {
  w_.View().SetPlayPosition(p);
  w_.picDocument->setFocus();
}

}  // namespace fl
