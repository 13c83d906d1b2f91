// The metronome and the count-in: click times, clicks per bar, and when the song starts.
#include <gtest/gtest.h>

#include "playtest.h"

namespace fl {
namespace {

using test::BeatsOf;
using test::kMs;
using test::Rig;
using test::WholeNoteBars;

// The times (ms) of the metronome's clicks: note 90 on channel 0.
std::vector<double> Clicks(const Rig& rig) {
  std::vector<double> t;
  for (const auto& s : rig.Strikes()) {
    if (s.channel == 0 && s.note == 90) t.push_back(s.ms);
  }
  return t;
}

// The time of the song's first note (channel 2: the song's track is moved off the click's channel).
double SongStart(const Rig& rig) {
  for (const auto& s : rig.Strikes()) {
    if (s.channel == 2) return s.ms;
  }
  return -1;
}

Document ClickSong(int numerator, int denominator, float tempo, int bars = 2) {
  Document doc = WholeNoteBars(bars, tempo);
  doc.Tracks[0].Header.Channel = 2;
  doc.Tracks[0].Header.EffectChannel = 3;
  for (auto& info : doc.BarInfos) {
    info.TimeSigNumerator = numerator;
    info.TimeSigDenominator = denominator;
  }
  return doc;
}

TEST(Metronome, ClickIntervalAndClicksPerBarFollowTheTimeSignature) {
  struct Row {
    int numerator, denominator;
    float tempo;
    std::int16_t interval, clicks;
  };
  const Row rows[] = {
      {4, 4, 120, 500, 4}, {3, 4, 120, 500, 3}, {6, 8, 120, 250, 6}, {2, 2, 120, 1000, 2}, {4, 4, 100, 600, 4},
      {7, 8, 90, 333, 7},  // 8 × 41.6667 ms
      {4, 4, 1, 32767, 4},  // a minute per click is capped
      {0, 4, 120, 500, 4},  // a signature no dialog could set clicks as 4/4
      {5, 3, 120, 500, 4}, {40, 4, 120, 500, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.numerator) + "/" + std::to_string(r.denominator) + " at " + std::to_string(r.tempo));
    PlaybackSettings s = Rig::Quiet();
    s.CountIn = true;
    Rig rig(s);
    rig.Play(ClickSong(r.numerator, r.denominator, r.tempo), 0, 1);
    EXPECT_EQ(rig.engine.GetMetronomeInterval(false), r.interval);
    EXPECT_EQ(rig.engine.GetMetronomeInterval(true), r.clicks);
    EXPECT_EQ(rig.engine.Snapshot().MetronomeClicksLeft, r.clicks);
  }
}

TEST(Metronome, CountInAndMetronomeSequences) {
  struct Row {
    const char* what;
    bool countIn, metronome;
    int numerator, denominator;
    std::vector<double> clicksUpTo4s;
    double songStart;
  };
  const Row rows[] = {
      {"count-in, 4/4", true, false, 4, 4, {500, 1000, 1500, 2000}, 2500},
      {"count-in, 3/4", true, false, 3, 4, {500, 1000, 1500}, 2000},
      {"count-in, 6/8", true, false, 6, 8, {250, 500, 750, 1000, 1250, 1500}, 1750},
      {"count-in, 2/2", true, false, 2, 2, {1000, 2000}, 3000},
      {"count-in and metronome", true, true, 4, 4, {500, 1000, 1500, 2000, 2500, 3000, 3500, 4000}, 2500},
      {"metronome", false, true, 4, 4, {500, 1000, 1500, 2000, 2500, 3000, 3500, 4000}, 500},
      {"neither", false, false, 4, 4, {}, 31.25},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PlaybackSettings s = Rig::Quiet();
    s.CountIn = r.countIn;
    s.MetronomeOn = r.metronome;
    Rig rig(s);
    rig.Play(ClickSong(r.numerator, r.denominator, 120, 4), 0, 3);
    EXPECT_TRUE(rig.engine.IsPlaying());
    EXPECT_EQ(rig.engine.State(), r.countIn ? PlaybackState::CountIn : PlaybackState::Playing);
    rig.host.RunUntilNs(4000 * kMs);
    EXPECT_EQ(Clicks(rig), r.clicksUpTo4s);
    EXPECT_DOUBLE_EQ(SongStart(rig), r.songStart);
    EXPECT_EQ(rig.engine.State(), PlaybackState::Playing);
  }
}

TEST(Metronome, ThePlayTimerWaitsForTheCountIn) {
  PlaybackSettings s = Rig::Quiet();
  s.CountIn = true;
  Rig rig(s);
  rig.Play(ClickSong(4, 4, 120), 0, 1);
  rig.host.RunUntilNs(2499 * kMs);
  EXPECT_FALSE(rig.engine.IsPlayTimerEnabled());
  EXPECT_TRUE(rig.engine.IsPlaying()) << "the playback key stops a count-in rather than starting again";
  rig.host.RunUntilNs(2500 * kMs);
  EXPECT_TRUE(rig.engine.IsPlayTimerEnabled());
}

TEST(Metronome, AClickIsProgram115OnChannelZeroThenNote90WithoutANoteOff) {
  PlaybackSettings s = Rig::Quiet();
  s.MetronomeOn = true;
  s.OutputProgram = 127;
  Rig rig(s);
  rig.Play(ClickSong(4, 4, 120), 0, 1);
  rig.sink.Clear();
  rig.host.RunUntilNs(1000 * kMs);
  std::vector<MidiShortMessage> at1000;
  for (const auto& m : rig.Messages()) {
    if (m.TimeNs == 1000 * kMs) at1000.push_back(m.Message);
  }
  EXPECT_EQ(at1000, (std::vector<MidiShortMessage>{{0xB0, 0, 127}, {0xC0, 115, 0}, {0x90, 90, 127}}));
}

TEST(Metronome, ClicksFollowATempoMarkFromTheNextClick) {
  PlaybackSettings s = Rig::Quiet();
  s.MetronomeOn = true;
  Rig rig(s);
  Document doc = ClickSong(4, 4, 120, 3);
  BeatsOf(doc, 0, 1)[0].Text = "t=60";  // bar 1 starts at 500 + 64 × 31.25 = 2500 ms
  rig.Play(doc, 0, 2);
  rig.host.RunUntilNs(5999 * kMs);
  // The click at 2500 was armed before the tick that sets the tempo and runs first, still at the old
  // rate; the one after it is the first at the new rate.
  EXPECT_EQ(Clicks(rig), (std::vector<double>{500, 1000, 1500, 2000, 2500, 3000, 4000, 5000}));
}

}  // namespace
}  // namespace fl
