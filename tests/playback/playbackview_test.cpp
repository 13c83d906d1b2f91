// The view queue between the engine and the window thread, and the play marker's place.
#include "playback/playbackview.h"

#include <gtest/gtest.h>

#include "playtest.h"

namespace fl {
namespace {

TEST(PlaybackViewQueue, CallsWaitForTheWindowInOrderAndFollowScrollsMerge) {
  int wakes = 0;
  PlaybackViewQueue queue([&] { ++wakes; });
  const PlayPosition bar2{PlaybackState::Playing, 2, {0, -1}};
  const PlayPosition bar3{PlaybackState::Playing, 3, {0, 0}};
  queue.ScrollToBar(1, {});
  queue.DrawPiano(bar2);
  queue.ScrollToBar(2, bar2);
  queue.MovePlayMarker({0, 2, 1, false}, bar2);
  queue.ScrollToBar(3, bar3);
  EXPECT_EQ(wakes, 1) << "one wake for a queue that was empty";
  EXPECT_EQ(queue.Pending(), 3u);

  test::RecordingView view;
  queue.Deliver(view);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"piano", "marker 2:1", "scroll 3"}));
  EXPECT_EQ(queue.UiPosition(), bar3);
  EXPECT_EQ(queue.Pending(), 0u);

  queue.EnableMenus(true, PlayPosition{});
  EXPECT_EQ(wakes, 2);
  queue.Deliver(view);
  EXPECT_EQ(view.calls.back(), "menus on");
  EXPECT_EQ(queue.UiPosition().State, PlaybackState::Idle);
}

TEST(PlaybackViewQueue, TheEngineNeverWaitsForTheWindow) {
  // A whole song played on the virtual clock with nobody delivering: every call just queues.
  PlaybackViewQueue queue;
  ManualClock clock;
  VirtualTimerHost host(clock);
  MidiOut out;
  PlaybackEngine engine(out, host, queue);
  PlaybackSettings settings;
  settings.CountIn = false;
  engine.SetSettings(settings);
  const Document doc = *PlaybackFixture("scale4");
  EditState edit;
  engine.PlayTab(doc, edit, 0, 3);
  host.RunUntilIdle(20'000 * test::kMs);
  EXPECT_FALSE(engine.IsPlaying());
  test::RecordingView view;
  queue.Deliver(view);
  int scrolls = 0;
  for (const std::string& c : view.calls) scrolls += c.rfind("scroll ", 0) == 0 && c.rfind("scroll bars", 0) != 0;
  EXPECT_EQ(scrolls, 1) << "the follow scrolls of a song nobody watched merge into the last";
  EXPECT_EQ(view.calls.back(), "focus");
}

TEST(PlayMarker, TwentyPixelsBelowTheRowUnderTheBeat) {
  Bar bar;
  bar.Left = 100;
  bar.Top = 400;
  bar.BeatSpacing = 30;
  EXPECT_EQ(PlaceOfPlayMarker(bar, 2, false, 120, 0), (PlayMarkerPlace{100 + 60 + 11, 540, true}));
  // A bar with a head (clef, key, time): its beats, and the marker, stand the head's width further in.
  bar.RowStart = kTrue;
  EXPECT_EQ(PlaceOfPlayMarker(bar, 0, false, 120, 36), (PlayMarkerPlace{100 + 11 + 36, 540, true}));
  EXPECT_EQ(PlaceOfPlayMarker(bar, 1, false, 120, 60), (PlayMarkerPlace{100 + 30 + 11 + 60, 540, true}));
  EXPECT_FALSE(PlaceOfPlayMarker(bar, 4, true, 120, 36).Visible);
}

}  // namespace
}  // namespace fl
