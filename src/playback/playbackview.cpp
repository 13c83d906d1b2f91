/*
 * Places the play marker from a drawn bar, and queues the engine's view calls under a mutex for
 * the window thread to replay. Each override packs its arguments into a Call for Push, which
 * merges follow scrolls and wakes the window when the queue turns non-empty. Deliver swaps the
 * queue out under the lock and makes the calls on the real view, recording each call's position
 * first.
 */
#include "playback/playbackview.h"

#include <algorithm>
#include <utility>

namespace fl {

PlayMarkerPlace PlaceOfPlayMarker(const Bar& drawnBar, std::int16_t Beat, bool PastLastBeat,
                                  std::int32_t TrackRowHeight, std::int32_t HeadWidth) {
  PlayMarkerPlace place;
  place.Top = drawnBar.Top + TrackRowHeight + 20;
  // Example: Left 100, Beat 3, spacing 30, head 15 gives 100 + 90 + 11 + 15 = 216.
  place.Left = drawnBar.Left + static_cast<std::int32_t>(Beat) * drawnBar.BeatSpacing + 11 + HeadWidth;
  place.Visible = !PastLastBeat;
  return place;
}

PlaybackViewQueue::PlaybackViewQueue(std::function<void()> wake) : wake_(std::move(wake)) {}

void PlaybackViewQueue::Push(Call call) {
  bool wasEmpty = false;
  {
    std::lock_guard lock(mutex_);
    if (call.kind == Kind::ScrollToBar) {
      // Only the newest follow scroll matters: the view cannot show two bars at once.
      calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.kind == Kind::ScrollToBar; }),
                   calls_.end());
    }
    // Read after the merge, so a lone queued scroll just replaced still counts as empty and wakes
    // the window again.
    wasEmpty = calls_.empty();
    calls_.push_back(std::move(call));
  }
  // The wake runs with the lock released, so a wake that touches the queue cannot block on its
  // mutex.
  if (wasEmpty && wake_) wake_();
}

void PlaybackViewQueue::MeasureRedrawTime(const PlayPosition& p) { Push({Kind::MeasureRedrawTime, false, 0, {}, p}); }
void PlaybackViewQueue::HidePopupMenu(const PlayPosition& p) { Push({Kind::HidePopupMenu, false, 0, {}, p}); }
void PlaybackViewQueue::DrawDocument(bool Relayout, const PlayPosition& p) {
  Push({Kind::DrawDocument, Relayout, 0, {}, p});
}
void PlaybackViewQueue::ScrollToBar(std::int16_t Bar, const PlayPosition& p) { Push({Kind::ScrollToBar, false, Bar, {}, p}); }
void PlaybackViewQueue::DrawPiano(const PlayPosition& p) { Push({Kind::DrawPiano, false, 0, {}, p}); }
void PlaybackViewQueue::DrawFretboard(const PlayPosition& p) { Push({Kind::DrawFretboard, false, 0, {}, p}); }
void PlaybackViewQueue::MovePlayMarker(const PlayMarkerRequest& m, const PlayPosition& p) {
  Push({Kind::MovePlayMarker, false, 0, m, p});
}
void PlaybackViewQueue::HidePlayMarker(const PlayPosition& p) { Push({Kind::HidePlayMarker, false, 0, {}, p}); }
void PlaybackViewQueue::EnableMenus(bool Enabled, const PlayPosition& p) { Push({Kind::EnableMenus, Enabled, 0, {}, p}); }
void PlaybackViewQueue::EnableScrollBars(bool Enabled, const PlayPosition& p) {
  Push({Kind::EnableScrollBars, Enabled, 0, {}, p});
}
void PlaybackViewQueue::FocusDocument(const PlayPosition& p) { Push({Kind::FocusDocument, false, 0, {}, p}); }

std::size_t PlaybackViewQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return calls_.size();
}

void PlaybackViewQueue::Deliver(PlaybackView& view) {
  std::vector<Call> calls;
  {
    std::lock_guard lock(mutex_);
    // Swapping empties the shared queue under the lock; the view calls then run unlocked, so the
    // engine can keep pushing meanwhile.
    calls.swap(calls_);
  }
  for (const Call& c : calls) {
    // Set before the call, so the view reads through UiPosition the position of the call it is
    // handling.
    uiPosition_ = c.position;
    switch (c.kind) {
      case Kind::MeasureRedrawTime: view.MeasureRedrawTime(c.position); break;
      case Kind::HidePopupMenu: view.HidePopupMenu(c.position); break;
      case Kind::DrawDocument: view.DrawDocument(c.flag, c.position); break;
      case Kind::ScrollToBar: view.ScrollToBar(c.bar, c.position); break;
      case Kind::DrawPiano: view.DrawPiano(c.position); break;
      case Kind::DrawFretboard: view.DrawFretboard(c.position); break;
      case Kind::MovePlayMarker: view.MovePlayMarker(c.marker, c.position); break;
      case Kind::HidePlayMarker: view.HidePlayMarker(c.position); break;
      case Kind::EnableMenus: view.EnableMenus(c.flag, c.position); break;
      case Kind::EnableScrollBars: view.EnableScrollBars(c.flag, c.position); break;
      case Kind::FocusDocument: view.FocusDocument(c.position); break;
    }
  }
}

}  // namespace fl
