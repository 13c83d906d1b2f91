#pragma once
// What playback asks of the document view and its panels, and how those requests reach the window
// thread.
//
// The engine calls a PlaybackView from its entry points and from its timer handlers, which run on
// the engine's thread. Those calls must never wait for the window: the program hands the engine a
// PlaybackViewQueue, which keeps each call with the play position of that moment and asks the
// window thread, once, to deliver what is queued; the window then runs Deliver, which makes the
// calls on its real view in order. Follow scrolls still waiting are merged: only the newest scroll
// is made, where it was queued.
//
// The window keeps the position each call carries (UiPosition): whether playback runs or counts in,
// the bar playing and each track's beat, for the document view and the fretboard and piano panels.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "document/bar.h"

namespace fl {

enum class PlaybackState { Idle, CountIn, Playing };

struct PlayPosition {
  PlaybackState State = PlaybackState::Idle;
  std::int16_t PlayBar = 0;
  std::vector<std::int16_t> PlayBeats;  // per track; -1: before the bar's first beat
  bool operator==(const PlayPosition&) const = default;
};

// The play marker's request: the beat now starting on the cursor track. PastLastBeat: the track has
// run out of beats in this bar (the marker hides).
struct PlayMarkerRequest {
  std::int16_t Track = 0;
  std::int16_t Bar = 0;
  std::int16_t Beat = 0;
  bool PastLastBeat = false;
  bool operator==(const PlayMarkerRequest&) const = default;
};

struct PlayMarkerPlace {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  bool Visible = false;
  bool operator==(const PlayMarkerPlace&) const = default;
};

// Where the play marker goes, from the bar as the view last drew it (its left edge and the top of
// its row, its beat spacing), the width of its head as drawn (0 for a bar without one) and the
// height of the track's row: 20 pixels below the row, under the beat (11 pixels in and the head's
// width more). Hidden once the track has run out of beats.
PlayMarkerPlace PlaceOfPlayMarker(const Bar& drawnBar, std::int16_t Beat, bool PastLastBeat,
                                  std::int32_t TrackRowHeight, std::int32_t HeadWidth);

class PlaybackView {
 public:
  virtual ~PlaybackView() = default;
  virtual void MeasureRedrawTime(const PlayPosition&) {}
  virtual void HidePopupMenu(const PlayPosition&) {}
  // Relayout: lay the pages out anew first.
  virtual void DrawDocument(bool Relayout, const PlayPosition&) {}
  // A follow scroll: bring the bar into view (the pages laid out anew).
  virtual void ScrollToBar(std::int16_t Bar, const PlayPosition&) {}
  virtual void DrawPiano(const PlayPosition&) {}
  virtual void DrawFretboard(const PlayPosition&) {}
  virtual void MovePlayMarker(const PlayMarkerRequest&, const PlayPosition&) {}
  virtual void HidePlayMarker(const PlayPosition&) {}
  virtual void EnableMenus(bool Enabled, const PlayPosition&) {}
  virtual void EnableScrollBars(bool Enabled, const PlayPosition&) {}
  virtual void FocusDocument(const PlayPosition&) {}
};

class PlaybackViewQueue : public PlaybackView {
 public:
  // wake is called (from any thread, the queue's lock not held) when the queue has just become
  // non-empty; it must only arrange for Deliver to run on the window thread, and never wait.
  explicit PlaybackViewQueue(std::function<void()> wake = {});

  void MeasureRedrawTime(const PlayPosition& p) override;
  void HidePopupMenu(const PlayPosition& p) override;
  void DrawDocument(bool Relayout, const PlayPosition& p) override;
  void ScrollToBar(std::int16_t Bar, const PlayPosition& p) override;
  void DrawPiano(const PlayPosition& p) override;
  void DrawFretboard(const PlayPosition& p) override;
  void MovePlayMarker(const PlayMarkerRequest& m, const PlayPosition& p) override;
  void HidePlayMarker(const PlayPosition& p) override;
  void EnableMenus(bool Enabled, const PlayPosition& p) override;
  void EnableScrollBars(bool Enabled, const PlayPosition& p) override;
  void FocusDocument(const PlayPosition& p) override;

  // On the window thread: makes every queued call on view, in order, updating UiPosition before
  // each. Calls queued meanwhile wait for the next wake.
  void Deliver(PlaybackView& view);
  // The position of the last call delivered.
  const PlayPosition& UiPosition() const { return uiPosition_; }
  std::size_t Pending() const;

 private:
  enum class Kind { MeasureRedrawTime, HidePopupMenu, DrawDocument, ScrollToBar, DrawPiano, DrawFretboard,
                    MovePlayMarker, HidePlayMarker, EnableMenus, EnableScrollBars, FocusDocument };
  struct Call {
    Kind kind;
    bool flag = false;
    std::int16_t bar = 0;
    PlayMarkerRequest marker;
    PlayPosition position;
  };
  void Push(Call call);

  std::function<void()> wake_;
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  PlayPosition uiPosition_;
};

}  // namespace fl
