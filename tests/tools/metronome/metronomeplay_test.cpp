// The metronome's sequencer on a virtual clock: when each click sounds and how loud, the end of
// the program with and without loop, the change of tempo between beat sets, the stop, and the
// controls locked meanwhile.
#include <gtest/gtest.h>

#include "metronometesting.h"

namespace fl {
namespace metronomeplay_test {

struct Clicked {
  std::int64_t ms;
  int velocity;
  bool operator==(const Clicked&) const = default;
};
void PrintTo(const Clicked& c, std::ostream* os) { *os << "{" << c.ms << " ms v" << c.velocity << "}"; }

class MetronomePlay : public test::MetronomeRig {
 protected:
  MetronomePlay() : MetronomeRig(true) {}

  // The window's commands come between the ticks; the timer takes the clock's lock itself.
  void Play() { m().mnuPlay_Click(); }
  void Run(double ms) { tools.AdvanceMs(ms); }
  bool IsPlaying() { return m().Playing(); }
  std::vector<Clicked> Clicks() const {
    std::vector<Clicked> clicks;
    for (const test::TimedMessage& t : tools.sent) {
      if (t.Message.Status == 0x90 && t.Message.Data2 > 0) clicks.push_back({t.Ms, t.Message.Data2});
    }
    return clicks;
  }
  // When the click was ended without a next click (the stop), the metronome's own note: never a
  // channel silenced as a whole, which would cut a song playing meanwhile.
  std::vector<std::int64_t> Silences() const {
    EXPECT_EQ(tools.CountOfController(120) + tools.CountOfController(123), 0) << "no channel silenced";
    // A click ends the one before right before it sounds: an end not followed at once by a click
    // is a stop's.
    std::vector<std::int64_t> at;
    for (std::size_t i = 0; i < tools.sent.size(); ++i) {
      const MidiShortMessage& m = tools.sent[i].Message;
      const bool clickFollows = i + 1 < tools.sent.size() && tools.sent[i + 1].Message.Status == 0x90 &&
                                tools.sent[i + 1].Message.Data2 > 0;
      if (m.Status == 0x90 && m.Data2 == 0 && !clickFollows) at.push_back(tools.sent[i].Ms);
    }
    return at;
  }
};

TEST(ClickInterval, WholeNotesPerMinuteOverTheDenominator) {
  struct Case {
    int tempo, denominator;
    std::optional<std::int32_t> ms;
  };
  const Case cases[] = {
      {60, 4, 250},   {120, 4, 125},  {90, 8, 83},     // 667 / 8
      {60, 1, 1000},  {9999, 32, 0},  {2, 1, 30000},
      {1, 1, 60000},  {1, 4, 15000},  // the slowest tempo plays too
      {0, 4, std::nullopt}, {-5, 4, std::nullopt}, {60, 0, std::nullopt},
      {7, 2, 4286},   // 8571 / 2 = 4285.5, to even
      {240, 8, 31},   // 250 / 8 = 31.25
  };
  for (const Case& c : cases) EXPECT_EQ(ClickIntervalMs(c.tempo, c.denominator), c.ms) << c.tempo << "/" << c.denominator;
}

TEST_F(MetronomePlay, OneBarClicksFourTimesThenStopsOneIntervalLater) {
  c().chkLoop = false;
  Play();
  EXPECT_TRUE(IsPlaying());
  Run(2000);
  EXPECT_EQ(Clicks(), (std::vector<Clicked>{{250, 127}, {500, 90}, {750, 90}, {1000, 90}}));
  EXPECT_EQ(Silences(), std::vector<std::int64_t>{1250});
  EXPECT_FALSE(IsPlaying());
  EXPECT_EQ(c().mnuPlayCaption, "str_Play");
  EXPECT_EQ(c().PlayImage, "play");
  EXPECT_TRUE(c().mnuFileEnabled);
}

TEST_F(MetronomePlay, EachClickEndsTheLastOnChannelZero) {
  outputProgram = 127;
  program().BeatInstrument = 12;
  program().BeatPitch = 77;
  c().chkLoop = false;
  Play();
  Run(510);
  std::vector<MidiShortMessage> wire;
  for (const auto& t : tools.sent) wire.push_back(t.Message);
  // The first click has no click before it to end; the second ends the first.
  EXPECT_EQ(wire, (std::vector<MidiShortMessage>{{0xB0, 0, 127}, {0xC0, 12, 0}, {0x90, 77, 127},
                                                 {0xB0, 0, 127}, {0xC0, 12, 0}, {0x90, 77, 0}, {0x90, 77, 90}}));
}

TEST_F(MetronomePlay, LoopingRepeatsWithoutAGap) {
  Play();
  Run(2300);
  std::vector<std::int64_t> times;
  for (const Clicked& k : Clicks()) times.push_back(k.ms);
  EXPECT_EQ(times, (std::vector<std::int64_t>{250, 500, 750, 1000, 1250, 1500, 1750, 2000, 2250}));
  EXPECT_EQ(Clicks()[4].velocity, 127);  // a new first beat
  EXPECT_TRUE(Silences().empty());
  EXPECT_TRUE(IsPlaying());
}

TEST_F(MetronomePlay, TheNextSetsTempoStartsAfterItsFirstClick) {
  SetSets({{2, 4, 60, 1}, {3, 8, 60, 1}});
  c().chkLoop = false;
  Play();
  Run(2000);
  EXPECT_EQ(Clicks(), (std::vector<Clicked>{{250, 127}, {500, 90}, {750, 127}, {875, 90}, {1000, 90}}));
  EXPECT_EQ(Silences(), std::vector<std::int64_t>{1125});
}

TEST_F(MetronomePlay, BarsRepeatTheFirstBeatVolumeAndNumeratorOneIsAllFirstBeats) {
  SetSets({{2, 4, 120, 2}, {1, 4, 120, 3}});
  program().BeatVolume = 40;
  program().FirstBeatVolume = 100;
  c().chkLoop = false;
  Play();
  Run(2000);
  std::vector<int> velocities;
  for (const Clicked& k : Clicks()) velocities.push_back(k.velocity);
  EXPECT_EQ(velocities, (std::vector<int>{100, 40, 100, 40, 100, 100, 100}));
}

TEST_F(MetronomePlay, PlayAgainStopsAtOnceAndTheControlsComeBack) {
  Play();
  EXPECT_EQ(c().mnuPlayCaption, "str_Stop");
  EXPECT_EQ(c().PlayImage, "stop");
  for (const bool enabled : {c().mnuFileEnabled, c().mnuHelpEnabled, c().picDocumentEnabled, c().NewEnabled,
                             c().OpenEnabled, c().SaveEnabled, c().OptionsEnabled, c().AddEnabled}) {
    EXPECT_FALSE(enabled);
  }
  // The table and the locked buttons do nothing meanwhile.
  Add(0);
  m().Toolbar1_ButtonClick(kMetronomeButtonAdd);
  m().Toolbar1_ButtonClick(kMetronomeButtonOptions);
  EXPECT_EQ(program().Count(), 1);
  EXPECT_FALSE(c().picOptionsVisible);
  Run(600);
  Play();
  EXPECT_EQ(Silences(), std::vector<std::int64_t>{600});
  EXPECT_EQ(tools.CountOf(0xB0 + 15), 0);  // the metronome's own click ends, no other channel is touched
  Run(1000);
  EXPECT_EQ(Clicks().size(), 2u);
  EXPECT_TRUE(c().picDocumentEnabled);
  EXPECT_TRUE(c().AddEnabled);
  // Every start begins at the first set.
  Play();
  Run(260);
  EXPECT_EQ(Clicks().back(), (Clicked{1850, 127}));
}

TEST_F(MetronomePlay, FastestSetRunsTheTimerAtOneMillisecond) {
  SetSets({{4, 32, 9999, 1}});
  c().chkLoop = false;
  Play();
  Run(10);
  std::vector<std::int64_t> times;
  for (const Clicked& k : Clicks()) times.push_back(k.ms);
  EXPECT_EQ(times, (std::vector<std::int64_t>{1, 2, 3, 4}));
  EXPECT_FALSE(IsPlaying());
}

TEST_F(MetronomePlay, ASetThatCannotBePlayedEndsTheProgramAfterItsFirstClick) {
  // No file or edit gives a tempo of 0; only a program changed under the table does.
  SetSets({{2, 4, 60, 1}, {4, 4, 0, 5}});
  c().chkLoop = false;
  Play();
  Run(2000);
  EXPECT_EQ(Clicks(), (std::vector<Clicked>{{250, 127}, {500, 90}, {750, 127}}));
  EXPECT_EQ(Silences(), std::vector<std::int64_t>{750});
  EXPECT_FALSE(IsPlaying());

  // Looping goes on at the first set at once.
  tools.sent.clear();
  c().chkLoop = true;
  Play();
  Run(1300);
  std::vector<std::int64_t> times;
  for (const Clicked& k : Clicks()) times.push_back(k.ms);
  EXPECT_EQ(times, (std::vector<std::int64_t>{2250, 2500, 2750, 2750, 3000, 3250, 3250}));
}

TEST_F(MetronomePlay, TheSlowestTempoPlays) {
  // Tempo 1 in 4/4: a click every 15 seconds.
  SetSets({{4, 4, 1, 1}});
  c().chkLoop = false;
  Play();
  EXPECT_TRUE(IsPlaying());
  Run(31000);
  EXPECT_EQ(Clicks(), (std::vector<Clicked>{{15000, 127}, {30000, 90}}));
}

TEST_F(MetronomePlay, AFirstSetThatCannotBePlayedStartsNothing) {
  SetSets({{4, 4, 0, 1}});
  Play();
  EXPECT_FALSE(IsPlaying());
  EXPECT_EQ(c().PlayImage, "play");
  Run(5000);
  EXPECT_TRUE(tools.sent.empty());
}

TEST_F(MetronomePlay, ClosingTheWindowStopsTheClicks) {
  Play();
  Run(300);
  ask.answer(PromptAnswer::No);
  EXPECT_TRUE(m().Form_Unload());
  EXPECT_EQ(Silences(), std::vector<std::int64_t>{300});
  Run(1000);
  EXPECT_EQ(Clicks().size(), 1u);
}

}  // namespace metronomeplay_test
}  // namespace fl
