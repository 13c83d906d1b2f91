// Drum machine playback on the playback engine's virtual timer host: when each column sounds, the
// end of the beat, looping, following the view, and the commands locked meanwhile.
#include <gtest/gtest.h>

#include <mutex>

#include "drumtesting.h"
#include "playback/timerhost.h"
#include "tools/drums/drumkit.h"

namespace fl {
namespace drumplay_test {

constexpr std::int64_t kMs = 1'000'000;

// The window's Sequencer on an engine timer.
class EngineSequencer : public SequencerTimer {
 public:
  EngineSequencer(TimerHost& host, std::function<void()> tick) : timer_(host, std::move(tick)) {
    timer_.SetPeriodic(true);
  }
  bool Enabled() const override { return timer_.Enabled(); }
  void SetEnabled(bool enabled) override { timer_.SetEnabled(enabled); }
  std::int32_t Interval() const override { return timer_.Interval(); }
  void SetInterval(std::int32_t ms) override { timer_.SetInterval(ms); }

 private:
  EngineTimer timer_;
};

struct Strike {
  std::int64_t ms;
  int note;
  int velocity;
  bool operator==(const Strike&) const = default;
};

void PrintTo(const Strike& s, std::ostream* os) { *os << "{" << s.ms << " ms n" << s.note << " v" << s.velocity << "}"; }

class StrikeSink : public MidiSink {
 public:
  explicit StrikeSink(const Clock& clock) : clock_(clock) {}
  void Received(const MidiShortMessage& m) override {
    EXPECT_EQ(m.Status, 0x99) << "every drum goes out on channel 10";
    strikes.push_back({clock_.NowNs() / kMs, m.Data1, m.Data2});
  }
  std::vector<Strike> strikes;

 private:
  const Clock& clock_;
};

struct PlayRig {
  ManualClock clock;
  VirtualTimerHost host{clock};
  std::unique_ptr<EngineSequencer> sequencer;
  std::unique_ptr<test::DrumMachineRig> rig;
  StrikeSink sink{clock};

  PlayRig() {
    std::lock_guard lock(host.Mutex());
    sequencer = std::make_unique<EngineSequencer>(host, [this] { rig->machine.Sequencer_Timer(); });
    rig = std::make_unique<test::DrumMachineRig>(sequencer.get(), &clock);
    rig->midi.SetRecordingSink(&sink);
  }
  ~PlayRig() {
    std::lock_guard lock(host.Mutex());
    rig.reset();
    sequencer.reset();
  }
  DrumMachine& machine() { return rig->machine; }
  // Runs a command of the window as the window thread does: between ticks.
  void Do(const std::function<void(DrumMachine&)>& command) {
    std::lock_guard lock(host.Mutex());
    command(rig->machine);
  }
  bool Playing() {
    std::lock_guard lock(host.Mutex());
    return rig->machine.Playing();
  }
};

// A beat of quarter notes at tempo 120: 500 ms a column.
void QuarterBeat(DrumBeat& beat, int columns) {
  ResizeFileTo(beat, columns - 1, 1);
  beat.TrackNames = {"Acoustic Snare", "Bass Drum 1"};
  beat.TrackVolumes = {100, 90};
  for (auto& d : beat.BeatDuration) d = 2;
}

TEST(DrumPlayback, ColumnIntervals) {
  DrumBeat beat;
  NewFile(beat);
  struct Case {
    int tempo;
    std::int32_t duration, kind;
    bool tuplet, dotted;
    std::int32_t ms;
  };
  const Case cases[] = {{120, 2, 0, false, false, 500}, {120, 3, 0, true, false, 167}, {90, 2, 0, false, true, 1000},
                        {100, 6, 0, false, false, 38},  {60, 4, 0, false, false, 250},  {120, 9, 0, false, false, 0},
                        {120, 0, 8, true, true, 462}};
  for (const Case& c : cases) {
    beat.Tempo = static_cast<std::int16_t>(c.tempo);
    beat.BeatDuration[0] = c.duration;
    beat.BeatTupletKind[0] = c.kind;
    beat.BeatIsTuplet[0] = c.tuplet;
    beat.BeatDotted[0] = c.dotted;
    EXPECT_EQ(ColumnIntervalMs(beat, 0), c.ms) << c.tempo << " " << c.duration;
  }
}

TEST(DrumPlayback, EachColumnSoundsAtItsTickAndTheEndComesOneColumnLater) {
  PlayRig p;
  p.Do([](DrumMachine& m) {
    QuarterBeat(m.Beat, 4);
    m.Beat.GridHits.Set(0, 0, true);
    m.Beat.GridHits.Set(2, 1, true);
    m.Beat.GridHits.Set(2, 0, true);
    m.Beat.BeatDuration[1] = 4;  // a sixteenth: 125 ms
    m.Toolbar1_ButtonClick(kButtonPlay);
  });
  p.host.RunUntilNs(2000 * kMs);
  // Each tick plays its column and waits that column's length: column 1 (a sixteenth) starts at
  // 1000 ms, column 2 at 1125 ms, column 3 at 1625 ms, and the tick after it ends the beat.
  EXPECT_EQ(p.sink.strikes, (std::vector<Strike>{{500, 38, 100}, {1125, 38, 100}, {1125, 36, 90}}));
  p.host.RunUntilNs(2124 * kMs);
  EXPECT_TRUE(p.Playing()) << "the last column still lasts";
  p.host.RunUntilNs(2125 * kMs);
  EXPECT_FALSE(p.Playing());
  p.Do([](DrumMachine& m) {
    EXPECT_FALSE(m.Controls().PlayShowsStop);
    EXPECT_TRUE(m.Controls().mnuFile);
  });
}

TEST(DrumPlayback, LoopingWrapsWithoutAPause) {
  PlayRig p;
  p.Do([](DrumMachine& m) {
    QuarterBeat(m.Beat, 2);
    m.Beat.GridHits.Set(0, 1, true);
    m.MutableControls().Check1 = true;
    m.StartPlayback();
  });
  p.host.RunUntilNs(2600 * kMs);
  EXPECT_EQ(p.sink.strikes, (std::vector<Strike>{{500, 36, 90}, {1500, 36, 90}, {2500, 36, 90}}));
  p.Do([](DrumMachine& m) { m.Toolbar1_ButtonClick(kButtonPlay); });
  p.host.RunUntilNs(6000 * kMs);
  EXPECT_EQ(p.sink.strikes.size(), 3u) << "stopping is at once";
  EXPECT_FALSE(p.host.AnyArmed());
}

TEST(DrumPlayback, CommandsAreLockedWhilePlaying) {
  PlayRig p;
  p.Do([](DrumMachine& m) {
    m.StartPlayback();
    const DrumMachineControls& c = m.Controls();
    EXPECT_TRUE(c.PlayShowsStop);
    EXPECT_FALSE(c.mnuFile || c.mnuEdit || c.mnuHelp);
    for (int b = 1; b <= kDrumToolbarButtons; ++b) {
      EXPECT_EQ(c.ButtonEnabled[static_cast<std::size_t>(b)], b == kButtonPlay || b == kButtonOptions) << b;
    }
    m.Toolbar1_ButtonClick(kButtonAddBeats);
    EXPECT_EQ(m.Beat.LastColumn(), 31) << "a locked button does nothing";
    // A resize closes the pattern panel and gives the menus back, but the buttons stay locked.
    m.Form_Resize(700, 500);
    EXPECT_TRUE(c.mnuFile);
    EXPECT_FALSE(c.ButtonEnabled[kButtonNew]);
    // The options panel stays reachable: a new tempo restarts the period at once.
    m.Toolbar1_ButtonClick(kButtonOptions);
    m.MutableControls().valBox3 = 60;
    m.Command7_Click();
  });
  p.host.RunUntilNs(62 * kMs);
  p.Do([](DrumMachine& m) {
    EXPECT_EQ(m.PlayColumn, 1) << "the first tick came one sixty-fourth at the new tempo later";
    m.StopPlayback();
    for (int b = 1; b <= kDrumToolbarButtons; ++b) EXPECT_TRUE(m.Controls().ButtonEnabled[static_cast<std::size_t>(b)]);
    EXPECT_TRUE(m.Controls().mnuEdit);
  });
}

TEST(DrumPlayback, FollowingPagesTheViewAndTheMarkerLeadsTheWay) {
  PlayRig p;
  p.Do([&](DrumMachine& m) {
    QuarterBeat(m.Beat, 100);
    m.SetScrollBars();
    m.HScroller_Change(30);
    m.MutableControls().Check2 = true;
    // The redraw that playback times at its start takes 12 ms.
    p.rig->host.beforeDraw = [&] { p.clock.Advance(12 * kMs); };
    m.StartPlayback();
    p.rig->host.beforeDraw = nullptr;
    EXPECT_DOUBLE_EQ(m.GridRedrawMs, 12);
    EXPECT_EQ(m.Controls().HScroller.Value, 0) << "playing starts at the first column";
    EXPECT_TRUE(m.Controls().Marker.Visible);
  });
  p.host.RunUntilNs(512 * kMs);
  p.Do([](DrumMachine& m) {
    EXPECT_EQ(m.Controls().Marker.X1, 190);
    EXPECT_EQ(m.Controls().Marker.Y2, 624);
  });
  // Column 41 lies past the view's right edge (190 + 41 x 15 = 805 > 800): the tick after its
  // marker went there turns a page of 41 columns.
  p.host.RunUntilNs(12 * kMs + 42 * 500 * kMs);
  p.Do([](DrumMachine& m) {
    EXPECT_EQ(m.PlayColumn, 42);
    EXPECT_EQ(m.Controls().HScroller.Value, 0);
  });
  p.host.RunUntilNs(12 * kMs + 43 * 500 * kMs);
  p.Do([](DrumMachine& m) {
    EXPECT_EQ(m.Controls().HScroller.Value, 41);
    EXPECT_EQ(m.Controls().Marker.X1, 190 + 15);
    EXPECT_EQ(m.PlayColumn, 43);
  });
  // The page turn keeps the beat's time: the next column comes a column's length on.
  p.host.RunUntilNs(12 * kMs + 43 * 500 * kMs + 499 * kMs);
  p.Do([](DrumMachine& m) { EXPECT_EQ(m.PlayColumn, 43); });
  p.host.RunUntilNs(12 * kMs + 43 * 500 * kMs + 500 * kMs);
  p.Do([](DrumMachine& m) { EXPECT_EQ(m.PlayColumn, 44); });
}

TEST(DrumPlayback, FollowOffLeavesTheViewAlone) {
  PlayRig p;
  p.Do([](DrumMachine& m) {
    QuarterBeat(m.Beat, 100);
    m.SetScrollBars();
    m.StartPlayback();
  });
  p.host.RunUntilNs(60 * 500 * kMs);
  p.Do([](DrumMachine& m) {
    EXPECT_EQ(m.Controls().HScroller.Value, 0);
    EXPECT_FALSE(m.Controls().Marker.Visible);
    EXPECT_EQ(m.Controls().Marker.X1, -10);
  });
}

TEST(DrumPlayback, AColumnWithoutLengthTakesAMillisecond) {
  PlayRig p;
  p.Do([](DrumMachine& m) {
    QuarterBeat(m.Beat, 3);
    m.Beat.BeatDuration[1] = 9;
    m.Beat.GridHits.Set(2, 0, true);
    m.StartPlayback();
  });
  p.host.RunUntilNs(1001 * kMs);
  EXPECT_EQ(p.sink.strikes, (std::vector<Strike>{{1001, 38, 100}}));
  p.Do([](DrumMachine& m) {
    m.StopPlayback();
    m.Beat.Tempo = 0;  // a tempo out of range (not from the options panel) plays at 1
    m.StartPlayback();
    EXPECT_EQ(m.Beat.Tempo, 1);
    EXPECT_EQ(m.Controls().valBox3, 1);
  });
}

// The window outlives its closing and opens again as it was left: closed while playing, it must
// not come back with the menus locked and the stop image on a beat that no longer plays.
TEST(DrumPlayback, ClosingTheWindowEndsPlaybackAndItsLock) {
  PlayRig p;
  p.Do([&p](DrumMachine& m) {
    m.Beat.GridHits.Set(0, 0, true);
    m.StartPlayback();
    p.rig->ask.answer(PromptAnswer::No);  // the save question
    ASSERT_TRUE(m.Form_Unload());
    EXPECT_FALSE(m.Playing());
    const DrumMachineControls& c = m.Controls();
    EXPECT_FALSE(c.PlayShowsStop);
    EXPECT_FALSE(c.Marker.Visible);
    EXPECT_TRUE(c.mnuFile && c.mnuEdit && c.mnuHelp);
    for (int b = 1; b <= kDrumToolbarButtons; ++b) EXPECT_TRUE(c.ButtonEnabled[static_cast<std::size_t>(b)]) << b;
  });
  p.host.RunUntilNs(2000 * kMs);
  EXPECT_TRUE(p.sink.strikes.empty()) << "nothing sounds after the window closed";
  // Cancelling the save question keeps the window open and the beat playing.
  p.Do([&p](DrumMachine& m) {
    m.StartPlayback();
    p.rig->ask.answer(PromptAnswer::Cancel);
    EXPECT_FALSE(m.Form_Unload());
    EXPECT_TRUE(m.Playing());
    EXPECT_TRUE(m.Controls().PlayShowsStop);
    m.StopPlayback();
  });
}

}  // namespace
}  // namespace fl
